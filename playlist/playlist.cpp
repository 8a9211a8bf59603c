#include "playlist.h"

namespace {

void setIndex(int& current, int index, qsizetype count)
{
    if (index >= 0 && index < count)
        current = index;
}

void fillIndex(int& current, qsizetype count)
{
    current = count > 0 ? 0 : -1;
}

}

void Playlist::setPathIndex(int index) { setIndex(pathCurrent, index, pathList.size()); }

void Playlist::setDisplayIndex(int index) { setIndex(displayCurrent, index, nameList.size()); }

QString Playlist::currentPath() const
{
    return pathCurrent >= 0 ? pathList.at(pathCurrent) : QString();
}

void Playlist::appendPath(const QString& path)
{
    pathList.append(path);
    if (pathCurrent < 0)
        pathCurrent = 0;
}

void Playlist::appendName(const QString& name)
{
    nameList.append(name);
    if (displayCurrent < 0)
        displayCurrent = 0;
}

void Playlist::setPaths(const QStringList& paths)
{
    pathList = paths;
    fillIndex(pathCurrent, pathList.size());
}

void Playlist::setNames(const QStringList& names)
{
    nameList = names;
    fillIndex(displayCurrent, nameList.size());
}

void Playlist::clearPaths() { setPaths({}); }

void Playlist::clearNames() { setNames({}); }

void Playlist::clear()
{
    clearPaths();
    clearNames();
}
