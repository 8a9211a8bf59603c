// The skin store stream: any stream loads or fails with one of the documented
// errors; a loaded store gives every picture at its file's size, and saving
// it and loading the result gives back the same names and pictures.

#include "fuzz_support.h"

#include "bmp_codec.h"
#include "skin_graphics.h"

#include <QBuffer>

namespace {

const std::initializer_list<const char*> storeErrors = {"Invalid file format.", streamReadError, invalidBitmapError};

bool load(TSkinGraphics& store, QByteArray bytes, std::initializer_list<const char*> allowed)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return fuzz::readsOrRefuses([&] { store.LoadFromStream(buffer); }, allowed);
}

QByteArray saved(const TSkinGraphics& store)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    store.SaveToStream(buffer);
    return bytes;
}

void checkSame(const TSkinGraphics& a, const TSkinGraphics& b)
{
    fuzz::require(a.Count() == b.Count(), "the saved store has as many entries");
    for (int i = 0; i < a.Count(); ++i) {
        fuzz::require(a.Items(i)->Name() == b.Items(i)->Name(), "each entry keeps its name");
        const QImage& first = a.Items(i)->Bitmap();
        const QImage& second = b.Items(i)->Bitmap();
        fuzz::require(first.size() == second.size() && (first.isNull() || first == second), "each entry keeps its picture");
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TSkinGraphics store;
    if (!load(store, fuzz::bytes(data, size), storeErrors))
        return 0;
    for (int i = 0; i < store.Count(); ++i) {
        const QImage& picture = store.Items(i)->Bitmap();
        fuzz::require(picture.isNull() || picture.format() == QImage::Format_RGB32, "a picture is RGB32");
        fuzz::require(store.IndexOf(store.Items(i)->Name()) <= i, "a name is found at its entry or before");
    }
    TSkinGraphics reloaded;
    fuzz::require(load(reloaded, saved(store), {}), "a saved store loads");
    checkSame(store, reloaded);
    return 0;
}
