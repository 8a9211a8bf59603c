#include "case_name.h"
// The real wake helper, started on demand by a private bus that reads the
// shipped bus policy, with a stand-in polkit authority and a plain file for
// the clock. A second user's calls are made by dbus-send run as "nobody".
#include "fake_polkit.h"
#include "private_bus.h"
#include "wake_helper_alarm.h"
#include "wake_note.h"
#include "wake_request.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

constexpr uint nobody = 65534;
const QString helperName = QStringLiteral("org.corvala.Wake1");

// tests/wake/system-bus.conf for a bus in `dir`.
QString systemLikeConfig(const QString& dir)
{
    QFile file(QStringLiteral(CORVALA_WAKE_BUS_CONFIG));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll())
        .replace(QStringLiteral("@DIR@"), dir)
        .replace(QStringLiteral("@POLICY@"), QStringLiteral(CORVALA_WAKE_POLICY));
}

class WakeHelperTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(dir.isValid());
        // The second user reaches the bus's socket.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        QDir(dir.path()).mkpath(QStringLiteral("services"));
        const QString stateOption = stateDirectory.isEmpty() ? QStringLiteral(" --state-file ") + stateFile() : QString();
        write(QStringLiteral("services/org.corvala.Wake1.service"),
              QStringLiteral("[D-BUS Service]\nName=org.corvala.Wake1\nExec=%1 --rtc-file %2%3\n")
                  .arg(QStringLiteral(CORVALA_WAKE_HELPER), rtcFile(), stateOption));
        write(QStringLiteral("wakealarm"), {});
        write(QStringLiteral("system.conf"), systemLikeConfig(dir.path()));

        address = QStringLiteral("unix:path=%1/system-bus").arg(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The helper, started by this bus, takes it for the system bus.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        if (!stateDirectory.isEmpty())
            environment.insert(QStringLiteral("STATE_DIRECTORY"), dir.filePath(stateDirectory));
        daemon.setProcessEnvironment(environment);
        daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=%1").arg(dir.filePath(QStringLiteral("system.conf"))),
                      QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon.waitForStarted(5000) && daemon.waitForReadyRead(5000)) << "the private bus did not start";

        server = std::make_unique<ServerThread>(address, polkit, FakePolkit::path, FakePolkit::service);
        ASSERT_TRUE(server->startServing());
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("wake test")));
        ASSERT_TRUE(bus->isConnected());
    }

    void TearDown() override
    {
        if (bus) {
            stopHelper();
            bus.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("wake test"));
        }
        server.reset();
        daemon.kill();
        daemon.waitForFinished(5000);
    }

    void write(const QString& name, const QString& text)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QString rtcFile() const { return dir.filePath(QStringLiteral("wakealarm")); }
    QString stateFile() const { return dir.filePath(QStringLiteral("var/lib/corvala/wake-alarms")); }

    // The bus's error name, or "" on success.
    QString setWakeAlarm(quint64 at)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(helperName, QStringLiteral("/org/corvala/Wake1"), helperName,
                                                           QStringLiteral("SetWakeAlarm"));
        call << QVariant::fromValue(qulonglong(at));
        const QDBusMessage reply = bus->call(call, QDBus::Block, 10000);
        return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString();
    }

    // The same as another user: the error's name, or "" on success.
    QString setWakeAlarmAs(uint uid, quint64 at)
    {
        return dbusSendAs(uid, {QStringLiteral("--dest=org.corvala.Wake1"), QStringLiteral("/org/corvala/Wake1"),
                                QStringLiteral("org.corvala.Wake1.SetWakeAlarm"), QStringLiteral("uint64:%1").arg(at)});
    }

    QString dbusSendAs(uint uid, const QStringList& message)
    {
        QProcess send;
        send.start(QStringLiteral("setpriv"),
                   QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                               QStringLiteral("--clear-groups"), QStringLiteral("dbus-send"),
                               QStringLiteral("--bus=%1").arg(address), QStringLiteral("--print-reply")}
                       + message);
        EXPECT_TRUE(send.waitForFinished(15000));
        if (send.exitCode() == 0)
            return {};
        // "Error org.freedesktop.DBus.Error.AccessDenied: ..."
        const QString error = QString::fromUtf8(send.readAllStandardError());
        return error.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(':'));
    }

    QList<qint64> rtcWrites() const
    {
        QFile rtc(rtcFile());
        EXPECT_TRUE(rtc.open(QIODevice::ReadOnly));
        QList<qint64> numbers;
        for (const QByteArray& line : rtc.readAll().split('\n'))
            if (!line.isEmpty())
                numbers << line.toLongLong();
        return numbers;
    }
    qint64 alarm() const { return rtcWrites().value(rtcWrites().size() - 1, -1); }

    // Ends the running helper, as its idle exit or a reboot would.
    void stopHelper()
    {
        const QDBusReply<uint> pid = bus->interface()->servicePid(helperName);
        if (!pid.isValid())
            return;
        ::kill(pid.value(), SIGTERM);
        for (int i = 0; i < 100 && bus->interface()->isServiceRegistered(helperName).value(); ++i)
            QThread::msleep(50);
    }

    static qint64 inHours(int hours) { return QDateTime::currentSecsSinceEpoch() + hours * 3600; }

    QTemporaryDir dir;
    // As systemd's StateDirectory= gives it, instead of --state-file; none by default.
    QString stateDirectory;
    QString address;
    QProcess daemon;
    FakePolkit polkit;
    std::unique_ptr<ServerThread> server;
    std::unique_ptr<QDBusConnection> bus;
};

struct AnswerCase {
    const char* what;
    FakePolkit::Answer answer;
    const char* error;
};

class WakeHelperAnswers : public WakeHelperTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(WakeHelperAnswers, OnlyAnAuthorisedCallerSetsTheClock)
{
    polkit.answer(0, GetParam().answer);
    const qint64 at = inHours(8);
    EXPECT_EQ(setWakeAlarm(at), QString::fromLatin1(GetParam().error)) << GetParam().what;
    if (GetParam().answer == FakePolkit::Authorised)
        EXPECT_EQ(rtcWrites(), (QList<qint64>{0, at}));
    else
        EXPECT_TRUE(rtcWrites().isEmpty()) << GetParam().what;
    // Asked about the caller's own bus name, without interaction.
    ASSERT_EQ(polkit.questions().size(), 1);
    EXPECT_EQ(polkit.questions().first(),
              QStringLiteral("system-bus-name %1 uid 0 org.corvala.wake.set flags 0").arg(bus->baseService()));
}

INSTANTIATE_TEST_SUITE_P(Polkit, WakeHelperAnswers, testing::Values(
    AnswerCase{"authorised", FakePolkit::Authorised, ""},
    AnswerCase{"refused", FakePolkit::Refused, "org.corvala.Wake1.Error.NotAuthorized"},
    AnswerCase{"only with a password", FakePolkit::Challenge, "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"},
    AnswerCase{"polkit failing", FakePolkit::Error, "org.corvala.Wake1.Error.AuthorityUnavailable"}),
    [](const auto& info) { return caseName(info.param.what); });

TEST_F(WakeHelperTest, TwoUsersTimesSetTheEarliestAndEachClearsOnlyItsOwn)
{
    const qint64 rootAt = inHours(9);
    const qint64 nobodyAt = inHours(7);
    ASSERT_EQ(setWakeAlarm(rootAt), QString());
    ASSERT_EQ(setWakeAlarmAs(nobody, nobodyAt), QString());
    EXPECT_EQ(alarm(), nobodyAt);
    EXPECT_EQ(polkit.questions().last().section(' ', 2, 3), QStringLiteral("uid %1").arg(nobody));

    ASSERT_EQ(setWakeAlarmAs(nobody, 0), QString());
    EXPECT_EQ(alarm(), rootAt);
    ASSERT_EQ(setWakeAlarm(0), QString());
    EXPECT_EQ(rtcWrites().mid(rtcWrites().size() - 2), (QList<qint64>{rootAt, 0}));
}

TEST_F(WakeHelperTest, TimesPastOrMoreThanAYearAheadAreRefused)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const qint64 at : {now - 60, qint64(1), now + 367 * 24 * 3600})
        EXPECT_EQ(setWakeAlarm(at), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")) << at;
    EXPECT_TRUE(rtcWrites().isEmpty());
}

TEST_F(WakeHelperTest, TheTimesOutliveTheHelperInAFileOnlyRootReads)
{
    const qint64 first = inHours(5);
    ASSERT_EQ(setWakeAlarmAs(nobody, first), QString());
    stopHelper();
    ASSERT_FALSE(bus->interface()->isServiceRegistered(helperName).value());

    // Started again by the next call, it still knows the other user's earlier time.
    ASSERT_EQ(setWakeAlarm(inHours(6)), QString());
    EXPECT_EQ(alarm(), first);
    const QFileInfo state(stateFile());
    EXPECT_EQ(state.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser), 0)
        << "readable by others";
}

TEST_F(WakeHelperTest, AtStartTheHelperSetsTheClockAgainFromTheKeptTimes)
{
    // As a stop between the clock's two writes leaves them: the time kept, the clock cleared.
    const qint64 at = inHours(4);
    QDir().mkpath(dir.filePath(QStringLiteral("var/lib")));
    ASSERT_EQ(::mkdir(QFile::encodeName(QFileInfo(stateFile()).path()).constData(), 0700), 0);
    write(QStringLiteral("var/lib/corvala/wake-alarms"), QStringLiteral("1000 %1\n").arg(at));
    write(QStringLiteral("wakealarm"), QStringLiteral("0\n"));

    ASSERT_TRUE(bus->interface()->startService(helperName).isValid());
    EXPECT_EQ(rtcWrites(), (QList<qint64>{0, 0, at}));
    EXPECT_TRUE(polkit.questions().isEmpty());
}

struct FloodCase {
    const char* what;
    int connections;
    int callsEach;
    FakePolkit::Answer forNobody;
};

class WakeHelperFlood : public WakeHelperTest, public testing::WithParamInterface<FloodCase> {
protected:
    void TearDown() override
    {
        flood.kill();
        flood.waitForFinished(5000);
        WakeHelperTest::TearDown();
    }

    // The flood's answers so far, by error name.
    QMap<QString, int> floodAnswers()
    {
        floodOutput += flood.readAllStandardOutput();
        QMap<QString, int> answers;
        for (const QByteArray& line : floodOutput.split('\n'))
            if (line.startsWith("answer "))
                ++answers[QString::fromUtf8(line.mid(7))];
        return answers;
    }
    int nobodysQuestions() const { return polkit.questions().filter(QStringLiteral(" uid 65534 ")).size(); }

    QProcess flood;
    QByteArray floodOutput;
};

// 200 calls of "nobody", whom polkit answers late or never, and root's calls
// meanwhile, each of which must be answered within a second.
TEST_P(WakeHelperFlood, DoesNotHoldUpAnotherUsersCall)
{
    const FloodCase& flooding = GetParam();
    polkit.answer(nobody, flooding.forNobody);
    // Running already, so that the flood is not a flood of starts; a copy another user may run.
    ASSERT_EQ(setWakeAlarm(0), QString());
    const QString floodCopy = dir.filePath(QStringLiteral("wake_flood"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALA_WAKE_FLOOD), floodCopy));
    flood.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=%1").arg(nobody), QStringLiteral("--regid=%1").arg(nobody), QStringLiteral("--clear-groups"),
                 floodCopy, address, QString::number(flooding.connections), QString::number(flooding.callsEach)});
    ASSERT_TRUE(flood.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        floodOutput += flood.readAllStandardOutput();
        return floodOutput.contains("sent\n") && nobodysQuestions() > 0;
    }, 15000)) << "the flood did not reach polkit";
    QTest::qWait(300);

    int mostInFlight = 0;
    for (int round = 0; round < 3; ++round) {
        const qint64 at = inHours(10 + round);
        QElapsedTimer answered;
        answered.start();
        EXPECT_EQ(setWakeAlarm(at), QString()) << "round " << round;
        EXPECT_LT(answered.elapsed(), 1000) << "round " << round;
        EXPECT_EQ(alarm(), at);
        if (flooding.forNobody == FakePolkit::Silent)
            mostInFlight = std::max(mostInFlight, nobodysQuestions());
        QTest::qWait(400);
    }
    if (flooding.forNobody == FakePolkit::Silent) {
        // Unanswered, each question of nobody's is still in flight: one per caller, four at most.
        EXPECT_LE(mostInFlight, std::min(flooding.connections, 4));
    }
    if (flooding.connections == 1) {
        // One in flight, eight waiting: the rest refused at once, by the helper or the bus.
        ASSERT_TRUE(QTest::qWaitFor([&] { return floodAnswers().value("org.freedesktop.DBus.Error.LimitsExceeded") >= 191; }, 5000))
            << floodOutput.toStdString();
        EXPECT_EQ(floodAnswers().value("org.freedesktop.DBus.Error.LimitsExceeded"), 191);
    }
}

INSTANTIATE_TEST_SUITE_P(Floods, WakeHelperFlood, testing::Values(
    FloodCase{"one connection polkit never answers", 1, 200, FakePolkit::Silent},
    FloodCase{"200 connections polkit never answers", 200, 1, FakePolkit::Silent},
    FloodCase{"50 connections polkit answers slowly", 50, 4, FakePolkit::Slow}),
    [](const auto& info) { return caseName(info.param.what); });

// The companion's request through the real helper: asked again after polkit
// could not be reached, not after polkit's no.
TEST_F(WakeHelperTest, TheCompanionAsksAgainAfterAFailureItDidNotCauseOnly)
{
    QStringList logLines;
    WakeHelperAlarm helperAlarm(address);
    WakeRequest wake(helperAlarm, dir.path(), [&](const QString& line) { logLines << line; });
    const QDateTime now = QDateTime::currentDateTime();

    polkit.answer(0, FakePolkit::Error);
    wake.nextDue(now.addSecs(3 * 3600), now);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wake.retryTimer().isActive(); }, 10000)) << logLines.join('\n').toStdString();
    EXPECT_TRUE(logLines.last().contains("AuthorityUnavailable")) << logLines.last().toStdString();
    polkit.answer(0, FakePolkit::Authorised);
    wake.retryTimerTimeout();
    ASSERT_TRUE(QTest::qWaitFor([&] { return WakeNote::wakes(dir.path()); }, 10000)) << logLines.join('\n').toStdString();
    EXPECT_EQ(alarm(), now.addSecs(3 * 3600 - 60).toSecsSinceEpoch());
    EXPECT_FALSE(wake.retryTimer().isActive());

    polkit.answer(0, FakePolkit::Refused);
    wake.nextDue(now.addSecs(2 * 3600), now);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !WakeNote::wakes(dir.path()); }, 10000)) << logLines.join('\n').toStdString();
    EXPECT_TRUE(logLines.last().contains("NotAuthorized")) << logLines.last().toStdString();
    EXPECT_FALSE(wake.retryTimer().isActive());
    EXPECT_EQ(alarm(), now.addSecs(3 * 3600 - 60).toSecsSinceEpoch());
}

class WakeHelperUnderSystemd : public WakeHelperTest {
protected:
    WakeHelperUnderSystemd()
    {
        stateDirectory = QStringLiteral("state");
        // Made as StateDirectoryMode=0700 makes it.
        ::mkdir(QFile::encodeName(dir.filePath(stateDirectory)).constData(), 0700);
    }
};

TEST_F(WakeHelperUnderSystemd, TheTimesAreKeptInTheStateDirectorySystemdGives)
{
    const qint64 at = inHours(2);
    ASSERT_EQ(setWakeAlarm(at), QString());
    QFile state(dir.filePath(QStringLiteral("state/wake-alarms")));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_EQ(state.readAll(), QStringLiteral("0 %1\n").arg(at).toUtf8());
    EXPECT_FALSE(QFileInfo::exists(stateFile()));
}

TEST_F(WakeHelperTest, ALinkAtTheStateFileStopsTheHelperBeforeItWritesAnything)
{
    write(QStringLiteral("precious"), QStringLiteral("kept\n"));
    QDir().mkpath(dir.filePath(QStringLiteral("var/lib")));
    ASSERT_EQ(::mkdir(QFile::encodeName(QFileInfo(stateFile()).path()).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("precious")), stateFile()));

    EXPECT_NE(setWakeAlarm(inHours(3)), QString());
    QFile target(dir.filePath(QStringLiteral("precious")));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("kept\n"));
    EXPECT_TRUE(rtcWrites().isEmpty());
    EXPECT_TRUE(QFileInfo(stateFile()).isSymLink());
}

TEST_F(WakeHelperTest, TheBusPolicyKeepsTheNameForRootAndTheInterfaceToItsMethod)
{
    // Another user cannot take the name and pose as the helper.
    EXPECT_EQ(dbusSendAs(nobody, {QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                  QStringLiteral("org.freedesktop.DBus.RequestName"),
                                  QStringLiteral("string:org.corvala.Wake1"), QStringLiteral("uint32:0")}),
              QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    // A method of the helper's that the policy does not name is refused by the bus.
    ASSERT_EQ(setWakeAlarm(0), QString());
    EXPECT_EQ(dbusSendAs(nobody, {QStringLiteral("--dest=org.corvala.Wake1"), QStringLiteral("/org/corvala/Wake1"),
                                  QStringLiteral("org.freedesktop.DBus.Properties.GetAll"),
                                  QStringLiteral("string:org.corvala.Wake1")}),
              QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    // The method is open only on the helper's object.
    EXPECT_EQ(dbusSendAs(nobody, {QStringLiteral("--dest=org.corvala.Wake1"), QStringLiteral("/"),
                                  QStringLiteral("org.corvala.Wake1.SetWakeAlarm"), QStringLiteral("uint64:0")}),
              QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    // The one method is open to every user.
    EXPECT_EQ(setWakeAlarmAs(nobody, 0), QString());
}

}
