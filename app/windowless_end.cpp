#include "windowless_end.h"

#include "player.h"

#include <QTimer>
#include <cstdio>

WindowlessEnd::WindowlessEnd(Player& player, std::function<bool()> waits, std::function<void()> end)
    : player(player), waits(std::move(waits)), end(std::move(end))
{
    connect(&player, &Player::playingStopped, this, [this] { checkSoon(); });
}

void WindowlessEnd::checkSoon()
{
    QTimer::singleShot(0, this, [this] { check(); });
}

void WindowlessEnd::check()
{
    const MediaMode mode = player.mode();
    if (mode == MediaMode::Playing || mode == MediaMode::Paused || waits())
        return;
    std::fputs("corvala: nothing plays and the player has no window: it ends\n", stderr);
    end();
}
