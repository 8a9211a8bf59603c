// Pictures of the skin for a person to look at: a window's face with its
// controls in chosen states, or every frame of every picture.
//
//   skin_render window main|mini|list [--state CONTROL=STATE]... [--scale N] -o FILE.png
//   skin_render sheet [--scale N] -o FILE.png
//   skin_render all DIRECTORY        (the three windows in several states, and the sheet)
//
// States: buttons up, hot, pressed, down, disabled, disabled-down; check
// boxes unchecked, checked, grayed, disabled, disabled-checked,
// disabled-grayed; sliders a number or disabled; text displays their text.

#include "built_in_skin.h"
#include "frame_sheet.h"
#include "skin_engine.h"
#include "window_renderer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>

namespace {

struct Shot {
    const char* file;
    const char* window;
    QStringList states;
};

// The looks a person checks: each control kind in each of its frames.
const Shot shots[] = {
    {"main.png", "main", {}},
    {"mini.png", "mini", {}},
    {"list.png", "list", {}},
    {"main_playing.png", "main",
     {"Button_play=pressed", "vol=140", "filebar=420", "show_time=03:27", "view_zt=1", "Botton_CH=checked"}},
    {"main_hot.png", "main",
     {"Button_next=hot", "Botton_exit=hot", "Openfile_M=hot", "checkvol=checked", "view_zt=2", "show_time=12:34"}},
    {"main_disabled.png", "main",
     {"Button_Pev=disabled", "Button_stop=disabled-down", "Button_puase=pressed", "filebar=disabled",
      "Botton_Rad=disabled-checked", "aclose=grayed", "checkvol=grayed", "show_time=-1:-5"}},
    {"mini_hot.png", "mini", {"other=hot", "Button_stop=hot", "Botton_Rad=checked", "show_time=59:59"}},
    {"list_tabs.png", "list", {"list=unchecked", "about=checked", "ab=disabled", "Button_exit=hot"}},
    {"list_pressed.png", "list", {"Botton_Min=pressed", "ab=grayed", "about=disabled-checked"}},
};

int renderAll(TSkinEngine& engine, const QString& directory, int scale)
{
    QDir().mkpath(directory);
    for (const Shot& shot : shots) {
        const QImage picture = renderWindow(engine, QString::fromLatin1(shot.window), shot.states, scale);
        picture.save(QDir(directory).filePath(QString::fromLatin1(shot.file)));
    }
    frameSheet(engine.Graphics(), scale).save(QDir(directory).filePath("frames.png"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Renders the skin's windows and frames to PNG files.");
    parser.addHelpOption();
    parser.addPositionalArgument("command", "window, sheet or all");
    parser.addPositionalArgument("name", "main, mini or list (window); a directory (all)");
    parser.addOption({"state", "A control's state, CONTROL=STATE; may be repeated.", "state"});
    parser.addOption({"scale", "Enlargement, 1 to 8 (default 3).", "n", "3"});
    parser.addOption({{"o", "output"}, "The PNG file to write.", "file"});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const int scale = qBound(1, parser.value("scale").toInt(), 8);
    TSkinEngine engine;
    try {
        loadBuiltInSkin(engine);
        if (args.value(0) == "all" && args.size() == 2)
            return renderAll(engine, args[1], scale);
        QImage picture;
        if (args.value(0) == "window" && args.size() == 2)
            picture = renderWindow(engine, args[1], parser.values("state"), scale);
        else if (args.value(0) == "sheet")
            picture = frameSheet(engine.Graphics(), scale);
        else
            parser.showHelp(2);
        if (!parser.isSet("output") || !picture.save(parser.value("output"))) {
            std::fprintf(stderr, "skin_render: give a writable PNG file with -o\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skin_render: %s\n", e.what());
        return 1;
    }
    return 0;
}
