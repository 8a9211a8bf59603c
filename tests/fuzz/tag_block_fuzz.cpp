// The tag block and the display names: any last 128 bytes give a title and an
// artist that are exactly their bytes up to the first zero (UTF-8 when valid,
// else Latin-1); the file reader agrees with the block reader; and the name
// of an entry follows the first rule that applies, whatever the texts.

#include "fuzz_support.h"

#include "display_name.h"
#include "tag_block.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr int blockSize = 128;

// The field's bytes: up to the first zero, at most 30.
QByteArray fieldBytes(const char* block, int offset)
{
    const QByteArray field(block + offset, 30);
    const qsizetype zero = field.indexOf('\0');
    return zero < 0 ? field : field.left(zero);
}

bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(bytes));
    return !utf8.hasError();
}

void checkField(const QString& text, const QByteArray& bytes, const char* name)
{
    const QByteArray back = validUtf8(bytes) ? text.toUtf8() : text.toLatin1();
    fuzz::require(back == bytes, name, text + QLatin1String(" from ") + fuzz::showBytes(bytes));
}

void checkBlock(const char* block)
{
    const TagBlock tag = parseTagBlock(block);
    checkField(tag.title, fieldBytes(block, 3), "the title is its bytes up to the first zero");
    checkField(tag.artist, fieldBytes(block, 33), "the artist is its bytes up to the first zero");
}

void checkFileReader(const QByteArray& input)
{
    const QString path = fuzz::workFolder().filePath(QStringLiteral("clip.mp3"));
    QFile file(path);
    fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(input) == input.size(),
                  "the clip is written");
    file.close();
    const std::optional<TagBlock> read = ReadFileTag(path);
    fuzz::require(read.has_value(), "a regular file has a tag block");
    const TagBlock expected = input.size() < blockSize ? TagBlock{} : parseTagBlock(input.constData() + input.size() - blockSize);
    fuzz::require(read->title == expected.title && read->artist == expected.artist,
                  "the file's tag block is its last 128 bytes");
}

bool isBlank(QChar c) { return c.unicode() <= 0x20; }

qsizetype characters(const QString& text)
{
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

void checkDisplayName(const QString& path, int n, bool currentFileRule, const NowPlaying& now, const TagBlock& tag)
{
    const DisplayName name = makeDisplayName(path, n, currentFileRule, now, tag);
    const QString number = QString::number(n);
    const bool tagFits = !tag.artist.isEmpty() && characters(tag.artist) <= 15 && characters(tag.title) <= 20;
    const bool current = currentFileRule && !now.fileName.isEmpty() && path == now.fileName
                         && now.titleText.contains(QLatin1Char('.'));
    const NameRule rule = tagFits ? NameRule::Tag : current ? NameRule::CurrentFile : NameRule::FileName;
    fuzz::require(name.rule == rule, "the first rule that applies names the entry");
    fuzz::require(name.text == trimControl(name.text) || rule == NameRule::CurrentFile,
                  "a tag or file-name form is trimmed");
    if (rule == NameRule::CurrentFile)
        fuzz::require(name.text == number + now.titleText.mid(now.titleText.indexOf(QLatin1Char('.'))),
                      "the current-file form is the number and the title from its first dot");
    fuzz::require(name.text.startsWith(number), "every form starts with the number");
}

void checkTrim(const QString& text)
{
    const QString trimmed = trimControl(text);
    fuzz::require(trimmed.isEmpty() || (!isBlank(trimmed.front()) && !isBlank(trimmed.back())), "nothing blank at the ends");
    fuzz::require(text.contains(trimmed), "trimming only takes from the ends");
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (input.size() >= blockSize) {
        checkBlock(input.constData());
        checkBlock(input.constData() + input.size() - blockSize);
    }
    checkFileReader(input);

    // The texts a display name is made of, from the input's pieces.
    const QList<QByteArray> parts = input.split('\0');
    const QString path = QString::fromUtf8(parts.value(0));
    // Mostly the entry is the playing file, so that the current-file rule is reached.
    const NowPlaying now{parts.size() > 4 ? QString::fromUtf8(parts.at(4)) : path, QString::fromUtf8(parts.value(1))};
    const TagBlock tag{QString::fromUtf8(parts.value(2)), QString::fromUtf8(parts.value(3))};
    const int n = int(size % 100000);
    checkDisplayName(path, n, size % 2 == 0, now, tag);
    checkTrim(path);
    return 0;
}
