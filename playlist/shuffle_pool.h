#pragma once

#include <QStringList>
#include <functional>

// The draw pool of shuffle play: a copy of the path list in which entries that
// have been played are blanked. Index k of the pool stands for entry k.
class ShufflePool {
public:
    // Draws r with 0 <= r < count; count is at least 1.
    using Draw = std::function<int(int count)>;

    ShufflePool();
    explicit ShufflePool(Draw draw);

    const QStringList& entries() const { return pool; }
    int count() const { return int(pool.size()); }

    void refill(const QStringList& paths) { pool = paths; }
    void append(const QString& path) { pool.append(path); }
    void clear() { pool.clear(); }

    // The first unplayed entry at or after a random start, wrapping once; it is
    // blanked. count() when every entry has been played, 0 for an empty pool.
    int pick();

private:
    QStringList pool;
    Draw draw;
};
