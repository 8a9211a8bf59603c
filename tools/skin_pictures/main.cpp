// Draws the skin's 29 pictures and writes them as one store file, which the
// build then embeds in the program. Checks the shapes it promises before it
// writes anything.

#include "button_strips.h"
#include "faces.h"
#include "glyph_strips.h"
#include "mask_scan.h"
#include "palette.h"
#include "skin_graphics.h"
#include "toggle_strips.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <cstdio>

namespace {

struct Picture {
    const char* name;
    QImage bitmap;
};

QList<Picture> drawAll()
{
    const QColor playTint(124, 238, 134);
    return {
        {"maincopy.bmp", mainFace()},
        {"close.bmp", keyStrip({9, 9}, KeyGlyph::Close)},
        {"Min.bmp", keyStrip({9, 9}, KeyGlyph::Minimize)},
        {"newCH.bmp", lampStrip({10, 9}, LampGlyph::Repeat)},
        {"newRad.bmp", lampStrip({11, 8}, LampGlyph::Shuffle)},
        {"list_play.bmp", transportStrip({19, 20}, TransportGlyph::Play, playTint)},
        {"next.bmp", transportStrip({20, 18}, TransportGlyph::Next, palette::accent)},
        {"prv.bmp", transportStrip({20, 18}, TransportGlyph::Previous, palette::accent)},
        {"stop.bmp", transportStrip({19, 20}, TransportGlyph::Stop, palette::warn)},
        {"pause.bmp", transportStrip({19, 20}, TransportGlyph::Pause, QColor(240, 200, 90))},
        {"play.bmp", transportStrip({19, 20}, TransportGlyph::Play, playTint)},
        {"stat.bmp", statusStrip()},
        {"dig1.bmp", lcdDigitStrip("1234567890:-")},
        {"vol.bmp", thumbStrip()},
        {"LB.bmp", muteStrip({15, 16})},
        {"main_list.bmp", playlistFace()},
        {"list_stop.bmp", transportStrip({19, 20}, TransportGlyph::Stop, palette::warn)},
        {"listBtn.bmp", keyStrip({12, 11}, KeyGlyph::List)},
        {"newinfo.bmp", keyStrip({12, 11}, KeyGlyph::Info)},
        {"openM.bmp", keyStrip({12, 11}, KeyGlyph::Open)},
        {"other.bmp", keyStrip({9, 9}, KeyGlyph::SwitchMode)},
        {"maincopyMin.bmp", mainMiniFace()},
        {"autoclose.bmp", lampStrip({10, 10}, LampGlyph::Clock)},
        {"cofig.bmp", keyStrip({12, 11}, KeyGlyph::Config)},
        {"bt1.bmp", tabStrip({56, 26}, "LIST")},
        {"bt2.bmp", tabStrip({56, 26}, "TASKS")},
        {"bt3.bmp", tabStrip({56, 26}, "TIMER")},
        {"bt4.bmp", tabStrip({56, 26}, "ABOUT")},
        {"tip.bmp", keyStrip({7, 11}, KeyGlyph::Help)},
    };
}

struct FaceRule {
    const char* name;
    QSize size;
    int rects;
};

// Each face has one run of shape pixels per row, so the window's shape has
// one rectangle per unmasked row.
bool checkFaces(const QList<Picture>& pictures)
{
    const FaceRule rules[] = {
        {"maincopy.bmp", {340, 59}, 59}, {"maincopyMin.bmp", {340, 30}, 28}, {"main_list.bmp", {317, 300}, 296}};
    const TColor mask = skinColor(0, 102, 0);
    bool ok = true;
    for (const FaceRule& rule : rules) {
        for (const Picture& p : pictures) {
            if (qstrcmp(p.name, rule.name) != 0)
                continue;
            const int count = int(scanMaskRects(p.bitmap, mask).size());
            const QImage& b = p.bitmap;
            const QRgb m = skinColorToRgb(mask);
            const bool corners = b.pixel(0, 0) == m && b.pixel(b.width() - 1, 0) == m
                && b.pixel(0, b.height() - 1) == m && b.pixel(b.width() - 1, b.height() - 1) == m;
            if (b.size() != rule.size || count != rule.rects || !corners) {
                std::fprintf(stderr, "%s: %dx%d, %d rectangles, corners %s\n", p.name, b.width(), b.height(), count,
                             corners ? "masked" : "not masked");
                ok = false;
            }
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: skin_pictures STORE_FILE [PNG_DIRECTORY]\n");
        return 2;
    }
    const QList<Picture> pictures = drawAll();
    if (!checkFaces(pictures))
        return 1;

    TSkinGraphics store;
    for (const Picture& p : pictures)
        store.Add(TSkinGraphic(QString::fromLatin1(p.name), p.bitmap));
    try {
        store.SaveToFile(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (argc > 2) {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        for (const Picture& p : pictures)
            p.bitmap.save(QDir(QString::fromLocal8Bit(argv[2])).filePath(QString::fromLatin1(p.name) + ".png"));
    }
    return 0;
}
