#pragma once

#include <QStringList>

// The playlist as two parallel lists: full paths (what plays) and numbered
// display names (what the user sees). Each list has its own current index, -1
// only while it is empty; the first entry becomes current when an empty list
// gains an entry. Setting an index outside the list leaves the old one.
class Playlist {
public:
    const QStringList& paths() const { return pathList; }
    const QStringList& names() const { return nameList; }
    int count() const { return int(pathList.size()); }
    bool isEmpty() const { return pathList.isEmpty(); }

    int pathIndex() const { return pathCurrent; }
    int displayIndex() const { return displayCurrent; }
    void setPathIndex(int index);
    void setDisplayIndex(int index);
    // The path list's current index := the display list's, and the other way round.
    void followDisplayIndex() { setPathIndex(displayCurrent); }
    void followPathIndex() { setDisplayIndex(pathCurrent); }

    QString currentPath() const;

    void appendPath(const QString& path);
    void appendName(const QString& name);
    void setPaths(const QStringList& paths);
    void setNames(const QStringList& names);
    void clearPaths();
    void clearNames();
    void clear();

    // Whether a file that the ID3v1 rule would name by its file name is named
    // from all of its tags instead ([play] alltags); clearing keeps it.
    bool namesFromAllTags() const { return allTags; }
    void setNamesFromAllTags(bool on) { allTags = on; }

private:
    QStringList pathList;
    QStringList nameList;
    int pathCurrent = -1;
    int displayCurrent = -1;
    bool allTags = false;
};
