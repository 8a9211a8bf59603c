// Hears what a program plays, by recording the monitor of a sink on the
// PulseAudio server named by PULSE_SERVER (the private one the scripts start).
//
//   sound_probe [--source NAME] first [--threshold N] [--timeout SECONDS] -- PROGRAM ARGS...
//     starts PROGRAM, prints the milliseconds from its exec to its first sound
//     ("612"), then ends it; exits 1 if it ends silent or stays silent past
//     the timeout (10 s)
//   sound_probe [--source NAME] listen SECONDS [--threshold N]
//     prints how much of the next SECONDS was loud, in 10 ms steps:
//     "loud 4870 of 5000 ms"
//   sound_probe [--source NAME] wait [--threshold N] [--timeout SECONDS]
//     for a sound server that is not up yet: records as soon as it takes a
//     recorder, and prints the milliseconds from the probe's own start to the
//     first sound; exits 1 if there is none within the timeout (10 s)
//
// The source is $SOUND_MONITOR unless --source names one. A sample is loud
// when its absolute value exceeds the threshold (of 32767): the default, 300,
// is about -40 dBFS, above any dither and below a quiet tone.
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t rate = 44100;     // the null sink's own format, so nothing is converted
constexpr uint32_t channels = 2;
constexpr uint32_t chunkFrames = rate / 100;   // 10 ms

struct Chunk {
    int peak = 0;
    uint32_t firstLoud = chunkFrames;   // frame index of the first loud sample, or chunkFrames
};

class Monitor {
public:
    explicit Monitor(const std::string& source)
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, rate, channels};
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.fragsize = chunkFrames * channels * sizeof(int16_t);
        int error = 0;
        stream.reset(pa_simple_new(nullptr, "sound_probe", PA_STREAM_RECORD, source.c_str(), "monitor", &format,
                                   nullptr, &attr, &error));
        if (!stream)
            throw std::runtime_error("cannot record " + source + ": " + pa_strerror(error));
    }

    // Blocks until the next 10 ms have been recorded.
    Chunk read(int threshold)
    {
        int error = 0;
        if (pa_simple_read(stream.get(), samples.data(), samples.size() * sizeof(int16_t), &error) < 0)
            throw std::runtime_error(std::string("recording failed: ") + pa_strerror(error));
        Chunk chunk;
        for (size_t i = 0; i < samples.size(); ++i) {
            const int level = std::abs(int(samples[i]));
            if (level > threshold && chunk.firstLoud == chunkFrames)
                chunk.firstLoud = uint32_t(i / channels);
            chunk.peak = std::max(chunk.peak, level);
        }
        return chunk;
    }

private:
    struct Free {
        void operator()(pa_simple* s) const { pa_simple_free(s); }
    };
    std::unique_ptr<pa_simple, Free> stream;
    std::vector<int16_t> samples = std::vector<int16_t>(chunkFrames * channels);
};

// SIGTERM, then SIGKILL if it has not gone after a short grace; to its whole
// process group, so that nothing it started plays on into the next run.
void end(pid_t pid)
{
    kill(-pid, SIGTERM);
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        gone = waitpid(pid, nullptr, WNOHANG) == pid;
        if (!gone)
            usleep(10'000);
    }
    kill(-pid, SIGKILL);
    if (!gone)
        waitpid(pid, nullptr, 0);
}

// The figure is exec to the moment the first loud sample left the monitor:
// it includes the monitor's own latency (the null sink's block and the
// recording buffer, some milliseconds), which is the same for every program
// measured. A chunk arrives when its last sample has been recorded, so the
// time of the samples after the first loud one is taken off.
int first(Monitor& monitor, int threshold, double timeoutSeconds, char** program)
{
    // The stream delivers before the start, and the sink is silent then, or
    // the figure would be someone else's sound.
    for (int i = 0; i < 5; ++i)
        if (monitor.read(threshold).peak > threshold) {
            std::fprintf(stderr, "sound_probe: the monitor is not silent before the start\n");
            return 1;
        }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("sound_probe: fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);   // a probe that is killed takes its program along
        execvp(program[0], program);
        std::fprintf(stderr, "sound_probe: cannot run %s: %s\n", program[0], std::strerror(errno));
        _exit(127);
    }

    setpgid(pid, pid);   // either side may run first
    const auto timeout = std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        const Chunk chunk = monitor.read(threshold);
        const Clock::time_point now = Clock::now();
        if (chunk.peak > threshold) {
            const double after = double(chunkFrames - chunk.firstLoud) * 1000.0 / rate;
            std::printf("%.0f\n", std::chrono::duration<double, std::milli>(now - start).count() - after);
            end(pid);
            return 0;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (WIFEXITED(status))
                std::fprintf(stderr, "sound_probe: %s exited with %d before any sound\n", program[0],
                             WEXITSTATUS(status));
            else
                std::fprintf(stderr, "sound_probe: %s was killed by signal %d before any sound\n", program[0],
                             WTERMSIG(status));
            kill(-pid, SIGKILL);
            return 1;
        }
        if (now - start > timeout) {
            std::fprintf(stderr, "sound_probe: no sound above %d from %s within %g s\n", threshold, program[0],
                         timeoutSeconds);
            end(pid);
            return 1;
        }
    }
}

int listen(Monitor& monitor, int threshold, double seconds)
{
    const int chunks = int(seconds * 100 + 0.5);
    int loud = 0;
    for (int i = 0; i < chunks; ++i)
        if (monitor.read(threshold).peak > threshold)
            ++loud;
    std::printf("loud %d of %d ms\n", loud * 10, chunks * 10);
    return 0;
}

int awaitSound(const std::string& source, int threshold, double timeoutSeconds)
{
    const Clock::time_point start = Clock::now();
    const auto timeout = std::chrono::duration<double>(timeoutSeconds);
    std::unique_ptr<Monitor> monitor;
    while (!monitor) {
        try {
            monitor = std::make_unique<Monitor>(source);
        } catch (const std::runtime_error& e) {
            if (Clock::now() - start > timeout) {
                std::fprintf(stderr, "sound_probe: no server to record within %g s: %s\n", timeoutSeconds, e.what());
                return 1;
            }
            usleep(10'000);
        }
    }
    for (;;) {
        const Chunk chunk = monitor->read(threshold);
        const Clock::time_point now = Clock::now();
        if (chunk.peak > threshold) {
            const double after = double(chunkFrames - chunk.firstLoud) * 1000.0 / rate;
            std::printf("%.0f\n", std::chrono::duration<double, std::milli>(now - start).count() - after);
            return 0;
        }
        if (now - start > timeout) {
            std::fprintf(stderr, "sound_probe: no sound above %d within %g s\n", threshold, timeoutSeconds);
            return 1;
        }
    }
}

int usage()
{
    std::fprintf(stderr,
                 "usage: sound_probe [--source NAME] first [--threshold N] [--timeout SECONDS] -- PROGRAM ARGS...\n"
                 "       sound_probe [--source NAME] listen SECONDS [--threshold N]\n"
                 "       sound_probe [--source NAME] wait [--threshold N] [--timeout SECONDS]\n");
    return 2;
}

std::optional<double> number(const char* text)
{
    char* rest = nullptr;
    const double value = std::strtod(text, &rest);
    if (rest == text || *rest != '\0' || value < 0)
        return std::nullopt;
    return value;
}

}

int main(int argc, char** argv)
{
    std::string source = std::getenv("SOUND_MONITOR") ? std::getenv("SOUND_MONITOR") : "";
    std::string mode;
    double seconds = 0;
    double timeout = 10;
    int threshold = 300;
    char** program = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--") {
            program = argv + i + 1;
            break;
        }
        if (arg == "--source" && hasValue) {
            source = argv[++i];
        } else if ((arg == "--threshold" || arg == "--timeout") && hasValue) {
            const std::optional<double> value = number(argv[++i]);
            if (!value)
                return usage();
            if (arg == "--timeout")
                timeout = *value;
            else
                threshold = int(*value);
        } else if (mode.empty() && (arg == "first" || arg == "listen" || arg == "wait")) {
            mode = arg;
            if (mode == "listen") {
                const std::optional<double> value = hasValue ? number(argv[++i]) : std::nullopt;
                if (!value)
                    return usage();
                seconds = *value;
            }
        } else {
            return usage();
        }
    }
    if (mode.empty() || (mode == "first") != (program && *program))
        return usage();
    // Never the desktop's own server: only one a script started and named.
    if (!std::getenv("PULSE_SERVER") || source.empty()) {
        std::fprintf(stderr, "sound_probe: PULSE_SERVER and SOUND_MONITOR (or --source) name what to record\n");
        return 2;
    }

    try {
        if (mode == "wait")
            return awaitSound(source, threshold, timeout);
        Monitor monitor(source);
        return mode == "first" ? first(monitor, threshold, timeout, program) : listen(monitor, threshold, seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_probe: %s\n", e.what());
        return 2;
    }
}
