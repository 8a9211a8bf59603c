// The player's MPRIS2 interfaces on a private bus, driven as a desktop's media
// widget drives them, with the real main window (offscreen) behind them.

#include "clock_text.h"
#include "fake_systemd.h"
#include "main_window_fakes.h"
#include "mpris_service.h"
#include "player_media_controls.h"
#include "playlist/media_files.h"
#include "skin_image_text.h"
#include "skin_slider.h"
#include "tagged_media.h"
#include "volume_packing.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDir>
#include <QScopeGuard>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString service = QStringLiteral("org.mpris.MediaPlayer2.corvala");
const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// What the player sent on the bus: the keys of each PropertiesChanged, and each Seeked.
class BusSignals : public QObject {
    Q_OBJECT

public:
    QList<QVariantMap> changes;
    QList<qint64> seeks;

public Q_SLOTS:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        if (interface == playerInterface)
            changes << changed;
    }
    void seeked(qlonglong position) { seeks << position; }
};

QStringList keysOf(const QList<QVariantMap>& changes)
{
    QStringList keys;
    for (const QVariantMap& changed : changes)
        keys << changed.keys().join(',');
    return keys;
}

class MprisTest : public testing::Test, protected MainWindowOverFakes<> {
protected:
    PrivateBus bus;
    PlayerMediaControls controls{player, form, errors};
    MprisService mpris{controls, {"Corvala", "corvala", {"audio/mpeg", "audio/x-mpegurl"}}};
    QDBusConnection client = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris test client"));
    BusSignals sent;

    void SetUp() override
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        form.FormCreate({});
        MediaFiles::writeTagged(dir.filePath("a.mp3"), "Song A", "Artist A");
        MediaFiles::writeTagged(dir.filePath("b.mp3"), "Song B", "Artist B");
        MediaFiles::writeBytes(dir.filePath("c.wav"), QByteArray(1000, '\0'));
        form.player().addDroppedFiles({dir.filePath("a.mp3"), dir.filePath("b.mp3")});
        device.currentLength = 245000;
        ASSERT_TRUE(mpris.registerOn(bus.address));
        ASSERT_TRUE(client.connect(service, path, "org.freedesktop.DBus.Properties", "PropertiesChanged", &sent,
                                   SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        ASSERT_TRUE(client.connect(service, path, playerInterface, "Seeked", &sent, SLOT(seeked(qlonglong))));
        settle();
    }

    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("mpris test client")); }

    // The player serves on the test's own thread, so a call waits in an event loop.
    QDBusMessage call(const QString& method, const QVariantList& args = {}, const QString& interface = playerInterface)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(args);
        const QDBusMessage reply = client.call(message, QDBus::BlockWithGui, 5000);
        settle();
        return reply;
    }

    QVariant get(const QString& property, const QString& interface = playerInterface)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Properties", "Get");
        message << interface << property;
        const QDBusMessage reply = client.call(message, QDBus::BlockWithGui, 5000);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    void set(const QString& property, const QVariant& value)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Properties", "Set");
        message << playerInterface << property << QVariant::fromValue(QDBusVariant(value));
        client.call(message, QDBus::BlockWithGui, 5000);
        settle();
    }

    // Lets what the last command sent arrive: the player's own queued send,
    // then a round trip behind it, since one sender's messages keep their order.
    void settle()
    {
        QCoreApplication::processEvents();
        get("CanControl");
        QCoreApplication::processEvents();
    }

    QList<QVariantMap> takeChanges() { return std::exchange(sent.changes, {}); }

    QVariantMap metadata() { return qdbus_cast<QVariantMap>(get("Metadata").value<QDBusArgument>()); }
    QString title() { return metadata().value("xesam:title").toString(); }

    // The window's status digit as its next poll shows it.
    QString statusDigit()
    {
        if (player.show_zt.isActive())
            form.show_ztTimer();
        return static_cast<TSkinImageText*>(form.control("view_zt"))->Text();
    }
};

TEST_F(MprisTest, TransportOnTheBusDrivesTheWindowAndEachChangeIsSentOnce)
{
    struct Step {
        const char* method;
        QString status, title, windowTitle, digit;
        QStringList changedKeys;   // of the one PropertiesChanged the step sends, if any
    };
    const QString a = "1. Artist A - Song A", b = "2. Artist B - Song B";
    const Step steps[] = {
        {"Pause", "Stopped", "", "CORVALA", "3", {}},
        {"Play", "Playing", "Song A", a, "1", {"CanPause,CanSeek,Metadata,PlaybackStatus"}},
        {"Play", "Playing", "Song A", a, "1", {}},
        {"Pause", "Paused", "Song A", a, "2", {"PlaybackStatus"}},
        {"Play", "Playing", "Song A", a, "1", {"PlaybackStatus"}},
        {"PlayPause", "Paused", "Song A", a, "2", {"PlaybackStatus"}},
        {"Next", "Playing", "Song B", b, "1", {"Metadata,PlaybackStatus"}},
        {"Next", "Playing", "Song A", a, "1", {"Metadata"}},
        {"Previous", "Playing", "Song B", b, "1", {"Metadata"}},
        {"Stop", "Stopped", "", "No MP3 Playing...", "3", {"CanPause,CanSeek,Metadata,PlaybackStatus"}},
        {"PlayPause", "Playing", "Song B", b, "1", {"CanPause,CanSeek,Metadata,PlaybackStatus"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.method);
        EXPECT_EQ(call(step.method).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(keysOf(takeChanges()), step.changedKeys);
        EXPECT_EQ(get("PlaybackStatus").toString(), step.status);
        EXPECT_EQ(title(), step.title);
        EXPECT_EQ(form.windowTitle(), step.windowTitle);
        EXPECT_EQ(statusDigit(), step.digit);
    }
    const QVariantMap shown = metadata();
    EXPECT_EQ(shown.value("xesam:artist").toStringList(), QStringList{"Artist B"});
    EXPECT_EQ(shown.value("mpris:length").toLongLong(), 245000000);
    EXPECT_EQ(shown.value("xesam:url").toString(), QUrl::fromLocalFile(dir.filePath("b.mp3")).toString());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A change made in the window, or by the player on its own, as the bus hears it.
struct WindowChange {
    const char* name;
    std::function<void(TForm_main&, FakeMediaDevice&)> make;
    QString key;
    QVariant value;
};

void PrintTo(const WindowChange& change, std::ostream* out) { *out << change.name; }

class MprisWindowChange : public MprisTest, public testing::WithParamInterface<WindowChange> {};

TEST_P(MprisWindowChange, IsSentOnceWithItsNewValue)
{
    call("Play");
    takeChanges();
    GetParam().make(form, device);
    settle();
    const QList<QVariantMap> changes = takeChanges();
    ASSERT_EQ(changes.size(), 1) << keysOf(changes).join(' ').toStdString();
    EXPECT_EQ(changes.first().keys(), QStringList{GetParam().key});
    QVariant value = changes.first().value(GetParam().key);
    if (value.canConvert<QDBusArgument>())
        value = qdbus_cast<QVariantMap>(value.value<QDBusArgument>()).value("xesam:title");
    EXPECT_EQ(value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MprisWindowChange,
    testing::Values(
        WindowChange{"NextButton", [](TForm_main& form, FakeMediaDevice&) { form.Button_nextClick(); }, "Metadata",
                     "Song B"},
        WindowChange{"ClipEndsAndTheNextPlays",
                     [](TForm_main& form, FakeMediaDevice& device) {
                         device.finish();
                         form.show_ztTimer();
                     },
                     "Metadata", "Song B"},
        WindowChange{"PauseButton", [](TForm_main& form, FakeMediaDevice&) { form.Button_puaseClick(); },
                     "PlaybackStatus", "Paused"},
        WindowChange{"VolumeDown", [](TForm_main& form, FakeMediaDevice&) { form.N12Click(); }, "Volume", 0.975},
        WindowChange{"Continuous", [](TForm_main& form, FakeMediaDevice&) { form.N8Click(); }, "LoopStatus",
                     "Playlist"},
        WindowChange{"Shuffle", [](TForm_main& form, FakeMediaDevice&) { form.Botton_RadClick(true); }, "Shuffle",
                     true}),
    [](const testing::TestParamInfo<WindowChange>& info) { return std::string(info.param.name); });

TEST_F(MprisTest, StatusPollTicksWhilePlayingSendNothing)
{
    call("Play");
    takeChanges();
    for (int second = 1; second <= 5; ++second) {
        device.currentPosition = second * 1000;
        form.show_ztTimer();
    }
    settle();
    EXPECT_TRUE(takeChanges().isEmpty());
    EXPECT_EQ(get("Position").toLongLong(), 5000000);
}

// A seek from the bus, from the given position of Song A (245 s long).
struct SeekCase {
    const char* name;
    qint64 from;              // ms
    const char* method;       // Seek(offset) or SetPosition(track, position)
    qint64 value;             // us
    const char* otherTrack;   // SetPosition's track when not the one that plays
    qint64 to;                // ms; -1: not sought
    QString titleAfter;
};

void PrintTo(const SeekCase& seek, std::ostream* out) { *out << seek.name; }

class MprisSeek : public MprisTest, public testing::WithParamInterface<SeekCase> {};

TEST_P(MprisSeek, MovesTheClipAndTheWindowFollows)
{
    const SeekCase& c = GetParam();
    call("Play");
    device.currentPosition = c.from;
    const QString playing = metadata().value("mpris:trackid").value<QDBusObjectPath>().path();
    const QDBusObjectPath track(c.otherTrack ? QString::fromLatin1(c.otherTrack) : playing);
    call(c.method, c.method == QLatin1String("Seek") ? QVariantList{c.value}
                                                     : QVariantList{QVariant::fromValue(track), c.value});
    EXPECT_EQ(title(), c.titleAfter);
    if (c.to < 0) {
        EXPECT_TRUE(sent.seeks.isEmpty());
        return;
    }
    EXPECT_EQ(device.currentPosition, c.to);
    EXPECT_EQ(get("Position").toLongLong(), c.to * 1000);
    EXPECT_EQ(sent.seeks, QList<qint64>{c.to * 1000});
    EXPECT_EQ(form.player().clock(), clockText(c.to));
    EXPECT_EQ(static_cast<TSkinSlider*>(form.control("filebar"))->Position(), int(c.to * 1000 / 245000));
}

INSTANTIATE_TEST_SUITE_P(
    Seeks, MprisSeek,
    testing::Values(SeekCase{"Forward", 60000, "Seek", 10000000, nullptr, 70000, "Song A"},
                    SeekCase{"BackPastTheStartStopsAtIt", 5000, "Seek", -60000000, nullptr, 0, "Song A"},
                    SeekCase{"PastTheEndIsTheNextClip", 240000, "Seek", 10000000, nullptr, -1, "Song B"},
                    SeekCase{"FarPastTheEndCannotOverflow", 240000, "Seek", std::numeric_limits<qint64>::max(),
                             nullptr, -1, "Song B"},
                    SeekCase{"SetPosition", 0, "SetPosition", 120000000, nullptr, 120000, "Song A"},
                    SeekCase{"SetPositionOfAnotherTrackIsIgnored", 0, "SetPosition", 120000000,
                             "/org/corvala/track/other", -1, "Song A"},
                    SeekCase{"SetPositionPastTheEndIsIgnored", 0, "SetPosition", 246000000, nullptr, -1, "Song A"}),
    [](const testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

TEST_F(MprisTest, SeekBarInTheWindowSendsSeeked)
{
    call("Play");
    form.player().seekPress();
    form.player().seekRelease(500);
    settle();
    EXPECT_EQ(sent.seeks, QList<qint64>{122500000});
}

TEST_F(MprisTest, VolumeIsTheSlidersScale)
{
    const std::pair<double, int> cases[] = {{0.5, 100}, {1.7, 200}, {-1.0, 0}, {0.0, 0}, {0.333, 67}};
    for (const auto& [volume, slider] : cases) {
        SCOPED_TRACE(volume);
        set("Volume", volume);
        EXPECT_EQ(static_cast<TSkinSlider*>(form.control("vol"))->Position(), slider);
        EXPECT_EQ(output.value, packVolume(slider));
        EXPECT_DOUBLE_EQ(get("Volume").toDouble(), slider / 200.0);
    }
    // Setting 0 where -1 already put it changes nothing.
    EXPECT_EQ(keysOf(takeChanges()), QStringList({"Volume", "Volume", "Volume", "Volume"}));
}

TEST_F(MprisTest, OpenUriPlaysALocalFileAndRefusesEveryOtherPlace)
{
    const QString file = dir.filePath("c.wav");
    for (const QString& refused : {QStringLiteral("http://example.org/c.wav"), "file://elsewhere" + file,
                                   "file://" + dir.filePath("gone.wav"), QStringLiteral("file:c.wav"),
                                   QStringLiteral("not a uri at all")}) {
        SCOPED_TRACE(refused.toStdString());
        const QDBusMessage reply = call("OpenUri", {refused});
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.NotSupported");
        EXPECT_EQ(playlist.count(), 2);
        EXPECT_FALSE(device.isOpen());
    }
    EXPECT_EQ(call("OpenUri", {QUrl::fromLocalFile(file).toString()}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(playlist.paths().last(), file);
    EXPECT_EQ(device.openPath, file);
    EXPECT_EQ(title(), "c");
    EXPECT_EQ(get("PlaybackStatus").toString(), "Playing");
}

TEST_F(MprisTest, AFailingCommandIsAnsweredAndReportedInTheWindow)
{
    device.unopenable = {dir.filePath("a.mp3"), dir.filePath("b.mp3")};
    EXPECT_EQ(call("Play").type(), QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();   // the message box comes up from the event loop
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith("Cannot open")) << messages.shown.first().toStdString();
    EXPECT_EQ(get("PlaybackStatus").toString(), "Stopped");
}

TEST_F(MprisTest, PlayWithAnEmptyPlaylistAsksForNoFiles)
{
    playlist.clear();
    call("Play");
    call("PlayPause");
    EXPECT_TRUE(dialogs.requests.isEmpty());
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(get("PlaybackStatus").toString(), "Stopped");
}

TEST_F(MprisTest, RootNamesThePlayerRaisesItsWindowAndQuits)
{
    EXPECT_EQ(get("Identity", rootInterface).toString(), "Corvala");
    EXPECT_EQ(get("DesktopEntry", rootInterface).toString(), "corvala");
    EXPECT_EQ(get("SupportedUriSchemes", rootInterface).toStringList(), QStringList{"file"});
    EXPECT_EQ(get("SupportedMimeTypes", rootInterface).toStringList(), QStringList({"audio/mpeg", "audio/x-mpegurl"}));
    EXPECT_TRUE(get("CanRaise", rootInterface).toBool());
    EXPECT_FALSE(get("HasTrackList", rootInterface).toBool());

    form.hide();
    call("Raise", {}, rootInterface);
    EXPECT_TRUE(form.isVisible());

    call("Play");
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(call("Quit", {}, rootInterface).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(device.isOpen());
}

}

#include "mpris_test.moc"

// Files whose only names are in tags the window does not read: the desktop is
// told what all their tags say, the window goes on naming them as ever.
struct TaggedFile {
    const char* name;
    const char* file;
    std::function<bool(const QString&)> tag;
    QVariantMap shown;      // the metadata beyond the track id, url and length
    QString windowTitle;    // the main window's title while it plays
};

void PrintTo(const TaggedFile& file, std::ostream* out) { *out << file.name; }

const TaggedMedia::Cover cover{QByteArray("\x89PNG\r\n\x1a\n a cover", 17), QStringLiteral("image/png"), true};

class MprisTaggedFile : public MprisTest, public testing::WithParamInterface<TaggedFile> {};

TEST_P(MprisTaggedFile, MetadataComesFromAllItsTagsAndTheCoverIsCachedOnce)
{
    if (!TaggedMedia::encoderAvailable())
        GTEST_SKIP() << "ffmpeg is not installed";
    const TaggedFile& c = GetParam();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));
    const auto unsetCache = qScopeGuard([] { qunsetenv("XDG_CACHE_HOME"); });
    const QString file = dir.filePath(c.file);
    ASSERT_TRUE(TaggedMedia::encode(file));
    ASSERT_TRUE(c.tag(file));

    ASSERT_EQ(call("OpenUri", {QUrl::fromLocalFile(file).toString()}).type(), QDBusMessage::ReplyMessage);
    QVariantMap shown = metadata();
    for (const char* fixed : {"mpris:trackid", "xesam:url", "mpris:length"})
        EXPECT_TRUE(shown.contains(fixed)) << fixed;
    const QString art = shown.value("mpris:artUrl").toString();
    for (auto it = c.shown.cbegin(); it != c.shown.cend(); ++it) {
        if (it.key() == QLatin1String("mpris:artUrl"))
            continue;
        EXPECT_EQ(shown.value(it.key()), it.value()) << it.key().toStdString();
    }
    if (c.shown.contains("mpris:artUrl")) {
        const QString cached = QUrl(art).toLocalFile();
        EXPECT_TRUE(cached.startsWith(dir.filePath("cache/corvala/covers/"))) << art.toStdString();
        EXPECT_EQ(TaggedMedia::readBytes(cached), cover.data);
    } else {
        EXPECT_TRUE(art.isEmpty()) << art.toStdString();
    }
    EXPECT_EQ(form.windowTitle(), c.windowTitle);

    // Played again from the top of the list and back: the same cover file, written once.
    call("Previous");
    call("Next");
    EXPECT_EQ(metadata().value("mpris:artUrl").toString(), art);
    EXPECT_LE(QDir(dir.filePath("cache/corvala/covers")).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MprisTaggedFile,
    testing::Values(
        TaggedFile{"FlacWithCover", "morning.flac",
                   [](const QString& f) {
                       return TaggedMedia::tagOther(f, {"Утренняя песня", "Оркестр", "Утро", 4}, {cover});
                   },
                   {{"xesam:title", "Утренняя песня"},
                    {"xesam:artist", QStringList{"Оркестр"}},
                    {"xesam:album", "Утро"},
                    {"xesam:trackNumber", 4},
                    {"mpris:artUrl", {}}},
                   "3. morning."},
        TaggedFile{"Id3v23Utf16BesideId3v1", "both.mp3",
                   [](const QString& f) {
                       return TaggedMedia::tagMp3(f, {"A title longer than the list allows", "Full Name", "LP", 2}, 3,
                                                  TagLib::String::UTF16, {},
                                                  TaggedMedia::Tags{"Short", "Old", {}, 0});
                   },
                   {{"xesam:title", "A title longer than the list allows"},
                    {"xesam:artist", QStringList{"Full Name"}},
                    {"xesam:album", "LP"},
                    {"xesam:trackNumber", 2}},
                   "3. Old - Short"},
        TaggedFile{"M4aTitleOnly", "plain.m4a",
                   [](const QString& f) { return TaggedMedia::tagOther(f, {"Only a title", {}, {}, 0}); },
                   {{"xesam:title", "Only a title"}},
                   "3. plain"}));
