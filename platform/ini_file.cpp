#include "ini_file.h"

#include "app_error.h"
#include "text_file.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The files of the open batches, by path: how many batches hold each, and
// its lines once read (nothing for a file that is missing).
struct Batched {
    int holders = 0;
    bool read = false;
    std::optional<QStringList> lines;
};

struct Batches {
    QMutex mutex;
    QHash<QString, Batched> files;
    quint64 loads = 0;
};

Batches& batches()
{
    static Batches all;
    return all;
}

std::optional<QStringList> load(Batches& all, const QString& path)
{
    ++all.loads;
    return TextFile::readLines(path);
}

bool isSectionLine(const QString& line, QString* name)
{
    QString trimmed = line.trimmed();
    if (!trimmed.startsWith('[') || !trimmed.contains(']'))
        return false;
    *name = trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed();
    return true;
}

bool isKeyLine(const QString& line, const QString& key, QString* value)
{
    qsizetype eq = line.indexOf('=');
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The key's line replaced, or added after the section's last line, or the
// section added with it at the end.
void setEntry(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    const QString entry = key.trimmed() + '=' + value;
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;  // after the section's last non-blank line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionLine(lines[i], &name)) {
            if (sectionStart >= 0)
                break;
            if (sameName(name, section)) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (isKeyLine(lines[i], key.trimmed(), nullptr)) {
            lines[i] = entry;
            return;
        }
        if (!lines[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (sectionStart < 0) {
        lines.append('[' + section + ']');
        lines.append(entry);
    } else {
        lines.insert(insertAt, entry);
    }
}

}

IniFile::IniFile(QString path) : filePath(std::move(path)) {}

IniFile::Batch::Batch(QString path) : path(std::move(path))
{
    Batches& all = batches();
    const QMutexLocker lock(&all.mutex);
    ++all.files[this->path].holders;
}

IniFile::Batch::~Batch()
{
    Batches& all = batches();
    const QMutexLocker lock(&all.mutex);
    if (--all.files[path].holders == 0)
        all.files.remove(path);
}

quint64 IniFile::loads()
{
    Batches& all = batches();
    const QMutexLocker lock(&all.mutex);
    return all.loads;
}

std::optional<QStringList> IniFile::lines() const
{
    Batches& all = batches();
    const QMutexLocker lock(&all.mutex);
    const auto batched = all.files.find(filePath);
    if (batched == all.files.end())
        return load(all, filePath);
    if (!batched->read) {
        batched->lines = load(all, filePath);
        batched->read = true;
    }
    return batched->lines;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    const std::optional<QStringList> lines = this->lines();
    if (!lines)
        return fallback;
    bool inSection = false;
    for (const QString& line : *lines) {
        QString name;
        if (isSectionLine(line, &name)) {
            inSection = sameName(name, section);
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line, key.trimmed(), &value))
            return value;
    }
    return fallback;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) const
{
    writeStrings(section, {{key, value}});
}

void IniFile::writeStrings(const QString& section, const QList<std::pair<QString, QString>>& entries) const
{
    QStringList lines = this->lines().value_or(QStringList());
    for (const auto& [key, value] : entries)
        setEntry(lines, section, key, value);
    if (TextFile::writeLines(filePath, lines))
        throw AppError(QStringLiteral("Unable to write to %1").arg(filePath));
    Batches& all = batches();
    const QMutexLocker lock(&all.mutex);
    if (const auto batched = all.files.find(filePath); batched != all.files.end()) {
        batched->lines = lines;
        batched->read = true;
    }
}
