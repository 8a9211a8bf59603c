#pragma once

#include <QString>
#include <QTime>

class IniFile;

// The auto-close page's controls. All but "Allows auto" are kept in [auto2] of auto.ini.
struct AutoCloseControls {
    static constexpr int maxMinutes = 600;
    static constexpr int maxSeconds = 600;

    bool allowsAuto = false;     // `CheckBox1`, "Allows auto"; never stored
    int action = 0;              // `sdbox2`'s entry, "mode"; -1 when none is selected
    bool specifiedTime = true;   // "rb": "Specified time:" on, else "Count down:"
    QTime time{12, 0, 0};        // `DateTimePicker2`, "time"
    QString minutes = QStringLiteral("30");   // `Edit2`'s text, "count"
    QString notice = QStringLiteral("30");    // `Edit1`'s text, "not"

    bool operator==(const AutoCloseControls&) const = default;
};

// [auto2] into the controls. A "mode", "time", "count" or "not" that does not
// convert keeps the control's first value and is named on the standard error;
// numbers are brought into their box's range, and a "mode" with no entry
// selects none.
AutoCloseControls readAutoCloseSettings(const IniFile& settings);

// Writes "mode", "rb", "time", "count" and "not" in this order; "time" as
// HH:mm:ss whatever the locale. Throws AppError "Unable to write to <file>"
// when the file cannot be written.
void writeAutoCloseSettings(const IniFile& settings, const AutoCloseControls& controls);
