// Writes the built-in chime: two bell strikes, a falling major third, as a
// 16-bit mono WAV file. player/ runs it at build time and embeds the file.
// Usage: chime_sound OUTPUT.wav
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int sampleRate = 22050;
constexpr double lengthSeconds = 2.0;
constexpr double peak = 0.6;   // of full scale, leaving room under the player's own gain

struct Strike {
    double at;          // seconds
    double frequency;   // Hz
};

// A bell: the fundamental with two inharmonic partials, decaying fast.
double bell(double t, double frequency)
{
    if (t < 0)
        return 0;
    const double attack = std::min(1.0, t / 0.004);   // no click at the onset
    const double w = 2 * std::numbers::pi * frequency * t;
    return attack * (std::sin(w) * std::exp(-t / 0.45) + 0.35 * std::sin(2.76 * w) * std::exp(-t / 0.18) +
                     0.15 * std::sin(5.40 * w) * std::exp(-t / 0.08));
}

void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v)
{
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: chime_sound OUTPUT.wav\n");
        return 2;
    }
    const Strike strikes[] = {{0.0, 1318.5}, {0.45, 1046.5}};   // E6, then C6
    const int frames = int(sampleRate * lengthSeconds);
    std::vector<double> mix(size_t(frames), 0.0);
    double loudest = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        for (const Strike& strike : strikes)
            mix[size_t(i)] += bell(t - strike.at, strike.frequency);
        loudest = std::max(loudest, std::abs(mix[size_t(i)]));
    }

    std::ofstream out(argv[1], std::ios::binary);
    const uint32_t dataBytes = uint32_t(frames) * 2;
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, sampleRate);
    put32(out, sampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double sample : mix)
        put16(out, uint16_t(int16_t(std::lround(sample / loudest * peak * 32767))));
    out.close();
    if (!out) {
        std::fprintf(stderr, "chime_sound: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
