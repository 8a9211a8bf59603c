#pragma once

#include <QTime>
#include <array>

class IniFile;

// The daily auto-play setting, section [auto] of auto.ini: the panel's
// controls in the player, a task of its own in the companion.
struct DailySettings {
    static constexpr int maxMinutes = 600;
    static constexpr int maxSeconds = 600;

    QTime time{7, 30, 0};
    std::array<bool, 8> days{};    // "w0" All, "w1" Sunday .. "w7" Saturday
    bool playAllTheTime = false;   // "along"; false: play `playMinutes`
    int playMinutes = 30;          // "short", 0 to 600
    bool autoOff = false;          // "off": the power action after playing
    int noticeSeconds = 30;        // "offt", 0 to 600
    int targetVolume = 0;          // "vol1", 0 to 200
    int fadeInMinutes = 0;         // "volt", 0 to 600
    int powerAction = 0;           // "mode": index of "Turn off" .. "Log off", -1 for none

    bool operator==(const DailySettings&) const = default;
};

// A key that is missing or does not convert keeps the control's first value;
// "vol1" then is `mainVolume`. Numbers outside their box's range are brought into it.
DailySettings readDailySettings(const IniFile& settings, int mainVolume);

// Writes every key in the panel's order; "time" as HH:mm:ss whatever the
// locale. Throws AppError "Unable to write to <file>" when the file cannot be written.
void writeDailySettings(const IniFile& settings, const DailySettings& daily);
