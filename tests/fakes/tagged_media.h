#pragma once

// Small media files for the tag tests, made at test time: half a second of
// tone encoded by ffmpeg with no tags at all, then tagged by TagLib itself,
// so that each file carries exactly the tags its test names.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <optional>

namespace TaggedMedia {

struct Tags {
    QString title;
    QString artist;
    QString album;
    int track = 0;
};

struct Cover {
    QByteArray data;
    QString mimeType = QStringLiteral("image/png");
    bool front = true;
};

inline bool encoderAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty(); }

// Half a second of tone as `path`, its container and codec chosen by the
// extension (.mp3, .flac, .ogg, .opus, .m4a); no tag of any kind.
inline bool encode(const QString& path)
{
    const QString extension = path.section(QLatin1Char('.'), -1);
    QStringList codec;
    if (extension == QLatin1String("mp3"))
        codec = {"-c:a", "libmp3lame", "-b:a", "8k", "-id3v2_version", "0", "-write_id3v1", "0"};
    else if (extension == QLatin1String("flac"))
        codec = {"-c:a", "flac"};
    else if (extension == QLatin1String("ogg"))
        codec = {"-c:a", "libvorbis"};
    else if (extension == QLatin1String("opus"))
        codec = {"-c:a", "libopus", "-b:a", "6k"};
    else if (extension == QLatin1String("m4a"))
        codec = {"-c:a", "aac", "-b:a", "8k"};
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                             "sine=frequency=440:sample_rate=8000:duration=0.5", "-ac", "1", "-map_metadata", "-1",
                             "-fflags", "+bitexact", "-flags:a", "+bitexact"}
                     + codec + QStringList{path});
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

inline TagLib::String text(const QString& value) { return TagLib::String(value.toUtf8().constData(), TagLib::String::UTF8); }

inline TagLib::ByteVector bytes(const QByteArray& data) { return TagLib::ByteVector(data.constData(), uint(data.size())); }

inline void setTags(TagLib::Tag& tag, const Tags& tags)
{
    tag.setTitle(text(tags.title));
    tag.setArtist(text(tags.artist));
    tag.setAlbum(text(tags.album));
    tag.setTrack(uint(tags.track));
}

// ID3v2 of `version` (3 or 4) with its text frames in `encoding`; ID3v1 too when given.
inline bool tagMp3(const QString& path, const Tags& tags, int version, TagLib::String::Type encoding,
                   const QList<Cover>& covers = {}, const std::optional<Tags>& id3v1 = std::nullopt)
{
    TagLib::ID3v2::FrameFactory::instance()->setDefaultTextEncoding(encoding);
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    if (!file.isValid())
        return false;
    setTags(*file.ID3v2Tag(true), tags);
    for (const Cover& cover : covers) {
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
        frame->setTextEncoding(encoding);
        frame->setMimeType(text(cover.mimeType));
        frame->setType(cover.front ? TagLib::ID3v2::AttachedPictureFrame::FrontCover
                                   : TagLib::ID3v2::AttachedPictureFrame::Other);
        frame->setPicture(bytes(cover.data));
        file.ID3v2Tag()->addFrame(frame);
    }
    int kinds = TagLib::MPEG::File::ID3v2;
    if (id3v1) {
        setTags(*file.ID3v1Tag(true), *id3v1);
        kinds |= TagLib::MPEG::File::ID3v1;
    }
    const bool saved = file.save(kinds, TagLib::File::StripOthers,
                                 version == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4);
    TagLib::ID3v2::FrameFactory::instance()->setDefaultTextEncoding(TagLib::String::Latin1);
    return saved;
}

inline TagLib::FLAC::Picture* flacPicture(const Cover& cover)
{
    auto* picture = new TagLib::FLAC::Picture;
    picture->setType(cover.front ? TagLib::FLAC::Picture::FrontCover : TagLib::FLAC::Picture::Other);
    picture->setMimeType(text(cover.mimeType));
    picture->setData(bytes(cover.data));
    return picture;
}

// Vorbis comments (and pictures) in a FLAC, Ogg Vorbis or Opus file; MP4 items in an M4A file.
inline bool tagOther(const QString& path, const Tags& tags, const QList<Cover>& covers = {})
{
    const QByteArray name = QFile::encodeName(path);
    if (path.endsWith(QLatin1String(".flac"))) {
        TagLib::FLAC::File file(name.constData());
        setTags(*file.xiphComment(true), tags);
        for (const Cover& cover : covers)
            file.addPicture(flacPicture(cover));
        return file.isValid() && file.save();
    }
    if (path.endsWith(QLatin1String(".ogg"))) {
        TagLib::Ogg::Vorbis::File file(name.constData());
        setTags(*file.tag(), tags);
        for (const Cover& cover : covers)
            file.tag()->addPicture(flacPicture(cover));
        return file.isValid() && file.save();
    }
    if (path.endsWith(QLatin1String(".opus"))) {
        TagLib::Ogg::Opus::File file(name.constData());
        setTags(*file.tag(), tags);
        for (const Cover& cover : covers)
            file.tag()->addPicture(flacPicture(cover));
        return file.isValid() && file.save();
    }
    if (path.endsWith(QLatin1String(".m4a"))) {
        TagLib::MP4::File file(name.constData());
        setTags(*file.tag(), tags);
        TagLib::MP4::CoverArtList art;
        for (const Cover& cover : covers)
            art.append(TagLib::MP4::CoverArt(cover.mimeType == QLatin1String("image/png") ? TagLib::MP4::CoverArt::PNG
                                                                                         : TagLib::MP4::CoverArt::JPEG,
                                             bytes(cover.data)));
        if (!covers.isEmpty())
            file.tag()->setItem("covr", TagLib::MP4::Item(art));
        return file.isValid() && file.save();
    }
    return false;
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}
