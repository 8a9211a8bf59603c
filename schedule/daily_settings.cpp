#include "daily_settings.h"

#include "ini_file.h"
#include "task_record.h"

#include <algorithm>

namespace {

const QString section = QStringLiteral("auto");

QString dayKey(std::size_t day) { return QStringLiteral("w%1").arg(day); }

bool readFlag(const IniFile& settings, const QString& key)
{
    return settings.readString(section, key, QStringLiteral("0")) == QLatin1String("1");
}

int readNumber(const IniFile& settings, const QString& key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = settings.readString(section, key, QString()).toInt(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}

DailySettings readDailySettings(const IniFile& settings, int mainVolume)
{
    DailySettings daily;
    const QString time = settings.readString(section, QStringLiteral("time"), QString());
    if (const QTime read = readStartTime(time); !time.isEmpty() && read.isValid())
        daily.time = read;
    for (std::size_t day = 0; day < daily.days.size(); ++day)
        daily.days[day] = readFlag(settings, dayKey(day));
    daily.playAllTheTime = readFlag(settings, QStringLiteral("along"));
    daily.playMinutes = readNumber(settings, QStringLiteral("short"), 30, 0, DailySettings::maxMinutes);
    daily.autoOff = readFlag(settings, QStringLiteral("off"));
    daily.noticeSeconds = readNumber(settings, QStringLiteral("offt"), 30, 0, DailySettings::maxSeconds);
    daily.targetVolume = readNumber(settings, QStringLiteral("vol1"), mainVolume, 0, 200);
    daily.fadeInMinutes = readNumber(settings, QStringLiteral("volt"), 0, 0, DailySettings::maxMinutes);
    daily.powerAction = readNumber(settings, QStringLiteral("mode"), 0, -1, 4);
    return daily;
}

void writeDailySettings(const IniFile& settings, const DailySettings& daily)
{
    QList<std::pair<QString, QString>> entries{{QStringLiteral("time"), daily.time.toString(QStringLiteral("HH:mm:ss"))}};
    for (std::size_t day = 0; day < daily.days.size(); ++day)
        entries.append({dayKey(day), flag(daily.days[day])});
    entries.append({{QStringLiteral("along"), flag(daily.playAllTheTime)},
                    {QStringLiteral("short"), QString::number(daily.playMinutes)},
                    {QStringLiteral("off"), flag(daily.autoOff)},
                    {QStringLiteral("offt"), QString::number(daily.noticeSeconds)},
                    {QStringLiteral("vol1"), QString::number(daily.targetVolume)},
                    {QStringLiteral("volt"), QString::number(daily.fadeInMinutes)},
                    {QStringLiteral("mode"), QString::number(daily.powerAction)}});
    settings.writeStrings(section, entries);
}
