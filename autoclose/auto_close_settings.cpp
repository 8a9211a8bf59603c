#include "auto_close_settings.h"

#include "ini_file.h"
#include "power_action.h"
#include "task_record.h"

#include <algorithm>
#include <optional>

namespace {

const QString section = QStringLiteral("auto2");

void tellUnreadable(const IniFile& settings, const char* key, const QString& value, const QString& used)
{
    qWarning("corvala: [auto2] %s=%s in %s does not convert; the auto-close page starts with %s", key,
             qPrintable(value), qPrintable(settings.path()), qPrintable(used));
}

std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A box's text: the number within the box's range, or its first text.
QString boxText(const IniFile& settings, const char* key, const QString& first, int high)
{
    const QString text = settings.readString(section, QString::fromLatin1(key), first);
    const std::optional<int> value = number(text);
    if (!value) {
        tellUnreadable(settings, key, text, first);
        return first;
    }
    return QString::number(std::clamp(*value, 0, high));
}

}

AutoCloseControls readAutoCloseSettings(const IniFile& settings)
{
    AutoCloseControls controls;
    const QString mode = settings.readString(section, QStringLiteral("mode"), QStringLiteral("0"));
    if (const std::optional<int> index = number(mode))
        controls.action = isPowerActionIndex(*index) ? *index : -1;
    else
        tellUnreadable(settings, "mode", mode, powerActionName(controls.action));
    controls.specifiedTime =
        settings.readString(section, QStringLiteral("rb"), QStringLiteral("rb1")) == QLatin1String("rb1");
    const QString time = settings.readString(section, QStringLiteral("time"), QStringLiteral("12:00:00"));
    if (const QTime read = readStartTime(time); read.isValid())
        controls.time = read;
    else
        tellUnreadable(settings, "time", time, controls.time.toString(QStringLiteral("HH:mm:ss")));
    controls.minutes = boxText(settings, "count", controls.minutes, AutoCloseControls::maxMinutes);
    controls.notice = boxText(settings, "not", controls.notice, AutoCloseControls::maxSeconds);
    return controls;
}

void writeAutoCloseSettings(const IniFile& settings, const AutoCloseControls& controls)
{
    settings.writeStrings(section, {{QStringLiteral("mode"), QString::number(controls.action)},
                                    {QStringLiteral("rb"), controls.specifiedTime ? QStringLiteral("rb1") : QStringLiteral("rb2")},
                                    {QStringLiteral("time"), controls.time.toString(QStringLiteral("HH:mm:ss"))},
                                    {QStringLiteral("count"), controls.minutes},
                                    {QStringLiteral("not"), controls.notice}});
}
