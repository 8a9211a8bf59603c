#include "app_error.h"
#include "bmp_codec.h"
#include "skin_change_link.h"
#include "skin_engine.h"
#include "skin_test_support.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using skintest::solid;

namespace {

QImage pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    return image;
}

QByteArray saved(const TSkinGraphics& list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    list.SaveToStream(buffer);
    return bytes;
}

void loadInto(TSkinGraphics& list, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    list.LoadFromStream(buffer);
}

QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& e) {
        return e.message();
    }
    return {};
}

// Counts what reaches a surface's link.
struct Listener {
    TSkinChangeLink link;
    int changes = 0;
    explicit Listener(TSkinEngine& engine)
    {
        link.setOnChanged([this](TSkinSharedComponent*) { ++changes; });
        engine.RegisterChanges(&link);
    }
};

TSkinGraphics& twoEntries(TSkinGraphics& list)
{
    list.Add(TSkinGraphic("a.bmp", solid(3, 2, Qt::red)));
    list.Add(TSkinGraphic("b.bmp", solid(2, 3, Qt::blue)));
    return list;
}

} // namespace

TEST(SkinPersistent, BracketTurnsABatchIntoOneNotification)
{
    TSkinPersistent object;
    int calls = 0;
    TSkinPersistent* sender = nullptr;
    object.setOnChanged([&](TSkinPersistent* s) { ++calls, sender = s; });
    object.BeginUpdate();
    object.BeginUpdate();
    object.Changed();
    object.EndUpdate();
    EXPECT_EQ(calls, 0);
    object.EndUpdate();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, &object);
    // The counter never goes below zero.
    object.EndUpdate();
    EXPECT_EQ(object.UpdateCount(), 0);
    EXPECT_EQ(calls, 2);
}

TEST(SkinGraphics, IndexOfIgnoresCaseAndFindsTheFirst)
{
    TSkinGraphics list;
    list.Add(TSkinGraphic("maincopy.bmp", solid(1, 1, Qt::red)));
    list.Add(TSkinGraphic("MainCopy.BMP", solid(2, 2, Qt::red)));
    EXPECT_EQ(list.IndexOf("MAINCOPY.BMP"), 0);
    EXPECT_EQ(list.IndexOf("maincopy"), -1);
    EXPECT_EQ(list.IndexOf(""), -1);
    EXPECT_EQ(list.IndexOf("maincopy.bmp "), -1);
}

TEST(SkinGraphics, AddCopiesAndIndexErrorsAreReported)
{
    TSkinGraphics list;
    TSkinGraphic original("x.bmp", solid(4, 4, Qt::green));
    EXPECT_EQ(list.Add(original), 0);
    original.setName("changed");
    EXPECT_EQ(list.Items(0)->Name(), "x.bmp");
    EXPECT_EQ(errorOf([&] { list.Items(1); }), "List index out of bounds (1)");
    EXPECT_EQ(errorOf([&] { list.Delete(-1); }), "List index out of bounds (-1)");
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(SkinGraphics, AssignCopiesNullClearsOthersAreIgnored)
{
    TSkinGraphics source, target;
    twoEntries(source);
    target.Add(TSkinGraphic("old.bmp", QImage()));
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Items(1)->Name(), "b.bmp");
    EXPECT_EQ(target.Items(1)->Bitmap(), source.Items(1)->Bitmap());
    TSkinGraphic notAList;
    target.Assign(&notAList);
    EXPECT_EQ(target.Count(), 2);
    target.Assign(nullptr);
    EXPECT_EQ(target.Count(), 0);
}

TEST(SkinGraphics, StreamRoundTripKeepsOrderNamesPicturesAndEmptyOnes)
{
    TSkinGraphics list;
    list.Add(TSkinGraphic("first.bmp", pattern(5, 3))); // rows need padding
    list.Add(TSkinGraphic("", pattern(4, 4)));
    list.Add(TSkinGraphic("empty.bmp", QImage()));
    const QByteArray bytes = saved(list);

    // Entry 3: length 9, the name, flag 1 and no picture: the last 14 bytes.
    EXPECT_EQ(bytes.right(14), QByteArray::fromHex("09000000") + "empty.bmp" + QByteArray(1, '\1'));
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("b6fdb20403000000"));

    TSkinGraphics loaded;
    QByteArray withTail = bytes + "tail";
    QBuffer buffer(&withTail);
    buffer.open(QIODevice::ReadOnly);
    loaded.LoadFromStream(buffer);
    EXPECT_EQ(buffer.pos(), bytes.size()); // consumed exactly what was written
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Items(0)->Name(), "first.bmp");
    EXPECT_EQ(loaded.Items(0)->Bitmap(), pattern(5, 3));
    EXPECT_EQ(loaded.Items(1)->Name(), "");
    EXPECT_EQ(loaded.Items(1)->Bitmap(), pattern(4, 4));
    EXPECT_EQ(loaded.Items(2)->Name(), "empty.bmp");
    EXPECT_TRUE(loaded.Items(2)->Bitmap().isNull());
}

TEST(SkinGraphics, FileRoundTripInATemporaryDirectory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.skin");
    TSkinGraphics list, loaded;
    twoEntries(list).SaveToFile(path);
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(0)->Bitmap(), list.Items(0)->Bitmap());
    EXPECT_TRUE(errorOf([&] { loaded.LoadFromFile(dir.filePath("missing")); }).startsWith("Cannot open file"));
}

TEST(SkinGraphics, WrongMagicFailsAndLeavesTheListEmpty)
{
    for (const QByteArray& head : {QByteArray::fromHex("b6fdb205"), QByteArray::fromHex("00000000"),
                                   QByteArray("BM\0\0", 4)}) {
        TSkinGraphics list;
        twoEntries(list);
        EXPECT_EQ(errorOf([&] { loadInto(list, head + QByteArray::fromHex("00000000")); }), "Invalid file format.");
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(SkinGraphics, DamagedStreamsFailCleanlyAndKeepWhatWasRead)
{
    TSkinGraphics source;
    twoEntries(source);
    const QByteArray good = saved(source);
    const int secondEntry = good.indexOf("b.bmp") - 4;
    QByteArray badBitmap = good;
    badBitmap[secondEntry + 4 + 5 + 1] = 'X'; // "BM" becomes "XM"
    QByteArray hugeSize = good;
    hugeSize.replace(secondEntry + 4 + 5 + 1 + 2, 4, QByteArray::fromHex("ffffff7f"));
    QByteArray hugeName = good;
    hugeName.replace(secondEntry, 4, QByteArray::fromHex("ffffff7f"));
    QByteArray moreEntries = good;
    moreEntries.replace(4, 4, QByteArray::fromHex("05000000"));

    const struct {
        const char* what;
        QByteArray bytes;
        QString error;
        int kept;
    } cases[] = {
        {"cut inside the second picture", good.left(good.size() - 10), "Stream read error", 1},
        {"cut after the magic", good.left(6), "Stream read error", 0},
        {"not a BMP", badBitmap, "Bitmap image is not valid", 1},
        {"bfSize beyond the end", hugeSize, "Stream read error", 1},
        {"name longer than the stream", hugeName, "Stream read error", 1},
        {"count larger than the entries", moreEntries, "Stream read error", 2},
    };
    for (const auto& c : cases) {
        TSkinGraphics list;
        EXPECT_EQ(errorOf([&] { loadInto(list, c.bytes); }), c.error) << c.what;
        EXPECT_EQ(list.Count(), c.kept) << c.what;
    }
}

TEST(SkinGraphics, WriteDataWritesNothingForAnEmptyList)
{
    TSkinGraphics list;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(list.WriteData(buffer));
    EXPECT_TRUE(bytes.isEmpty());
    twoEntries(list);
    EXPECT_TRUE(list.WriteData(buffer));
    EXPECT_EQ(bytes, saved(list));
}

TEST(SkinBmpCodec, ReadsExactlyBfSizeBytesOf24BitBottomUpPictures)
{
    const QImage image = pattern(3, 2);
    const QByteArray file = encodeBmp(image);
    ASSERT_EQ(file.size(), 54 + 2 * 12); // 3 pixels * 3 bytes, padded to 12
    EXPECT_EQ(file.mid(28, 2), QByteArray::fromHex("1800"));
    // Bottom-up: the first stored row is the picture's last.
    EXPECT_EQ(uchar(file[54 + 2]), qRed(image.pixel(0, 1)));

    QByteArray stream = file + file;
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(readBmp(buffer), image);
    EXPECT_EQ(buffer.pos(), file.size());
    EXPECT_EQ(readBmp(buffer), image);
}

TEST(SkinBmpCodec, ReadsTopDownAndRejectsWhatItCannotShow)
{
    QByteArray topDown = encodeBmp(pattern(2, 2));
    topDown.replace(22, 4, QByteArray::fromHex("feffffff"));
    QBuffer buffer(&topDown);
    buffer.open(QIODevice::ReadOnly);
    const QImage flipped = readBmp(buffer);
    EXPECT_EQ(flipped, pattern(2, 2).mirrored(false, true));

    auto patched = [](int offset, const QByteArray& value) {
        QByteArray file = encodeBmp(pattern(2, 2));
        file.replace(offset, value.size(), value);
        return file;
    };
    for (const QByteArray& bad : {patched(28, QByteArray::fromHex("0800")), patched(30, QByteArray::fromHex("01")),
                                  patched(18, QByteArray::fromHex("00000000")),
                                  patched(10, QByteArray::fromHex("ff000000")),
                                  patched(2, QByteArray::fromHex("20000000"))}) {
        QByteArray copy = bad;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        EXPECT_EQ(errorOf([&] { readBmp(in); }), "Bitmap image is not valid");
    }
}

// A file whose pixels stop short of its height is refused, whatever its
// size field says; the reader still takes only the bytes that field names.
TEST(SkinBmpCodec, TruncatedPixelsAreRejected)
{
    const QByteArray whole = encodeBmp(pattern(3, 4));   // rows of 12 bytes
    const struct {
        const char* what;
        int missingBytes;
        bool topDown;
    } cuts[] = {
        {"one byte", 1, false},
        {"one row", 12, false},
        {"one row and a byte", 13, false},
        {"one row, top-down", 12, true},
        {"every row", 48, false},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.what);
        QByteArray file = whole.left(whole.size() - cut.missingBytes);
        const quint32 size = quint32(file.size());
        file.replace(2, 4, QByteArray(reinterpret_cast<const char*>(&size), 4));   // little-endian, as the format
        if (cut.topDown)
            file.replace(22, 4, QByteArray::fromHex("fcffffff"));
        QByteArray stream = file + whole;
        QBuffer in(&stream);
        in.open(QIODevice::ReadOnly);
        EXPECT_EQ(errorOf([&] { readBmp(in); }), "Bitmap image is not valid");
        EXPECT_EQ(in.pos(), file.size());
    }
}

namespace {

// A bottom-up 32-bit BI_RGB file of the given rows, every fourth byte 0 as
// most writers leave it.
QByteArray plain32BitBmp(const QList<QList<QRgb>>& rows)
{
    const int width = int(rows.first().size());
    const int height = int(rows.size());
    QByteArray pixels;
    for (int y = height - 1; y >= 0; --y)
        for (QRgb c : rows[y]) {
            const char bgrx[] = {char(qBlue(c)), char(qGreen(c)), char(qRed(c)), '\0'};
            pixels.append(bgrx, 4);
        }
    QByteArray file(54, '\0');
    auto put = [&](int offset, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[offset + i] = char(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, quint32(54 + pixels.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, quint32(width), 4);
    put(22, quint32(height), 4);
    put(26, 1, 2);
    put(28, 32, 2);
    return file + pixels;
}

} // namespace

TEST(SkinBmpCodec, A32BitPictureIsOpaqueWhateverItsFourthBytes)
{
    const QList<QList<QRgb>> rows{{qRgb(200, 10, 20), qRgb(0, 180, 30)}, {qRgb(5, 6, 250), qRgb(90, 90, 90)}};
    QByteArray file = plain32BitBmp(rows);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    const QImage image = readBmp(buffer);
    EXPECT_EQ(buffer.pos(), file.size());

    // Painted over white, as a skin picture is painted over the window.
    QImage canvas = solid(2, 2, Qt::white);
    QPainter(&canvas).drawImage(0, 0, image);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(image.pixel(x, y), rows[y][x]) << x << "," << y;
            EXPECT_EQ(canvas.pixel(x, y), rows[y][x]) << x << "," << y;
        }
}

TEST(SkinEngine, EachLoadAssignAndClearPropagatesOnce)
{
    TSkinEngine engine;
    Listener first(engine), second(engine);
    TSkinGraphics source;
    twoEntries(source);
    const QByteArray bytes = saved(source);
    QTemporaryDir dir;
    source.SaveToFile(dir.filePath("s.skin"));

    const struct {
        const char* what;
        std::function<void()> action;
        int propagations;
    } cases[] = {
        {"ReadData", [&] { QByteArray b = bytes; QBuffer in(&b); in.open(QIODevice::ReadOnly);
                           engine.Graphics().ReadData(in); }, 1},
        {"LoadFromFile", [&] { engine.Graphics().LoadFromFile(dir.filePath("s.skin")); }, 1},
        {"setGraphics", [&] { engine.setGraphics(source); }, 1},
        {"Clear", [&] { engine.Graphics().Clear(); }, 1},
        {"Clear of an empty list", [&] { engine.Graphics().Clear(); }, 1},
        {"Add", [&] { engine.Graphics().Add(TSkinGraphic("c.bmp", QImage())); }, 1},
        {"Delete", [&] { engine.Graphics().Delete(0); }, 1},
        // One for its Clear, one per entry.
        {"LoadFromStream alone", [&] { loadInto(engine.Graphics(), bytes); }, 3},
    };
    for (const auto& c : cases) {
        first.changes = second.changes = 0;
        c.action();
        EXPECT_EQ(first.changes, c.propagations) << c.what;
        EXPECT_EQ(second.changes, c.propagations) << c.what;
    }
}

TEST(SkinEngine, LinksRegisterUnregisterAndOutliveTheEngine)
{
    TSkinChangeLink survivor;
    bool removed = false;
    survivor.setOnRemoved([&] { removed = true; });
    {
        TSkinEngine engine;
        engine.RegisterChanges(&survivor);
        EXPECT_EQ(survivor.Sender(), &engine);
        {
            Listener gone(engine);
            EXPECT_EQ(engine.LinkCount(), 2);
        }
        EXPECT_EQ(engine.LinkCount(), 1); // a destroyed link unregisters itself
        TSkinChangeLink stranger;
        engine.UnRegisterChanges(&stranger); // not registered: nothing happens
        EXPECT_EQ(engine.LinkCount(), 1);
    }
    EXPECT_EQ(survivor.Sender(), nullptr);
    EXPECT_TRUE(removed);
}

TEST(SkinEngine, TearingTheListDownSendsNothing)
{
    QStringList calls;
    TSkinChangeLink first, second; // outlive the engine, as the surfaces may
    const std::pair<TSkinChangeLink*, QString> links[] = {{&first, "first"}, {&second, "second"}};
    for (const auto& [link, name] : links) {
        link->setOnChanged([&calls, name = name](TSkinSharedComponent*) { calls << "change " + name; });
        link->setOnRemoved([&calls, name = name] { calls << "removed " + name; });
    }
    {
        TSkinEngine engine;
        twoEntries(engine.Graphics());
        engine.RegisterChanges(&first);
        engine.RegisterChanges(&second);
    }
    EXPECT_EQ(calls.join(", ").toStdString(), "removed second, removed first");
    EXPECT_EQ(first.Sender(), nullptr);
    EXPECT_EQ(second.Sender(), nullptr);
}
