#pragma once

#include <thread>

// The desktop's font configuration, read on a thread of its own while the
// main window is built: the first text drawn would otherwise wait for it
// (fontconfig parses its configuration and maps its caches, a few
// milliseconds). Qt's own read then finds it loaded. `wait` comes before the
// event loop paints, so that the two reads never run at once.
class FontWarmUp {
public:
    FontWarmUp() = default;
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;
    ~FontWarmUp() { wait(); }

    void start();
    void wait();

private:
    std::thread reading;
};
