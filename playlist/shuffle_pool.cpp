#include "shuffle_pool.h"

#include <chrono>
#include <random>

namespace {

// Seeded afresh from the clock at every draw.
int clockDraw(int count)
{
    std::mt19937 generator(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

}

ShufflePool::ShufflePool() : draw(clockDraw) {}

ShufflePool::ShufflePool(Draw draw) : draw(std::move(draw)) {}

int ShufflePool::pick()
{
    if (pool.isEmpty())
        return 0;
    const int start = draw(count());
    auto take = [this](int i) {
        if (pool.at(i).isEmpty())
            return false;
        pool[i].clear();
        return true;
    };
    for (int i = start; i < count(); ++i)
        if (take(i))
            return i;
    for (int i = 0; i <= start; ++i)
        if (take(i))
            return i;
    return count();
}
