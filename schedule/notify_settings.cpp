#include "notify_settings.h"

#include "ini_file.h"

#include <algorithm>

namespace {

int minutes(const IniFile& settings, const char* key, int fallback, int least)
{
    bool ok = false;
    const int value = settings.readString(QStringLiteral("notify"), QString::fromLatin1(key), QString()).toInt(&ok);
    return ok ? std::clamp(value, least, NotifySettings::maxMinutes) : fallback;
}

}

NotifySettings readNotifySettings(const IniFile& settings)
{
    const NotifySettings defaults;
    return {minutes(settings, "notice", defaults.noticeMinutes, 0),
            minutes(settings, "snooze", defaults.snoozeMinutes, 1)};
}
