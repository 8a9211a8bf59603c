#include "playlist_page_fixture.h"

namespace {

using Page = PlaylistPageFixture;

TEST_F(Page, AddFilesOfThreeToTwoNumbersThemOnAndMakesTheFirstAddedCurrent)
{
    start({"a", "b"});
    player.setShuffle(true);
    dialogs.chosenFiles = tracks({"c", "d", "e"});
    page.addFiles();
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. b", "3. c", "4. d", "5. e"}));
    EXPECT_EQ(playlist.paths(), tracks({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(playlist.displayIndex(), 2);
    EXPECT_EQ(playlist.pathIndex(), 2);
    EXPECT_EQ(defaultPlaylist(), playlist.paths());
    EXPECT_EQ(files.saves, 1);
    EXPECT_EQ(pool.entries(), playlist.paths());
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].title, "Add file(s)");
    EXPECT_EQ(dialogs.requests[0].filters, QStringList({"*.mp3;*.wma", "*.avi", "*.wav", "*.*"}));

    // Cancelled: nothing changes.
    dialogs.chosenFiles.clear();
    page.addFiles();
    EXPECT_EQ(playlist.count(), 5);
    EXPECT_EQ(files.saves, 1);
}

TEST_F(Page, AddFilesNamesThePlayingFileByItsTitleAndLeavesTheTitleLine)
{
    start({"a"});
    player.playListEntry();
    player.setTitleLine("1. Artist - Song");   // as a tag would have named it
    dialogs.chosenFiles = tracks({"a"});
    page.addFiles();
    EXPECT_EQ(playlist.names().last(), "2. Artist - Song");
    EXPECT_EQ(player.titleLine(), "1. Artist - Song");
}

TEST_F(Page, RefusedWritesOfDefaultPlaylistAreReportedAndTheListsStayParallel)
{
    start({"a", "b", "c"});
    files.refuse = true;
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"add", [&] { dialogs.chosenFiles = tracks({"x", "y"}); page.addFiles(); }},
        {"delete", [&] { page.deleteEntries({0}); }},
        {"move", [&] { playlist.setDisplayIndex(0); page.moveCurrentEntry(1); }},
        {"drop", [&] { page.dropFiles(tracks({"z"})); }},
        {"clear", [&] { page.clearList(); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        try {
            command();
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith("Cannot create file \"" + files.defaultPlaylistPath() + "\"."));
        }
        EXPECT_EQ(playlist.paths().size(), playlist.names().size());
        for (int i = 0; i < playlist.count(); ++i)
            EXPECT_TRUE(playlist.names()[i].endsWith(QFileInfo(playlist.paths()[i]).completeBaseName()));
    }
    EXPECT_EQ(defaultPlaylist(), tracks({"a", "b", "c"}));
}

// A Delete the disk refuses (a full disk) leaves the list as the file still
// holds it: the same entries, numbered as before, the same one current.
TEST_F(Page, ARefusedDeleteKeepsTheListAsItWas)
{
    start({"a", "b", "c"});
    playlist.setDisplayIndex(2);
    playlist.followDisplayIndex();
    files.refuse = true;
    EXPECT_THROW(page.deleteEntries({0}), AppError);
    EXPECT_EQ(playlist.paths(), tracks({"a", "b", "c"}));
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. b", "3. c"}));
    EXPECT_EQ(playlist.displayIndex(), 2);
    EXPECT_EQ(playlist.pathIndex(), 2);
    EXPECT_EQ(defaultPlaylist(), tracks({"a", "b", "c"}));
}

TEST_F(Page, PathsWithALineBreakAreRefused)
{
    start({"a"});
    dialogs.chosenFiles = {track("b"), dir.filePath("two\nlines.mp3")};
    EXPECT_THROW(page.addFiles(), AppError);
    EXPECT_EQ(playlist.paths(), tracks({"a", "b"}));
    EXPECT_EQ(defaultPlaylist(), tracks({"a", "b"}));
}

TEST_F(Page, DeleteWithNothingSelectedRemovesNothingButSavesAndRenumbers)
{
    start({"a", "b", "c"});
    playlist.setNames({"7. a", "8. b", "9. c"});   // stale numbers
    playlist.setDisplayIndex(1);
    page.deleteEntries({});
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. b", "3. c"}));
    EXPECT_EQ(playlist.displayIndex(), 1);
    EXPECT_EQ(files.saves, 1);
}

TEST_F(Page, DeleteRemovesTheSelectedRenumbersAndRefreshesThePool)
{
    start({"a", "b", "c", "d", "e"});
    player.setShuffle(true);
    pool.pick();   // one entry played
    playlist.setDisplayIndex(3);
    page.deleteEntries({1, 4});
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. c", "3. d"}));
    EXPECT_EQ(playlist.paths(), tracks({"a", "c", "d"}));
    EXPECT_EQ(defaultPlaylist(), playlist.paths());
    EXPECT_EQ(pool.entries(), playlist.paths());
    EXPECT_EQ(files.saves, 1);
}

TEST_F(Page, DeletingThePlayingEntryLetsItPlayOnAndTheOthersKeepTheirTitle)
{
    start({"a", "b", "c", "d", "e"});
    playlist.setDisplayIndex(3);
    page.play();
    ASSERT_EQ(device.openPath, track("d"));
    ASSERT_EQ(player.titleLine(), "4. d");

    // An entry before it goes: the playing one keeps its title under its new number.
    page.deleteEntries({1});
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. c", "3. d", "4. e"}));
    EXPECT_EQ(player.titleLine(), "3. d");

    // The playing entry itself goes: it plays on, the numbers close up.
    page.deleteEntries({2});
    EXPECT_EQ(playlist.names(), QStringList({"1. a", "2. c", "3. e"}));
    EXPECT_EQ(device.openPath, track("d"));
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_TRUE(poll.on);
}

TEST_F(Page, ClearListWhilePlayingKeepsPlaying)
{
    start({"a", "b"});
    player.setShuffle(true);
    page.play();
    page.clearList();
    EXPECT_TRUE(playlist.isEmpty());
    EXPECT_TRUE(playlist.names().isEmpty());
    EXPECT_EQ(defaultPlaylist(), QStringList());
    EXPECT_EQ(QFileInfo(files.defaultPlaylistPath()).size(), 0);
    EXPECT_EQ(pool.count(), 0);
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_EQ(player.titleLine(), "1. a");
}

TEST_F(Page, PlayOnAnEmptyListDoesNothing)
{
    start({});
    page.play();
    EXPECT_TRUE(device.log.isEmpty());
    EXPECT_FALSE(poll.on);
    EXPECT_TRUE(dialogs.requests.isEmpty());   // unlike the main window's Play
    EXPECT_EQ(player.titleLine(), Player::idleTitle);
}

struct MoveCase {
    const char* name;
    int current;
    int target;
    QStringList order;
    int currentAfter;
    bool moves;
};

class MoveTest : public PlaylistPageFixture, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, OnlyTheCurrentEntryMovesAndBothListsFollow)
{
    const MoveCase& c = GetParam();
    start({"a", "b", "c", "d", "e", "f"});
    playlist.setDisplayIndex(c.current);
    const bool moved = page.moveCurrentEntry(c.target);
    EXPECT_EQ(moved, c.moves);
    EXPECT_EQ(playlist.paths(), tracks(c.order));
    QStringList names;
    for (int i = 0; i < c.order.size(); ++i)
        names << QStringLiteral("%1. %2").arg(i + 1).arg(c.order[i]);
    EXPECT_EQ(playlist.names(), names);
    EXPECT_EQ(playlist.displayIndex(), c.currentAfter);
    EXPECT_EQ(playlist.pathIndex(), c.moves ? c.currentAfter : 0);   // a mere click moves only the display list's
    EXPECT_EQ(files.saves, moved ? 1 : 0);
    EXPECT_EQ(defaultPlaylist(), tracks(moved ? c.order : QStringList({"a", "b", "c", "d", "e", "f"})));
}

INSTANTIATE_TEST_SUITE_P(Drops, MoveTest,
                         testing::Values(MoveCase{"FiveOntoTwo", 4, 1, {"a", "e", "b", "c", "d", "f"}, 1, true},
                                         MoveCase{"TwoOntoFive", 1, 4, {"a", "c", "d", "e", "b", "f"}, 4, true},
                                         MoveCase{"OntoTheLast", 0, 5, {"b", "c", "d", "e", "f", "a"}, 5, true},
                                         MoveCase{"BelowTheLast", 4, -1, {"a", "b", "c", "d", "e", "f"}, 4, false},
                                         MoveCase{"PastTheEnd", 4, 6, {"a", "b", "c", "d", "e", "f"}, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Page, SelectionRows)
{
    EXPECT_EQ(PlaylistPage::invertedRows({0, 2}, 4), QList<int>({1, 3}));
    EXPECT_EQ(PlaylistPage::invertedRows({}, 3), QList<int>({0, 1, 2}));
    EXPECT_EQ(PlaylistPage::invertedRows({}, 0), QList<int>());
    EXPECT_EQ(PlaylistPage::allRows(3), QList<int>({0, 1, 2}));
}

TEST_F(Page, BadPlaylistFilesLoadWhatTheyNameAndKeepTheListsParallel)
{
    start({"a"});
    {
        QFile song(dir.filePath("song.wav"));
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.wav"));
    QByteArray manyMissing;
    for (int i = 0; i < 10000; ++i)
        manyMissing += "/nowhere/missing " + QByteArray::number(i) + ".mp3\r\n";
    const std::pair<QByteArray, int> cases[] = {
        {"song.wav\rsong.wav\r", 0},             // CR alone ends no line: one line naming nothing
        {"\r\n\nsong.wav\n\n", 1},               // blank lines name nothing
        {"caf\xe9.wav\r\nsong.wav\r\n", 1},       // not UTF-8
        {"folder.wav\r\nsong.wav\r\n", 1},        // a folder is no file
        {manyMissing + "song.wav\r\n", 1},
    };
    const QString chosen = dir.filePath("bad.m3u");
    for (const auto& [content, count] : cases) {
        SCOPED_TRACE(content.left(40).toStdString());
        QFile list(chosen);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(content);
        list.close();
        dialogs.chosenFile = chosen;
        page.load();
        EXPECT_EQ(playlist.count(), count);
        EXPECT_EQ(playlist.names().size(), playlist.paths().size());
        EXPECT_EQ(defaultPlaylist(), playlist.paths());
    }
}

TEST_F(Page, LoadImportsTheChosenFileAndACancelStillReadsDefaultPlaylistAgain)
{
    start({"a"});
    for (const char* name : {"x.wav", "y.wav"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString chosen = dir.filePath("list.m3u");
    QFile list(chosen);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write((dir.filePath("x.wav") + "\r\n/nowhere/gone.wav\r\n" + dir.filePath("y.wav") + "\r\n").toUtf8());
    list.close();
    dialogs.chosenFile = chosen;
    page.load();
    EXPECT_EQ(playlist.paths(), QStringList({dir.filePath("x.wav"), dir.filePath("y.wav")}));
    EXPECT_EQ(playlist.names(), QStringList({"1. x", "2. y"}));
    EXPECT_EQ(dialogs.requests.last().filters, QStringList({"*.m3u", "*.*"}));

    // Cancelled: default.m3u is read again, the first entry current.
    files.PlaylistFiles::SaveDefaultPlaylist(tracks({"p", "q"}));
    playlist.setDisplayIndex(1);
    dialogs.chosenFile.clear();
    page.load();
    EXPECT_EQ(playlist.names(), QStringList({"1. p", "2. q"}));
    EXPECT_EQ(playlist.displayIndex(), 0);
}

TEST_F(Page, SaveWritesThePathListAndItsErrorsAreSilent)
{
    start({"a", "b"});
    dialogs.chosenFile = dir.filePath("out.m3u");
    page.save();
    EXPECT_EQ(dialogs.requests.last().title, "Save as ...");
    EXPECT_EQ(dialogs.requests.last().defaultSuffix, "mp3.txt");
    QFile saved(dialogs.chosenFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), (track("a") + "\r\n" + track("b") + "\r\n").toUtf8());

    dialogs.chosenFile = dir.filePath("no/such/folder/out.m3u");
    EXPECT_NO_THROW(page.save());
}

}
