#include "task_record.h"

#include "file_name.h"

#include <QStringDecoder>

namespace {

constexpr int separatorCount = 16;
constexpr int playlistField = 15;

QString decodeField(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // A hand-edited line in another code page still shows, and its bytes stay in the file.
    return QString::fromLatin1(bytes);
}

// A field that is not a plain integer keeps the record's default: the editor
// shows what could be read. False when the field is there but does not convert.
bool readInt(const QStringList& fields, int index, int& value, TaskLine& line)
{
    if (index >= fields.size())
        return true;
    bool ok = false;
    const int read = fields.at(index).toInt(&ok);
    if (ok) {
        value = read;
        line.read.set(index);
    }
    return ok;
}

}

const std::array<QString, 7> weekdayNames{
    QStringLiteral("Mon"), QStringLiteral("Tues"), QStringLiteral("Wed"), QStringLiteral("Thurs"),
    QStringLiteral("Fri"), QStringLiteral("Sat"),  QStringLiteral("Sun"),
};

QDate TaskFrequency::onceDate() const
{
    bool yearOk = false, monthOk = false, dayOk = false;
    const QDate date(year.toInt(&yearOk), month.toInt(&monthOk), day.toInt(&dayOk));
    return yearOk && monthOk && dayOk ? date : QDate();
}

TaskFrequency TaskFrequency::once(QDate date)
{
    return {Frequency::Once, QString::number(date.year()), QString::number(date.month()), QString::number(date.day())};
}

TaskFrequency recogniseFrequency(const QString& field)
{
    if (field.startsWith(QLatin1String("20"))) {
        const QStringList parts = field.split(QLatin1Char('-'));
        return {Frequency::Once, parts.value(0), parts.value(1), parts.value(2)};
    }
    if (field.startsWith(QLatin1String("EveryY"))) {
        const qsizetype first = field.indexOf(QLatin1Char('-'));
        const qsizetype second = first < 0 ? -1 : field.indexOf(QLatin1Char('-'), first + 1);
        if (first < 0)
            return TaskFrequency::annualy({}, {});
        if (second < 0)
            return TaskFrequency::annualy(field.mid(first + 1), {});
        return TaskFrequency::annualy(field.mid(first + 1, second - first - 1), field.mid(second + 1));
    }
    if (field.startsWith(QLatin1String("EveryM")))
        return TaskFrequency::monthly(field.mid(11));
    if (field == QLatin1String("EveryDay"))
        return TaskFrequency::everyDay();
    return TaskFrequency::weekly();
}

QString frequencyField(const TaskFrequency& frequency)
{
    switch (frequency.kind) {
    case Frequency::EveryDay:
        return QStringLiteral("EveryDay");
    case Frequency::Once:
        return frequency.year + QLatin1Char('-') + frequency.month + QLatin1Char('-') + frequency.day;
    case Frequency::Weekly:
        return {};
    case Frequency::Monthly:
        return QStringLiteral("EveryMonth-") + frequency.day;
    case Frequency::Annualy:
        return QStringLiteral("EveryYear-") + frequency.month + QLatin1Char('-') + frequency.day;
    }
    return {};
}

QString buildTaskLine(const TaskRecord& record)
{
    QStringList fields;
    fields << (record.enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"))
           << record.startTime.toString(QStringLiteral("HH:mm:ss")) << frequencyField(record.frequency);
    const bool weekly = record.frequency.kind == Frequency::Weekly;
    for (std::size_t day = 0; day < weekdayNames.size(); ++day)
        fields << (weekly && record.days[day] ? weekdayNames[day] : QString());
    fields << QString::number(record.finishedAfterMinutes) << QString::number(record.powerAction)
           << QString::number(record.noticeSeconds) << QString::number(record.volume)
           << QString::number(record.fadeInMinutes) << record.playlistFile << record.title;
    return fields.join(QLatin1Char('*'));
}

namespace {

// A run of ASCII digits of the given length, as a number; -1 otherwise.
int digitsValue(QStringView text)
{
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// H:mm:ss and HH:mm:ss, as the file holds them, read without the general
// parser, which consults the local time zone for every field.
QTime plainStartTime(QStringView field)
{
    const qsizetype colon = field.indexOf(u':');
    if (colon < 1 || colon > 2 || field.size() != colon + 6 || field.at(colon + 3) != u':')
        return {};
    const int hour = digitsValue(field.first(colon));
    const int minute = digitsValue(field.sliced(colon + 1, 2));
    const int second = digitsValue(field.sliced(colon + 4, 2));
    return hour >= 0 && minute >= 0 && second >= 0 ? QTime(hour, minute, second) : QTime();
}

}

QTime readStartTime(const QString& field)
{
    // Qt's parser costs a locale set-up, which a start with no time stored need not pay.
    if (field.isEmpty())
        return {};
    if (const QTime plain = plainStartTime(field); plain.isValid())
        return plain;
    // "h" takes one or two digits, so these cover HH:mm:ss and H:mm:ss.
    const QTime time = QTime::fromString(field, QLatin1String("h:mm:ss"));
    if (time.isValid() || !field.contains(QLatin1Char('M'), Qt::CaseInsensitive))
        return time;
    for (const char* format : {"h:mm:ss AP", "h:mm:ssAP"}) {
        const QTime twelveHour = QTime::fromString(field, QLatin1String(format));
        if (twelveHour.isValid())
            return twelveHour;
    }
    return {};
}

QStringList splitTaskLine(const QByteArray& line)
{
    QStringList fields;
    qsizetype start = 0;
    while (fields.size() < separatorCount) {
        const qsizetype star = line.indexOf('*', start);
        if (star < 0)
            break;
        const QByteArrayView field = QByteArrayView(line).sliced(start, star - start);
        // The playlist's name is a file name: its bytes are kept as they are.
        fields.append(fields.size() == playlistField ? FileName::fromBytes(field) : decodeField(field));
        start = star + 1;
    }
    fields.append(decodeField(QByteArrayView(line).sliced(start)));
    return fields;
}

TaskLine readTaskLine(const QByteArray& line)
{
    const QStringList all = splitTaskLine(line);
    // A line cut short ends in its title, as the task list shows it; only the
    // fields before it are read by their places.
    const bool cutShort = all.size() <= separatorCount;
    const QStringList fields = cutShort && all.size() > 1 ? all.first(all.size() - 1) : all;
    TaskLine read;
    read.fieldCount = int(all.size());
    TaskRecord& record = read.record;

    for (int field = 0; field < fields.size(); ++field)
        read.read.set(field);
    record.enabled = fields.at(0) != QLatin1String("Disabled");
    if (fields.size() > 1)
        record.startTime = readStartTime(fields.at(1));
    read.read.set(TaskLine::StartTime, record.startTime.isValid());
    if (fields.size() > 2)
        record.frequency = recogniseFrequency(fields.at(2));
    for (std::size_t day = 0; day < weekdayNames.size(); ++day)
        record.days[day] = fields.value(3 + int(day)) == weekdayNames[day];
    bool numbersRead = true;
    for (auto [field, value] : {std::pair{TaskLine::FinishedAfter, &record.finishedAfterMinutes},
                                {TaskLine::PowerAction, &record.powerAction},
                                {TaskLine::Notice, &record.noticeSeconds},
                                {TaskLine::Volume, &record.volume},
                                {TaskLine::FadeIn, &record.fadeInMinutes}}) {
        read.read.reset(field);
        numbersRead = readInt(fields, field, *value, read) && numbersRead;
    }
    record.playlistFile = fields.value(15);
    record.title = cutShort ? all.last() : fields.value(16);
    read.read.set(16, cutShort || fields.size() > 16);

    read.damaged = cutShort || !record.startTime.isValid() || !numbersRead;
    read.listChecked = !read.damaged && fields.at(0) == QLatin1String("Enabled");
    return read;
}

QByteArray withEnabledFlag(const QByteArray& line, bool enabled)
{
    const qsizetype star = line.indexOf('*');
    const QByteArray rest = star < 0 ? QByteArray() : line.mid(star);
    return (enabled ? QByteArrayLiteral("Enabled") : QByteArrayLiteral("Disabled")) + rest;
}
