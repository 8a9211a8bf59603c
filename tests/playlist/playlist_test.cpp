#include "playlist.h"

#include <gtest/gtest.h>

TEST(Playlist, FirstEntryBecomesCurrentWhenAnEmptyListGainsOne)
{
    Playlist playlist;
    EXPECT_EQ(playlist.pathIndex(), -1);
    EXPECT_EQ(playlist.displayIndex(), -1);
    EXPECT_EQ(playlist.currentPath(), QString());

    playlist.appendPath("/m/a.mp3");
    playlist.appendName("1. a");
    playlist.appendPath("/m/b.mp3");
    playlist.appendName("2. b");
    EXPECT_EQ(playlist.pathIndex(), 0);
    EXPECT_EQ(playlist.displayIndex(), 0);
    EXPECT_EQ(playlist.count(), 2);
    EXPECT_EQ(playlist.currentPath(), "/m/a.mp3");
}

TEST(Playlist, IndexesOutsideTheListAreIgnoredAndTheListsFollowEachOther)
{
    Playlist playlist;
    playlist.setPaths({"/a", "/b", "/c"});
    playlist.setNames({"1. a", "2. b", "3. c"});

    playlist.setDisplayIndex(2);
    for (int outside : {-1, 3, 100})
        playlist.setDisplayIndex(outside);
    EXPECT_EQ(playlist.displayIndex(), 2);
    EXPECT_EQ(playlist.pathIndex(), 0);  // a click moves only the display list's index

    playlist.followDisplayIndex();
    EXPECT_EQ(playlist.pathIndex(), 2);
    EXPECT_EQ(playlist.currentPath(), "/c");

    playlist.setPathIndex(1);
    playlist.followPathIndex();
    EXPECT_EQ(playlist.displayIndex(), 1);
}

TEST(Playlist, RefillingMakesTheFirstEntryCurrentAndClearingLeavesNone)
{
    Playlist playlist;
    playlist.setPaths({"/a", "/b", "/c"});
    playlist.setNames({"1. a", "2. b", "3. c"});
    playlist.setPathIndex(2);
    playlist.setDisplayIndex(2);

    playlist.setPaths({"/x", "/y"});
    playlist.setNames({"1. x", "2. y"});
    EXPECT_EQ(playlist.pathIndex(), 0);
    EXPECT_EQ(playlist.displayIndex(), 0);

    playlist.clear();
    EXPECT_TRUE(playlist.isEmpty());
    EXPECT_TRUE(playlist.names().isEmpty());
    EXPECT_EQ(playlist.pathIndex(), -1);
    EXPECT_EQ(playlist.displayIndex(), -1);
    playlist.setPathIndex(0);
    EXPECT_EQ(playlist.pathIndex(), -1);
}
