#include "display_probe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A private X server that takes only clients with its cookie, as a desktop's
// does, for the reasons a display does not open.
class GuardedXServer {
public:
    QTemporaryDir folder;
    QProcess server;
    QString display;   // ":N", once it runs
    QString cookie = QStringLiteral("0123456789abcdef0123456789abcdef");

    static bool available()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("xauth")).isEmpty();
    }
    bool start()
    {
        // The server loads every cookie of its file, whatever display it is written for.
        if (!addCookie(file("server.auth"), QStringLiteral(":0"), cookie))
            return false;
        server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-auth", file("server.auth"), "-nolisten", "tcp",
                                              "-noreset", "-screen", "0", "320x240x24"});
        if (!server.waitForStarted(5000) || !server.waitForReadyRead(10000))
            return false;
        display = QLatin1Char(':') + QString::fromLatin1(server.readLine()).trimmed();
        return addCookie(file("good.auth"), display, cookie)
            && addCookie(file("wrong.auth"), display, QStringLiteral("fedcba9876543210fedcba9876543210"));
    }
    ~GuardedXServer()
    {
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

private:
    static bool addCookie(const QString& file, const QString& display, const QString& cookie)
    {
        QProcess xauth;
        xauth.setStandardErrorFile(QProcess::nullDevice());   // it says that it makes the file
        xauth.start(QStringLiteral("xauth"), {"-f", file, "add", display, "MIT-MAGIC-COOKIE-1", cookie});
        return xauth.waitForFinished(10000) && xauth.exitStatus() == QProcess::NormalExit && xauth.exitCode() == 0;
    }
};

struct ProbeCase {
    const char* name;
    const char* display;      // "$" stands for the server's display
    const char* xauthority;   // a file of the server's folder; null: none set
    const char* said;         // part of the reason; null: the display opens
};

class DisplayProbeTest : public testing::TestWithParam<ProbeCase> {
protected:
    static void SetUpTestSuite()
    {
        if (!GuardedXServer::available())
            return;
        x = std::make_unique<GuardedXServer>();
        if (!x->start())
            x.reset();
    }
    static void TearDownTestSuite() { x.reset(); }

    void SetUp() override
    {
        if (!GuardedXServer::available())
            GTEST_SKIP() << "Xvfb or xauth is not installed";
        ASSERT_TRUE(x) << "the private X server did not start";
        home = qgetenv("HOME");
        QDir(x->folder.path()).mkpath("home");
        QDir(x->folder.path()).mkpath("a folder");
    }
    void TearDown() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", home);
        qunsetenv("DISPLAY");
        qunsetenv("XAUTHORITY");
    }

    static inline std::unique_ptr<GuardedXServer> x;
    QByteArray home;
};

TEST_P(DisplayProbeTest, TheReasonTellsNoServerFromNotAuthorised)
{
    const ProbeCase& c = GetParam();
    QString display = QString::fromLatin1(c.display);
    display.replace('$', x->display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("HOME", x->file("home").toLocal8Bit());
    if (c.xauthority)
        qputenv("XAUTHORITY", x->file(c.xauthority).toLocal8Bit());
    else
        qunsetenv("XAUTHORITY");

    const std::optional<QString> missing = missingDisplay();
    if (!c.said) {
        EXPECT_FALSE(missing) << missing->toStdString();
        return;
    }
    ASSERT_TRUE(missing);
    QString said = QString::fromLatin1(c.said);
    said.replace('$', x->display).replace('~', x->folder.path());
    EXPECT_TRUE(missing->contains(said)) << missing->toStdString();
}

// A socket in the runtime folder that takes connections, as a compositor's does.
class ListeningSocket {
public:
    explicit ListeningSocket(const QString& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        listening = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && ::listen(fd, 4) == 0;
    }
    ~ListeningSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool listening = false;

private:
    int fd = -1;
};

struct ListCase {
    const char* name;
    const char* platforms;
    bool compositorListens;
    const char* said;   // null: a window can be shown
};

class PlatformListTest : public DisplayProbeTest {
protected:
    void TearDown() override
    {
        DisplayProbeTest::TearDown();
        restore("WAYLAND_DISPLAY", wayland);
        restore("XDG_RUNTIME_DIR", runtime);
    }
    static std::optional<QByteArray> saved(const char* name)
    {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<QByteArray>& value)
    {
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    const std::optional<QByteArray> wayland = saved("WAYLAND_DISPLAY");
    const std::optional<QByteArray> runtime = saved("XDG_RUNTIME_DIR");
};

// Qt takes the first platform of the list that opens: an X server that
// refuses the player leaves the Wayland display beside it.
TEST_F(PlatformListTest, AnyPlatformOfTheListThatOpensWillDo)
{
    const ListCase cases[] = {
        {"RefusedXWithCompositor", "xcb;wayland", true, nullptr},
        {"RefusedXWithoutCompositor", "xcb;wayland", false, "not authorised"},
        {"RefusedXWithoutCompositorNamesBoth", "xcb;wayland", false, "no Wayland compositor listens on ~/runtime/w-0"},
        {"WaylandOnly", "wayland", true, nullptr},
        {"XOnlyRefused", "xcb", true, "not authorised"},
    };
    QDir(x->folder.path()).mkpath("runtime");
    qputenv("DISPLAY", x->display.toLocal8Bit());
    qputenv("XAUTHORITY", x->file("wrong.auth").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", x->file("runtime").toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", "w-0");
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("QT_QPA_PLATFORM", c.platforms);
        std::optional<ListeningSocket> compositor;
        if (c.compositorListens) {
            compositor.emplace(x->file("runtime/w-0"));
            ASSERT_TRUE(compositor->listening);
        }
        const std::optional<QString> missing = missingDisplay();
        compositor.reset();
        QFile::remove(x->file("runtime/w-0"));
        if (!c.said) {
            EXPECT_FALSE(missing) << missing->toStdString();
            continue;
        }
        ASSERT_TRUE(missing);
        EXPECT_TRUE(missing->contains(QString::fromLatin1(c.said).replace('~', x->folder.path())))
            << missing->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayProbeTest,
    testing::Values(
        ProbeCase{"WithItsCookie", "$", "good.auth", nullptr},
        // Xvfb takes the lowest free number: one this high has no server.
        ProbeCase{"NoServer", ":64999", "good.auth", "no X server runs on the display :64999"},
        ProbeCase{"CookieFileMissing", "$", "missing.auth",
                  "the X server of the display $ refuses the connection, not authorised: "
                  "XAUTHORITY ~/missing.auth does not exist"},
        // A folder cannot be read as a file, whoever runs the test.
        ProbeCase{"CookieFileUnreadable", "$", "a folder", "not authorised: XAUTHORITY ~/a folder cannot be read"},
        ProbeCase{"WrongCookie", "$", "wrong.auth", "not authorised: XAUTHORITY ~/wrong.auth holds no cookie"},
        ProbeCase{"NoXauthorityAndNoneAtHome", "$", nullptr,
                  "not authorised: no XAUTHORITY is set and ~/home/.Xauthority does not exist"},
        ProbeCase{"NoSuchScreen", "$.5", "good.auth", "the display $.5 has no such screen"},
        ProbeCase{"NotADisplayName", "no display", "good.auth", "DISPLAY no display names no display"},
        ProbeCase{"NoDisplayAtAll", "", "good.auth", "no DISPLAY is set"}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

QStringList caught;
void catchMessage(QtMsgType, const QMessageLogContext&, const QString& text) { caught << text; }

// What Qt says while the application object is made comes out once it
// exists, in its order, through the handler that was in place before.
TEST(DisplayFailureReport, PassesOnWhatItHeldInOrder)
{
    caught.clear();
    const QtMessageHandler before = qInstallMessageHandler(catchMessage);
    {
        const DisplayFailureReport report;
        qWarning("first");
        qInfo("second");
        EXPECT_TRUE(caught.isEmpty());
    }
    qWarning("after");
    qInstallMessageHandler(before);
    EXPECT_EQ(caught, QStringList({"first", "second", "after"}));
}

}
