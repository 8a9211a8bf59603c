// The tag reader module: the only code that links TagLib, opened by
// readFullTags at the first tag read so that no start pays for TagLib.
#include "tag_module.h"

#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tag.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

namespace {

constexpr int frontCover = 3;   // the picture type of ID3v2, FLAC, Vorbis comments and ASF alike

QString text(const TagLib::String& value) { return QString::fromUtf8(value.toCString(true)).trimmed(); }

QByteArray bytes(const TagLib::ByteVector& data) { return QByteArray(data.data(), qsizetype(data.size())); }

struct Picture {
    QByteArray data;
    QString mimeType;
    bool front = false;
};

// The front cover among the pictures, else the first; pictures come in the file's order.
class PictureChoice {
public:
    void offer(Picture picture)
    {
        if (picture.data.isEmpty() || (!chosen.data.isEmpty() && (chosen.front || !picture.front)))
            return;
        chosen = std::move(picture);
    }
    const Picture& best() const { return chosen; }

private:
    Picture chosen;
};

void offerId3v2(PictureChoice& choice, TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return;
    for (TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
        if (const auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame))
            choice.offer({bytes(picture->picture()), text(picture->mimeType()),
                          picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover});
    }
}

void offerFlacPictures(PictureChoice& choice, const TagLib::List<TagLib::FLAC::Picture*>& pictures)
{
    for (const TagLib::FLAC::Picture* picture : pictures)
        choice.offer({bytes(picture->data()), text(picture->mimeType()), picture->type() == frontCover});
}

void offerXiph(PictureChoice& choice, TagLib::Ogg::XiphComment* comment)
{
    if (comment)
        offerFlacPictures(choice, comment->pictureList());
}

void offerMp4(PictureChoice& choice, TagLib::MP4::Tag* tag)
{
    if (!tag || !tag->contains("covr"))
        return;
    for (const TagLib::MP4::CoverArt& art : tag->item("covr").toCoverArtList()) {
        const bool png = art.format() == TagLib::MP4::CoverArt::PNG;
        choice.offer({bytes(art.data()), png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"), false});
    }
}

void offerAsf(PictureChoice& choice, TagLib::ASF::Tag* tag)
{
    if (!tag || !tag->attributeListMap().contains("WM/Picture"))
        return;
    for (const TagLib::ASF::Attribute& attribute : tag->attributeListMap()["WM/Picture"]) {
        const TagLib::ASF::Picture picture = attribute.toPicture();
        if (picture.isValid())
            choice.offer({bytes(picture.picture()), text(picture.mimeType()),
                          picture.type() == TagLib::ASF::Picture::FrontCover});
    }
}

Picture coverOf(TagLib::File* file)
{
    PictureChoice choice;
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        offerId3v2(choice, mpeg->ID3v2Tag());
    else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        offerFlacPictures(choice, flac->pictureList());
        offerXiph(choice, flac->xiphComment());
    } else if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file))
        offerXiph(choice, vorbis->tag());
    else if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file))
        offerXiph(choice, opus->tag());
    else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file))
        offerMp4(choice, mp4->tag());
    else if (auto* asf = dynamic_cast<TagLib::ASF::File*>(file))
        offerAsf(choice, asf->tag());
    else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        offerId3v2(choice, wav->ID3v2Tag());
    return choice.best();
}

std::optional<FullTags> readTags(const char* fileName, TagDetail detail)
{
    const bool everything = detail == TagDetail::Everything;
    const TagLib::FileRef ref(fileName, everything, TagLib::AudioProperties::Fast);
    if (ref.isNull() || !ref.tag())
        return std::nullopt;
    const TagLib::Tag& tag = *ref.tag();
    FullTags tags{text(tag.title()), text(tag.artist()), text(tag.album()), int(tag.track()), 0, {}, {}};
    if (!everything)
        return tags;
    if (const TagLib::AudioProperties* properties = ref.audioProperties())
        tags.lengthUs = qint64(properties->lengthInMilliseconds()) * 1000;
    Picture cover = coverOf(ref.file());
    if (!cover.data.isEmpty()) {
        tags.cover = std::move(cover.data);
        tags.coverMimeType = cover.mimeType.isEmpty() ? QStringLiteral("image/jpeg") : cover.mimeType;
    }
    return tags;
}

}

extern "C" void corvala_read_tags(
    const char* fileName, TagDetail detail, std::optional<FullTags>* tags) noexcept
{
    // An exception must not cross into the caller's code, built apart from this module.
    try {
        *tags = readTags(fileName, detail);
    } catch (const std::exception&) {
        *tags = std::nullopt;
    }
}
