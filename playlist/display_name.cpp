#include "display_name.h"

#include "file_name.h"
#include "full_tags.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int maxArtist = 15;
constexpr int maxTitle = 20;

bool isBlank(QChar c) { return c.unicode() <= 0x20; }

// Characters as the user sees them: a surrogate pair counts once.
qsizetype characterCount(const QString& text)
{
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

std::optional<QString> tagName(const QString& number, const TagBlock& tag)
{
    if (tag.artist.isEmpty() || characterCount(tag.artist) > maxArtist || characterCount(tag.title) > maxTitle)
        return std::nullopt;
    return trimControl(number + QLatin1String(". ") + tag.artist + QLatin1String(" - ") + tag.title);
}

std::optional<QString> currentFileName(const QString& path, const QString& number, const NowPlaying& nowPlaying)
{
    if (nowPlaying.fileName.isEmpty() || path != nowPlaying.fileName)
        return std::nullopt;
    const qsizetype dot = nowPlaying.titleText.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    return number + nowPlaying.titleText.mid(dot);
}

std::optional<QString> allTagsName(const QString& path, const QString& number)
{
    const std::optional<FullTags> tags = readFullTags(path, TagDetail::NamesOnly);
    if (!tags || tags->artist.isEmpty())
        return std::nullopt;
    return trimControl(number + QLatin1String(". ") + tags->artist + QLatin1String(" - ") + tags->title);
}

QString fileNameName(const QString& path, const QString& number)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // The dot and a three-letter extension; of a longer extension the head stays.
    name.chop(4);
    return trimControl(number + QLatin1String(". ") + FileName::shown(name));
}

}

QString trimControl(const QString& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isBlank).base();
    return QString(first, last - first);
}

DisplayName makeDisplayName(const QString& path, int n, bool currentFileRule, const NowPlaying& nowPlaying,
                            const TagBlock& tag, bool allTags)
{
    const QString number = QString::number(n);
    if (auto name = tagName(number, tag))
        return {*name, NameRule::Tag};
    if (currentFileRule) {
        if (auto name = currentFileName(path, number, nowPlaying))
            return {*name, NameRule::CurrentFile};
    }
    if (allTags) {
        if (auto name = allTagsName(path, number))
            return {*name, NameRule::AllTags};
    }
    return {fileNameName(path, number), NameRule::FileName};
}

DisplayName makeDisplayName(const QString& path, int n, bool currentFileRule, const NowPlaying& nowPlaying,
                            bool allTags)
{
    return makeDisplayName(path, n, currentFileRule, nowPlaying, ReadTagBlock(path), allTags);
}

QString MakeDisplayName(const QString& path, int n, bool currentFileRule, const NowPlaying& nowPlaying,
                        bool allTags)
{
    return makeDisplayName(path, n, currentFileRule, nowPlaying, allTags).text;
}

bool usesCurrentFileRule(const QString& path, const NowPlaying& nowPlaying)
{
    return makeDisplayName(path, 1, true, nowPlaying).rule == NameRule::CurrentFile;
}
