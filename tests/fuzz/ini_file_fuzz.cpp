// The settings file: any file reads without an error; a write of a key gives
// that key back and keeps every other line; the [auto] settings read from any
// file lie in their ranges and read back the same after they are written.

#include "fuzz_support.h"

#include "daily_settings.h"
#include "ini_file.h"
#include "text_file.h"

#include <QFile>

namespace {

// The part of the input after the file: a section, a key and a value, split at
// the first two zero bytes, in the forms a caller writes (one line each, no
// "]" in a section, no "=" in a key and no "[" at its start).
struct Write {
    QString section;
    QString key;
    QString value;
};

bool writable(const Write& w)
{
    for (const QString& text : {w.section, w.key, w.value})
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            return false;
    const QString key = w.key.trimmed();
    return !w.section.contains(QLatin1Char(']')) && !key.isEmpty() && !key.contains(QLatin1Char('='))
        && !key.startsWith(QLatin1Char('['));
}

qsizetype firstDifference(const QStringList& a, const QStringList& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    return i;
}

QStringList without(QStringList lines, qsizetype index)
{
    lines.removeAt(index);
    return lines;
}

// Every other line stays, in its order: the key's line is replaced, or the entry
// is inserted into its section, or a new section with the entry is added at the end.
void checkOtherLinesKept(const QStringList& before, const QStringList& after, const Write& w)
{
    const QString entry = w.key.trimmed() + QLatin1Char('=') + w.value;
    const QString detail = before.join(QLatin1String("\\n")) + QLatin1String(" => ") + after.join(QLatin1String("\\n"));
    const qsizetype n = before.size();
    const qsizetype at = firstDifference(before, after);
    if (after.size() == n) {
        fuzz::require(at == n || (after.at(at) == entry && without(after, at) == without(before, at)),
                      "a write replaces only the key's own line", detail);
    } else if (after.size() == n + 1) {
        fuzz::require(after.at(at) == entry && without(after, at) == before, "a write inserts only the entry", detail);
    } else {
        fuzz::require(after.size() == n + 2 && at == n && after.at(n) == QLatin1Char('[') + w.section + QLatin1Char(']')
                          && after.at(n + 1) == entry,
                      "a new section with the entry is added at the end", detail);
    }
}

void checkWrite(const IniFile& ini, const Write& w)
{
    const QStringList before = TextFile::readLines(ini.path()).value_or(QStringList());
    ini.writeString(w.section, w.key, w.value);
    fuzz::require(ini.readString(w.section, w.key, QStringLiteral("\x01missing")) == w.value.trimmed(),
                  "a written key reads back", w.section + '|' + w.key + '|' + w.value);
    checkOtherLinesKept(before, TextFile::readLines(ini.path()).value_or(QStringList()), w);
}

void checkDailySettings(const IniFile& ini, int mainVolume)
{
    const DailySettings read = readDailySettings(ini, mainVolume);
    const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    fuzz::require(read.time.isValid(), "the daily time is a time");
    fuzz::require(within(read.playMinutes, 0, DailySettings::maxMinutes) && within(read.noticeSeconds, 0, DailySettings::maxSeconds)
                      && within(read.targetVolume, 0, 200) && within(read.fadeInMinutes, 0, DailySettings::maxMinutes)
                      && within(read.powerAction, -1, 4),
                  "the daily numbers lie in their boxes' ranges");
    writeDailySettings(ini, read);
    fuzz::require(readDailySettings(ini, mainVolume) == read, "the daily settings read back as written");
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QList<QByteArray> parts = input.split('\0');
    const IniFile ini(fuzz::workFolder().filePath(QStringLiteral("auto.ini")));
    {
        QFile file(ini.path());
        fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(parts.at(0)) == parts.at(0).size(),
                      "the settings file is written");
    }
    const Write write{QString::fromUtf8(parts.value(1)), QString::fromUtf8(parts.value(2)), QString::fromUtf8(parts.value(3))};

    // Reads of any section and key, present or not, never fail.
    ini.readString(write.section, write.key, QString());
    if (writable(write))
        checkWrite(ini, write);
    checkDailySettings(ini, size % 201);
    return 0;
}
