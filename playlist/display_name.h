#pragma once

#include "tag_block.h"

#include <QString>

// What the current-file rule compares with.
struct NowPlaying {
    QString fileName;   // the file loaded in the media player (`FileName`), empty if none
    QString titleText;  // the main window's title line text
};

enum class NameRule { Tag, CurrentFile, AllTags, FileName };

struct DisplayName {
    QString text;
    NameRule rule;
};

// The display name of a file that becomes entry number n, first rule that applies:
// the tag rule (artist 1..15 characters, title up to 20: "n. artist - title"),
// the current-file rule (only when currentFileRule; the path is the playing
// file: n and the title text from its first "."), the all-tags rule (only
// when allTags: "n. artist - title" from the file's full tags, with no limits
// on the lengths, when they name an artist), the file-name rule ("n. " and the
// file name less its last four characters). The tag, all-tags and file-name
// forms are trimmed. A title text without "." gives no current-file name, so
// the later rules apply.
DisplayName makeDisplayName(const QString& path, int n, bool currentFileRule, const NowPlaying& nowPlaying,
                            const TagBlock& tag, bool allTags = false);

// As above, reading the tag block of `path`.
DisplayName makeDisplayName(const QString& path, int n, bool currentFileRule, const NowPlaying& nowPlaying,
                            bool allTags = false);

QString MakeDisplayName(const QString& path, int n, bool currentFileRule, const NowPlaying& nowPlaying,
                        bool allTags = false);

// True when MakeDisplayName(path, ..., true, nowPlaying) uses the current-file rule.
bool usesCurrentFileRule(const QString& path, const NowPlaying& nowPlaying);

// Removes leading and trailing spaces and control characters (up to U+0020).
QString trimControl(const QString& text);
