#include "built_in_skin.h"
#include "case_name.h"
#include "mask_scan.h"
#include "masked_copy.h"
#include "rgn_data.h"
#include "skin_engine.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <ostream>

using skintest::faceMask;

namespace {

// Rows of a picture: '#' shape, '.' mask colour.
QImage rows(const QStringList& lines)
{
    QImage image(int(lines.front().size()), int(lines.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, lines[y][x] == '#' ? qRgb(200, 10, 10) : skinColorToRgb(faceMask));
    return image;
}

struct ScanCase {
    const char* what;
    QStringList picture;
    QVector<QRect> rects;
};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.what; }

class SkinMaskScan : public testing::TestWithParam<ScanCase> {};

} // namespace

TEST_P(SkinMaskScan, OneRectanglePerRun)
{
    EXPECT_EQ(scanMaskRects(rows(GetParam().picture), faceMask), GetParam().rects);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SkinMaskScan,
    testing::Values(
        ScanCase{"one run per row", {".###.", "#####"}, {QRect(1, 0, 3, 1), QRect(0, 1, 5, 1)}},
        ScanCase{"a mask pixel in the middle splits the row", {"##.##"}, {QRect(0, 0, 2, 1), QRect(3, 0, 2, 1)}},
        ScanCase{"a run starting in the last column is left out", {"....#", "##..#"}, {QRect(0, 1, 2, 1)}},
        ScanCase{"a run reaching the last column keeps it", {"...##"}, {QRect(3, 0, 2, 1)}},
        ScanCase{"rows of mask colour give nothing", {".....", ".#...", "....."}, {QRect(1, 1, 1, 1)}},
        ScanCase{"all mask colour gives nothing", {"...", "..."}, {}},
        ScanCase{"single pixels", {"#.#.#"}, {QRect(0, 0, 1, 1), QRect(2, 0, 1, 1)}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return caseName(info.param.what); });

TEST(SkinMaskScan, OffsetMovesTheRectanglesAndNoneIsNoMask)
{
    const QImage picture = rows({"#.#"});
    EXPECT_EQ(scanMaskRects(picture, faceMask, QPoint(10, 20)), (QVector<QRect>{QRect(10, 20, 1, 1)}));
    // clNone matches no pixel: the row is one run.
    EXPECT_EQ(scanMaskRects(picture, clNone), (QVector<QRect>{QRect(0, 0, 3, 1)}));
}

TEST(SkinRgnData, HoldsExactlyItsRectanglesAndBuildsTheRegion)
{
    TRgnData data;
    EXPECT_EQ(data.Size(), 0);
    const QVector<QRect> rects{QRect(1, 0, 3, 1), QRect(0, 1, 5, 1), QRect(7, 1, 2, 1)};
    data.SetRects(rects);
    EXPECT_EQ(data.Size(), TRgnData::headerSize + 3 * TRgnData::rectSize);
    EXPECT_EQ(data.Buffer().size(), data.Size());
    EXPECT_EQ(data.RectCount(), 3);
    EXPECT_EQ(data.Rects(), rects);
    const QRegion region = data.CreateRegion();
    EXPECT_TRUE(region.contains(QPoint(8, 1)));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(6, 1)));
    data.SetRects({});
    EXPECT_EQ(data.Size(), 0);
    EXPECT_TRUE(data.Buffer().isEmpty());
}

TEST(SkinMaskedCopy, SkipsTheMaskColourAndWhatLiesOutside)
{
    QImage dest = skintest::solid(4, 1, Qt::black);
    QImage source = rows({"#.##"});
    maskedCopy(dest, QPoint(1, 0), source, QRect(0, 0, 4, 1), faceMask);
    EXPECT_EQ(dest.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(dest.pixel(1, 0), qRgb(200, 10, 10));
    EXPECT_EQ(dest.pixel(2, 0), qRgb(0, 0, 0)); // mask pixel: background kept
    EXPECT_EQ(dest.pixel(3, 0), qRgb(200, 10, 10));
    maskedCopy(dest, QPoint(0, 0), source, QRect(1, 0, 1, 1), clNone);
    EXPECT_EQ(dest.pixel(0, 0), skinColorToRgb(faceMask));
}

TEST(SkinMaskTransparent, SeeThroughExactlyWhereTheShapeIsNot)
{
    QImage source = rows({"#.##", ".##."});
    source.setPixel(0, 1, skinColorToRgb(faceMask) ^ 1u); // one step off the mask colour: part of the face
    const QImage face = withMaskTransparent(source, faceMask);
    TRgnData data;
    data.SetRects(scanMaskRects(source, faceMask));
    const QRegion shape = data.CreateRegion();
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const bool inside = shape.contains(QPoint(x, y));
            EXPECT_EQ(qAlpha(face.pixel(x, y)), inside ? 255 : 0) << x << "," << y;
            if (inside) {
                EXPECT_EQ(face.pixel(x, y), source.pixel(x, y)) << x << "," << y;
            }
        }
    EXPECT_EQ(qAlpha(withMaskTransparent(source, clNone).pixel(1, 0)), 255); // no mask colour: all opaque
}

namespace {

struct ShippedEntry {
    const char* name;
    int width, height;
    int frames; // cells of the strip; 1 for a face or an unused picture
};

const ShippedEntry shipped[] = {
    {"maincopy.bmp", 340, 59, 1},   {"close.bmp", 45, 9, 5},       {"Min.bmp", 45, 9, 5},
    {"newCH.bmp", 60, 9, 6},        {"newRad.bmp", 66, 8, 6},      {"list_play.bmp", 95, 20, 5},
    {"next.bmp", 100, 18, 5},       {"prv.bmp", 100, 18, 5},       {"stop.bmp", 95, 20, 5},
    {"pause.bmp", 95, 20, 5},       {"play.bmp", 95, 20, 5},       {"stat.bmp", 21, 13, 3},
    {"dig1.bmp", 84, 13, 12},       {"vol.bmp", 20, 6, 2},         {"LB.bmp", 90, 16, 6},
    {"main_list.bmp", 317, 300, 1}, {"list_stop.bmp", 95, 20, 5},  {"listBtn.bmp", 60, 11, 5},
    {"newinfo.bmp", 60, 11, 5},     {"openM.bmp", 60, 11, 5},      {"other.bmp", 45, 9, 5},
    {"maincopyMin.bmp", 340, 30, 1}, {"autoclose.bmp", 60, 10, 6}, {"cofig.bmp", 60, 11, 5},
    {"bt1.bmp", 336, 26, 6},        {"bt2.bmp", 336, 26, 6},       {"bt3.bmp", 336, 26, 6},
    {"bt4.bmp", 336, 26, 6},        {"tip.bmp", 35, 11, 5},
};

} // namespace

TEST(SkinBuiltIn, HoldsThe29PicturesInOrderWithTheirSizesAndFrames)
{
    TSkinEngine engine;
    loadBuiltInSkin(engine);
    const TSkinGraphics& store = engine.Graphics();
    ASSERT_EQ(store.Count(), 29);
    for (int i = 0; i < 29; ++i) {
        const ShippedEntry& e = shipped[i];
        const QImage& bitmap = store.Items(i)->Bitmap();
        EXPECT_EQ(store.Items(i)->Name(), e.name);
        EXPECT_EQ(bitmap.size(), QSize(e.width, e.height)) << e.name;
        EXPECT_EQ(bitmap.width() % e.frames, 0) << e.name;
    }
    EXPECT_EQ(store.IndexOf("MAINCOPY.BMP"), 0);
    EXPECT_EQ(store.Items(store.IndexOf("dig1.bmp"))->Bitmap().width() / 12, 7);
    EXPECT_EQ(store.Items(store.IndexOf("bt3.bmp"))->Bitmap().width() / 6, 56);
}

TEST(SkinBuiltIn, FacesHaveTheirOutlines)
{
    TSkinEngine engine;
    loadBuiltInSkin(engine);
    const struct {
        const char* name;
        int rects;
        QList<int> maskedRows;
    } faces[] = {{"maincopy.bmp", 59, {}}, {"maincopyMin.bmp", 28, {0, 29}}, {"main_list.bmp", 296, {0, 297, 298, 299}}};
    const QRgb mask = skinColorToRgb(faceMask);
    for (const auto& face : faces) {
        const QImage bitmap = engine.Graphics().Items(engine.Graphics().IndexOf(face.name))->Bitmap();
        const QVector<QRect> rects = scanMaskRects(bitmap, faceMask);
        EXPECT_EQ(rects.size(), face.rects) << face.name;
        const int w = bitmap.width() - 1, h = bitmap.height() - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
            EXPECT_EQ(bitmap.pixel(corner), mask) << face.name;
        for (int row : face.maskedRows)
            for (int x = 0; x <= w; ++x)
                ASSERT_EQ(bitmap.pixel(x, row), mask) << face.name << " row " << row;
        // One run per row: every pixel between a row's ends is shape.
        for (const QRect& r : rects)
            EXPECT_GT(r.width(), bitmap.width() / 2) << face.name << " row " << r.top();
        // Drawn see-through (native Wayland), the face shows exactly its X shape.
        TRgnData shape;
        shape.SetRects(rects);
        const QRegion region = shape.CreateRegion();
        const QImage seeThrough = withMaskTransparent(bitmap, faceMask);
        for (int y = 0; y <= h; ++y)
            for (int x = 0; x <= w; ++x)
                ASSERT_EQ(qAlpha(seeThrough.pixel(x, y)) == 255, region.contains(QPoint(x, y)))
                    << face.name << " at " << x << "," << y;
    }
}

TEST(SkinBuiltIn, TransportButtonsAreRoundOnTheirMaskColour)
{
    TSkinEngine engine;
    loadBuiltInSkin(engine);
    const QRgb mask = skinColorToRgb(skintest::buttonMask);
    for (const char* name : {"play.bmp", "pause.bmp", "stop.bmp", "prv.bmp", "next.bmp", "LB.bmp"}) {
        const QImage bitmap = engine.Graphics().Items(engine.Graphics().IndexOf(name))->Bitmap();
        EXPECT_EQ(bitmap.pixel(0, 0), mask) << name;
        EXPECT_NE(bitmap.pixel(bitmap.width() / 10, bitmap.height() / 2), mask) << name;
    }
}
