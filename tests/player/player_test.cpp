#include "player_fixture.h"

#include "display_name.h"
#include "ini_file.h"

#include <QFile>
#include <QSet>

#include <functional>
#include <initializer_list>

namespace {

TEST_F(PlayerTest, EndOfClipFollowsThePlayOrder)
{
    struct Case {
        bool shuffle, continuous;
        std::vector<int> draws;        // shuffle starts, one per pick
        QStringList order;             // the clips played, Play first
        bool endsIdle;
    };
    const Case cases[] = {
        {false, false, {}, {"/m/0.mp3", "/m/1.mp3", "/m/2.mp3"}, true},
        {false, true, {}, {"/m/0.mp3", "/m/1.mp3", "/m/2.mp3", "/m/0.mp3", "/m/1.mp3"}, false},
        // picks start at 1, then 1 again (taken: the next free is 2), then 0
        {true, false, {1, 1, 0}, {"/m/1.mp3", "/m/2.mp3", "/m/0.mp3"}, true},
        // the pool runs out after three, is refilled, and the pick goes on
        {true, true, {2, 0, 0, 0, 1}, {"/m/2.mp3", "/m/0.mp3", "/m/1.mp3", "/m/1.mp3"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shuffle " << c.shuffle << " continuous " << c.continuous);
        playlist.clear();
        fill(3);
        player.setShuffle(c.shuffle);
        player.setContinuous(c.continuous);
        draws.assign(c.draws.begin(), c.draws.end());

        player.play();
        QStringList order{playing()};
        while (order.size() < c.order.size()) {
            endClip();
            order << playing();
        }
        EXPECT_EQ(order, c.order);
        EXPECT_TRUE(poll.on);
        if (c.endsIdle) {
            endClip();
            EXPECT_FALSE(poll.on);
            EXPECT_EQ(player.titleLine(), Player::idleTitle);
            EXPECT_TRUE(device.isOpen());   // the last clip stays open, stopped
        }
    }
}

TEST_F(PlayerTest, NextAndPreviousWrapWhateverContinuousSays)
{
    fill(3);
    playlist.setPathIndex(2);
    playlist.setDisplayIndex(2);
    player.next();
    EXPECT_EQ(playing(), "/m/0.mp3");
    EXPECT_EQ(playlist.displayIndex(), 0);
    EXPECT_EQ(player.titleLine(), "1. song 0");
    player.previous();
    EXPECT_EQ(playing(), "/m/2.mp3");
    EXPECT_TRUE(poll.on);
}

TEST_F(PlayerTest, ShuffleNextAndPreviousPlayBesideAFreshPick)
{
    fill(4);
    player.setShuffle(true);
    draws = {3, 0};
    player.next();   // pick 3, the last: the first entry plays
    EXPECT_EQ(playing(), "/m/0.mp3");
    player.previous();   // pick 0, the first: the last entry plays
    EXPECT_EQ(playing(), "/m/3.mp3");
}

TEST_F(PlayerTest, PlayStartsTheDisplayListsEntryAndNextFollowsThePathList)
{
    fill(5);
    playlist.setPathIndex(1);
    playlist.setDisplayIndex(1);
    player.play();
    playlist.setDisplayIndex(4);   // a click in the playlist window
    player.play();
    EXPECT_EQ(playing(), "/m/4.mp3");
    player.next();
    EXPECT_EQ(playing(), "/m/2.mp3");
}

TEST_F(PlayerTest, PreparePlayLoadsWhatPlayStarts)
{
    fill(4);
    playlist.setDisplayIndex(2);
    player.preparePlay();
    EXPECT_EQ(device.log, QStringList({"prepare /m/2.mp3"}));
    player.play();
    EXPECT_EQ(playing(), "/m/2.mp3");

    player.stop();
    player.setShuffle(true);
    draws = {1, 3};
    device.log.clear();
    player.preparePlay();   // the pick is made here, once
    player.play();
    EXPECT_EQ(device.log.mid(0, 2), QStringList({"prepare /m/1.mp3", "open /m/1.mp3"}));
    player.play();   // a later Play draws afresh
    EXPECT_EQ(playing(), "/m/3.mp3");
}

TEST_F(PlayerTest, PlayWhilePausedStartsTheEntryAgain)
{
    fill(2);
    player.play();
    device.currentPosition = 5000;
    player.pause();
    ASSERT_EQ(device.mode(), MediaMode::Paused);
    player.pollTick();
    EXPECT_EQ(player.status(), "2");
    player.play();
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_EQ(device.position(), 0);
    EXPECT_EQ(device.log.filter("open").size(), 2);
}

TEST_F(PlayerTest, StopClosesAndResetsTheDisplays)
{
    fill(2);
    player.play();
    device.currentLength = 100000;
    device.currentPosition = 61000;
    player.pollTick();
    EXPECT_EQ(player.clock(), "01:01");
    EXPECT_EQ(player.status(), "1");
    player.stop();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(poll.on);
    EXPECT_EQ(player.status(), "3");
    EXPECT_EQ(player.clock(), "00:00");
    EXPECT_EQ(player.titleLine(), Player::idleTitle);
    EXPECT_EQ(player.applicationTitle(), Player::idleTitle);
    EXPECT_EQ(player.seekBar(), 610);   // the seek bar keeps its place
}

TEST_F(PlayerTest, PauseNeedsAnOpenClipUnlessThePlaylistIsEmpty)
{
    player.pause();   // empty playlist: nothing
    EXPECT_TRUE(device.log.isEmpty());
    fill(1);
    player.play();
    player.stop();
    try {
        player.pause();
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), "No MCI device open");
    }
}

enum class Command { Play, EndOfClip, Next, Previous };

// What a command did over a playlist with clips that cannot be opened.
struct SkipCase {
    const char* name;
    bool shuffle, continuous;
    std::vector<int> draws;
    QSet<QString> unopenable;
    Command command;
    QString plays;   // empty: nothing plays and the first failure is reported
    QString error;
    int opens;       // open attempts, the failed ones included
};

class PlayerSkip : public PlayerTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(PlayerSkip, UnopenableClipsAreSkippedAtMostOnceRoundTheList)
{
    const SkipCase& c = GetParam();
    fill(3);
    player.setShuffle(c.shuffle);
    player.setContinuous(c.continuous);
    draws.assign(c.draws.begin(), c.draws.end());
    // A clip plays first, so that a failure has a playing display to clear.
    player.play();
    device.currentLength = 100000;
    device.currentPosition = 61000;
    player.pollTick();
    ASSERT_EQ(player.status(), "1");
    device.log.clear();
    device.unopenable = c.unopenable;

    QString error;
    try {
        switch (c.command) {
        case Command::Play:
            player.play();
            break;
        case Command::EndOfClip:
            endClip();
            break;
        case Command::Next:
            player.next();
            break;
        case Command::Previous:
            player.previous();
            break;
        }
    } catch (const AppError& e) {
        error = e.message();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(device.log.filter("open ").size(), c.opens);
    if (!c.plays.isEmpty()) {
        EXPECT_EQ(playing(), c.plays);
        EXPECT_EQ(device.mode(), MediaMode::Playing);
        EXPECT_TRUE(poll.on);
        EXPECT_EQ(playlist.names().at(playlist.displayIndex()), player.titleLine());
        return;
    }
    // The stopped state, not the frozen display of the clip before.
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(poll.on);
    EXPECT_EQ(player.status(), "3");
    EXPECT_EQ(player.clock(), "00:00");
    EXPECT_EQ(player.seekBar(), 0);
    EXPECT_EQ(player.titleLine(), Player::idleTitle);
}

const QSet<QString> allThree{"/m/0.mp3", "/m/1.mp3", "/m/2.mp3"};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSkip,
    testing::Values(
        SkipCase{"PlayMovesOn", false, false, {}, {"/m/0.mp3"}, Command::Play, "/m/1.mp3", "", 2},
        SkipCase{"PlayGivesUpAfterOneRound", false, false, {}, allThree, Command::Play, "", "Cannot open /m/0.mp3", 3},
        SkipCase{"AdvanceSkips", false, false, {}, {"/m/1.mp3"}, Command::EndOfClip, "/m/2.mp3", "", 2},
        // The play order ends behind the skipped clip: stop, with its message.
        SkipCase{"AdvanceEndsAfterSkipping", false, false, {}, {"/m/1.mp3", "/m/2.mp3"}, Command::EndOfClip, "",
                 "Cannot open /m/1.mp3", 2},
        SkipCase{"ContinuousWrapsOnce", false, true, {}, {"/m/1.mp3", "/m/2.mp3"}, Command::EndOfClip, "/m/0.mp3", "", 3},
        SkipCase{"ContinuousNeverSpins", false, true, {}, allThree, Command::EndOfClip, "", "Cannot open /m/1.mp3", 3},
        // Play picks 0; at its end the pick is 1 (missing), then the pool's 2.
        SkipCase{"ShuffleAdvancePicksAgain", true, false, {0, 1, 1}, {"/m/1.mp3"}, Command::EndOfClip, "/m/2.mp3", "", 2},
        SkipCase{"ShuffleContinuousNeverSpins", true, true, {0, 0, 0, 0, 0}, allThree, Command::EndOfClip, "",
                 "Cannot open /m/1.mp3", 3},
        SkipCase{"NextMovesOn", false, false, {}, {"/m/1.mp3"}, Command::Next, "/m/2.mp3", "", 2},
        SkipCase{"PreviousMovesOn", false, false, {}, {"/m/2.mp3"}, Command::Previous, "/m/1.mp3", "", 2}),
    [](const testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

TEST_F(PlayerTest, IdleTitleNamesNoClipForANewEntry)
{
    // An untagged file that is still loaded in the player, added again after
    // the title went idle, gets its file name, not the idle text's tail.
    fill(1);
    for (const auto& makeIdle : std::initializer_list<std::function<void()>>{
             [&] { player.stop(); },
             [&] { endClip(); },   // the end of play leaves the clip open
         }) {
        player.play();
        makeIdle();
        ASSERT_EQ(player.titleLine(), Player::idleTitle);
        EXPECT_EQ(player.nowPlaying().fileName, QString());
        dialogs.chosenFiles = {"/m/0.mp3"};
        player.openFiles();
        EXPECT_EQ(playlist.names(), QStringList({"1. 0"}));
    }
}

TEST_F(PlayerTest, PathsWithALineBreakAreRefusedAndTheOthersTaken)
{
    const QString bad = QStringLiteral("/new/two\nlines.mp3");
    dialogs.chosenFiles = {"/new/a.mp3", bad};
    try {
        player.openFiles();
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), "A file name with a line break cannot be kept in a playlist: \"" + bad + "\"");
    }
    EXPECT_EQ(playlist.paths(), QStringList({"/new/a.mp3"}));
    EXPECT_EQ(playing(), "/new/a.mp3");

    EXPECT_THROW(player.addDroppedFiles({"/d/b.mp3", "/d/c\r.mp3"}), AppError);
    EXPECT_EQ(playlist.paths(), QStringList({"/new/a.mp3", "/d/b.mp3"}));
    EXPECT_EQ(playlist.names().size(), 2);
    EXPECT_EQ(files.readDefaultPlaylist(), playlist.paths());
}

TEST_F(PlayerTest, ChimeRepeatsUntilStop)
{
    player.playChime();
    EXPECT_EQ(playing(), ":/sounds/chime.wav");
    EXPECT_EQ(player.titleLine(), Player::chimeTitle);
    EXPECT_TRUE(poll.on);
    EXPECT_EQ(player.nowPlaying().fileName, QString());
    device.log.clear();
    endClip();
    EXPECT_EQ(device.log, QStringList({"close", "open :/sounds/chime.wav", "play"}));
    player.stop();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(poll.on);
}

TEST_F(PlayerTest, EmptyPlaylistPlayOpensTheDialogAndItsFilesReplaceThePlaylist)
{
    dialogs.chosenFiles = {};
    player.play();   // cancelled: nothing plays, nothing changes
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].title, "Open file(s)");
    EXPECT_EQ(dialogs.requests[0].filters, QStringList({"*.mp3;*.wma", "*.avi", "*.wav", "*.*"}));
    EXPECT_TRUE(device.log.isEmpty());
    EXPECT_TRUE(pages.shown.isEmpty());

    fill(2);
    dialogs.chosenFiles = {"/new/a.mp3", "/new/b.wma", "/new/c.wav"};
    player.openFiles();
    EXPECT_EQ(pages.shown, QStringList({"playlist"}));
    EXPECT_EQ(playlist.paths(), dialogs.chosenFiles);
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. b", "3. c"}));
    EXPECT_EQ(playing(), "/new/a.mp3");
    QFile saved(files.defaultPlaylistPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "/new/a.mp3\r\n/new/b.wma\r\n/new/c.wav\r\n");
}

TEST_F(PlayerTest, PlayOrdersAreStoredAtEveryToggleAndReadAtStart)
{
    IniFile ini(dir.filePath("auto.ini"));
    player.toggleShuffle();
    player.toggleContinuous();
    EXPECT_EQ(ini.readString("play", "rando", ""), "1");
    EXPECT_EQ(ini.readString("play", "loop", ""), "1");
    player.setContinuous(false);
    EXPECT_EQ(ini.readString("play", "loop", ""), "0");

    ini.writeString("play", "loop", "yes");   // only "1" counts as yes
    Player restarted({device, output, playlist, pool, files, dialogs}, poll, dir.filePath("auto.ini"));
    restarted.loadPlaySettings();
    EXPECT_TRUE(restarted.shuffle());
    EXPECT_FALSE(restarted.continuous());
}

TEST_F(PlayerTest, TurningShuffleOnRefillsThePool)
{
    fill(3);
    player.setShuffle(true);
    EXPECT_EQ(pool.entries(), playlist.paths());
}

TEST_F(PlayerTest, UnwritableDefaultPlaylistKeepsTheListsParallel)
{
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));   // a file where the folder should be
    PlaylistFiles homeless(dir.filePath("blocker"));
    Player player({device, output, playlist, pool, homeless, dialogs}, poll, dir.filePath("auto.ini"));

    EXPECT_THROW(player.addDroppedFiles({"/d/a.mp3", "/d/b.mp3"}), AppError);
    EXPECT_EQ(playlist.paths(), QStringList({"/d/a.mp3"}));
    EXPECT_EQ(playlist.names(), QStringList({"1. a"}));

    dialogs.chosenFiles = {"/new/x.mp3", "/new/y.mp3"};
    try {
        player.openFiles();
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith("Cannot create file \"" + dir.filePath("blocker/default.m3u") + "\". "))
            << error.message().toStdString();
    }
    EXPECT_EQ(playlist.paths(), dialogs.chosenFiles);
    EXPECT_EQ(playlist.names(), QStringList({"1. x", "2. y"}));
    EXPECT_TRUE(device.log.isEmpty());   // nothing plays after the failure
}

TEST_F(PlayerTest, RefusedSettingsWriteKeepsTheToggle)
{
    Player homeless({device, output, playlist, pool, files, dialogs}, poll, dir.filePath("missing/dir/auto.ini"));
    EXPECT_THROW(homeless.toggleShuffle(), AppError);
    EXPECT_TRUE(homeless.shuffle());
}

TEST_F(PlayerTest, PlayListEntryPlaysTheDisplayListsEntryAndCountsItPlayed)
{
    player.playListEntry();   // an empty list: nothing happens
    EXPECT_TRUE(device.log.isEmpty());
    EXPECT_FALSE(poll.on);

    fill(4);
    player.setShuffle(true);
    playlist.setDisplayIndex(2);
    player.playListEntry();
    EXPECT_EQ(playing(), "/m/2.mp3");
    EXPECT_EQ(playlist.pathIndex(), 2);
    EXPECT_EQ(player.titleLine(), "3. song 2");
    EXPECT_EQ(player.applicationTitle(), "3. song 2");
    EXPECT_TRUE(poll.on);
    EXPECT_EQ(pool.entries(), QStringList({"/m/0.mp3", "/m/1.mp3", "", "/m/3.mp3"}));

    // An entry that cannot be opened leaves the player stopped and reports the error.
    device.unopenable.insert("/m/1.mp3");
    playlist.setDisplayIndex(1);
    EXPECT_THROW(player.playListEntry(), AppError);
    EXPECT_FALSE(poll.on);
    EXPECT_EQ(player.titleLine(), Player::idleTitle);
}

}

namespace {

TEST_F(PlayerTest, OpenedFilesJoinTheListAndTheFirstPlays)
{
    fill(2);
    player.setShuffle(true);
    player.play();
    QFile(dir.filePath("one.mp3")).open(QIODevice::WriteOnly);
    QFile list(dir.filePath("list.m3u"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("one.mp3\r\ngone.mp3\r\n");
    list.close();

    player.openWith({"/new/a.mp3", list.fileName(), "/new/b.mp3"});
    const QStringList joined{"/m/0.mp3", "/m/1.mp3", "/new/a.mp3", dir.filePath("one.mp3"), "/new/b.mp3"};
    EXPECT_EQ(playlist.paths(), joined);
    EXPECT_EQ(playlist.names().size(), joined.size());
    EXPECT_EQ(files.readDefaultPlaylist(), joined);
    EXPECT_EQ(playing(), "/new/a.mp3");
    EXPECT_EQ(playlist.pathIndex(), 2);
    EXPECT_EQ(playlist.displayIndex(), 2);
    EXPECT_EQ(player.titleLine(), "3. a");
    EXPECT_TRUE(poll.on);
    EXPECT_EQ(pool.entries().at(2), QString());   // counted as played

    // A playlist that cannot be read is reported once the others are in and playing.
    EXPECT_THROW(player.openWith({"/nowhere/x.m3u", "/new/c.mp3"}), AppError);
    EXPECT_EQ(playlist.paths().last(), "/new/c.mp3");
    EXPECT_EQ(playing(), "/new/c.mp3");
}

TEST_F(PlayerTest, PlaybackChangesAreReportedOncePerRealChange)
{
    fill(2);
    int reports = 0;
    QObject::connect(&player, &Player::playbackChanged, [&] { ++reports; });
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"play", [&] { player.play(); }},
        {"poll while playing", [&] { player.pollTick(); }},
        {"pause", [&] { player.pause(); }},
        {"resume", [&] { player.pause(); }},
        {"next, playing on", [&] { player.next(); }},
        {"seek press", [&] { player.seekPress(); }},
        {"seek release", [&] { player.seekRelease(100); }},
        {"stop", [&] { player.stop(); }},
        {"stop again", [&] { player.stop(); }},
        {"chime", [&] { player.playChime(); }},
    };
    const int expected[] = {1, 0, 1, 1, 1, 1, 1, 1, 0, 1};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].first);
        reports = 0;
        steps[i].second();
        EXPECT_EQ(reports, expected[i]);
    }
}

}

namespace {

// A setter given the value it holds does nothing: no signal, nothing stored,
// no volume written; a new value is told once.
TEST_F(PlayerTest, SettersTellOnlyARealChange)
{
    const QString settingsFile = dir.filePath("auto.ini");
    auto settingsBytes = [&] {
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const struct {
        const char* name;
        void (Player::*set)(bool);
        void (Player::*changed)(bool);
        bool (Player::*value)() const;
    } setters[] = {
        {"Continuous", &Player::setContinuous, &Player::continuousChanged, &Player::continuous},
        {"Shuffle", &Player::setShuffle, &Player::shuffleChanged, &Player::shuffle},
        {"Mute", &Player::setMute, &Player::muteChanged, &Player::muted},
    };
    for (const auto& s : setters) {
        SCOPED_TRACE(s.name);
        QList<bool> told;
        const QMetaObject::Connection watch = QObject::connect(&player, s.changed, [&](bool on) { told << on; });
        const QByteArray settings = settingsBytes();
        const qsizetype volumeWrites = output.writes.size();
        (player.*s.set)(false);
        EXPECT_TRUE(told.isEmpty());
        EXPECT_EQ(settingsBytes(), settings);
        EXPECT_EQ(output.writes.size(), volumeWrites);
        (player.*s.set)(true);
        (player.*s.set)(true);
        EXPECT_EQ(told, QList<bool>({true}));
        EXPECT_TRUE((player.*s.value)());
        QObject::disconnect(watch);
    }

    QStringList titles;
    QObject::connect(&player, &Player::titleLineChanged, [&](const QString& text) { titles << text; });
    player.setTitleLine(player.titleLine());
    player.setTitleLine("1. a");
    player.setTitleLine("1. a");
    EXPECT_EQ(titles, QStringList({"1. a"}));
}

}
