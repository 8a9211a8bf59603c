#include "dialog_style.h"
#include "error_loop.h"
#include "fakes.h"
#include "media_files.h"
#include "playlist_files.h"
#include "t_form6.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RecordingField : public PlaylistFieldTarget {
public:
    QStringList paths;
    void setPlaylistPath(const QString& path) override { paths << path; }
};

class CreatePlaylistDialogTest : public testing::Test {
protected:
    QTemporaryDir dir;
    PlaylistFiles files{dir.path()};
    FakeFileDialogs dialogs;
    RecordingField field;
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    TForm6 form{{dialogs, files, field, errors}};

    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QString media(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        MediaFiles::writeBytes(path, "audio");
        return path;
    }
    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();   // a reported error comes up from the event loop
    }
    QStringList shown() const
    {
        QStringList texts;
        for (int row = 0; row < form.ListBox1->count(); ++row)
            texts << form.ListBox1->item(row)->text();
        return texts;
    }
    void select(int row, Qt::KeyboardModifiers modifiers)
    {
        const QRect place = form.ListBox1->visualItemRect(form.ListBox1->item(row));
        QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, modifiers, place.center());
    }
    void addMedia(const QStringList& paths)
    {
        dialogs.chosenFiles = paths;
        click(form.Button_add);
    }
};

TEST_F(CreatePlaylistDialogTest, HasItsCaptionPlacesAndStyle)
{
    EXPECT_EQ(form.windowTitle(), "Create Playlist");
    EXPECT_EQ(form.size(), QSize(388, 387));
    EXPECT_EQ(form.minimumSize(), QSize(130, 50));
    EXPECT_EQ(form.ListBox1->geometry(), QRect(9, 32, 366, 305));
    EXPECT_EQ(form.ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {form.Button_load, "Load"}, {form.Button_add, "Add"}, {form.Button_remove, "Remove"},
        {form.Button_clear, "Clear"}, {form.Button_save, "Save"}};
    int x = 8;
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->geometry(), QRect(x, 352, 67, 25)) << caption;
        x += 75;
    }
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(form.styleSheet().startsWith(dialogStyleSheet()));
    EXPECT_EQ(form.palette().color(QPalette::Highlight), QColor(40, 140, 60));
    EXPECT_EQ(form.ListBox1->palette().color(QPalette::Base), QColor(229, 244, 255));
    EXPECT_EQ(form.ListBox1->palette().color(QPalette::Text), QColor("purple"));
}

// A resize gives its room to the list; the buttons stay in their row under it.
TEST_F(CreatePlaylistDialogTest, AResizeMovesTheButtonsAndSizesTheList)
{
    const std::pair<QSize, QRect> sizes[] = {
        {{500, 450}, {9, 32, 478, 368}}, {{388, 387}, {9, 32, 366, 305}}, {{200, 150}, {9, 32, 178, 68}}};
    for (const auto& [size, list] : sizes) {
        form.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.ListBox1->geometry(), list) << size.width() << "x" << size.height();
        int x = 8;
        for (QPushButton* button : {form.Button_load, form.Button_add, form.Button_remove, form.Button_clear,
                                    form.Button_save}) {
            EXPECT_EQ(button->geometry(), QRect(x, size.height() - 35, 67, 25)) << button->text().toStdString();
            x += 75;
        }
    }
}

// Enter is Save wherever the focus is but on another button, which Enter presses.
TEST_F(CreatePlaylistDialogTest, EnterPressesSaveOrTheFocusedButton)
{
    EXPECT_TRUE(form.Button_save->isDefault());
    dialogs.chosenFiles = {"/m/a.mp3"};
    form.Button_add->setFocus();
    QTest::keyClick(form.Button_add, Qt::Key_Return);
    EXPECT_EQ(form.ListBox1->count(), 1);
    EXPECT_TRUE(form.isVisible());
    const QString chosen = dir.filePath("by enter.m3u");
    dialogs.chosenFile = chosen;
    form.ListBox1->setFocus();
    QTest::keyClick(form.ListBox1, Qt::Key_Return);
    EXPECT_EQ(MediaFiles::readBytes(chosen), "/m/a.mp3\r\n");
    EXPECT_FALSE(form.isVisible());
}

// The picture as the user sees it, with entries and a selection. With
// CORVALA_PICTURE_DIR set it is also written there as create-playlist.png.
TEST_F(CreatePlaylistDialogTest, DrawsTheListOnItsGroundAndTheButtonsLight)
{
    addMedia({"/home/user/Music/Morning Tone.mp3", "/home/user/Music/Evening Bells.wav",
              "/home/user/Music/Rain on the Roof.wma"});
    select(1, Qt::NoModifier);
    const QImage picture = form.grab().toImage();
    if (const QString out = qEnvironmentVariable("CORVALA_PICTURE_DIR"); !out.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(out).filePath("create-playlist.png")));
    }

    const QPoint listGround = form.ListBox1->geometry().bottomRight() - QPoint(20, 20);
    EXPECT_EQ(picture.pixelColor(listGround), QColor(229, 244, 255));
    const QColor buttonFace = picture.pixelColor(form.Button_clear->geometry().center() + QPoint(0, 8));
    EXPECT_GT(buttonFace.lightness(), 200);
    const QRect selected = form.ListBox1->visualItemRect(form.ListBox1->item(1))
                               .translated(form.ListBox1->geometry().topLeft() + form.ListBox1->viewport()->pos());
    EXPECT_EQ(picture.pixelColor(selected.topRight() - QPoint(4, -2)).green(), 0x8c);
}

struct LoadCase {
    const char* name;
    QByteArray (*playlist)(const QDir& dir);   // the file's bytes
    QStringList kept;                          // names in dir
};

class LoadedPlaylist : public CreatePlaylistDialogTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadedPlaylist, ListsOnlyTheExistingFiles)
{
    for (const char* name : {"a.mp3", "b.wma", "c.wav"})
        media(name);
    QDir().mkdir(dir.filePath("folder.mp3"));
    const QString chosen = dir.filePath("list.m3u");
    MediaFiles::writeBytes(chosen, GetParam().playlist(QDir(dir.path())));
    addMedia({"/before/x.mp3"});   // Load replaces what was there
    dialogs.chosenFile = chosen;
    click(form.Button_load);

    QStringList expected;
    for (const QString& name : GetParam().kept)
        expected << dir.filePath(name);
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(form.list().entries(), expected);
    EXPECT_EQ(dialogs.requests.last().filters, QStringList({"*.m3u", "*.*"}));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(files.defaultPlaylistPath()));
}

QByteArray in(const QDir& dir, const char* name) { return dir.filePath(QString::fromLatin1(name)).toUtf8(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadedPlaylist,
    testing::Values(
        LoadCase{"CommentMissingAndBlank",
                 [](const QDir& d) {
                     return "#EXTM3U\r\n" + in(d, "a.mp3") + "\r\n" + in(d, "gone.mp3") + "\r\n\r\n" + in(d, "c.wav") +
                            "\r\n" + in(d, "b.wma") + "\r\n";
                 },
                 {"a.mp3", "c.wav", "b.wma"}},
        LoadCase{"RelativeFromThePlaylistsFolderAndLfEnds",
                 [](const QDir& d) { return "b.wma\n" + in(d, "folder.mp3") + "\n a.mp3\nc.wav"; }, {"b.wma", "c.wav"}},
        // A CR alone ends no line: the file is one line, which names no file.
        LoadCase{"CrOnlyLineEnds", [](const QDir& d) { return in(d, "a.mp3") + "\r" + in(d, "b.wma") + "\r"; }, {}},
        LoadCase{"EmptyFile", [](const QDir&) { return QByteArray(); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatePlaylistDialogTest, LoadOfAMissingFileEmptiesTheListAndReportsIt)
{
    addMedia({"/before/x.mp3"});
    dialogs.chosenFile = dir.filePath("missing.m3u");
    click(form.Button_load);
    EXPECT_TRUE(shown().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith("Cannot open file \"" + dir.filePath("missing.m3u") + "\". "))
        << messages.shown[0].toStdString();

    // A cancelled Load leaves the list as it is.
    addMedia({"/before/y.mp3"});
    dialogs.chosenFile.clear();
    click(form.Button_load);
    EXPECT_EQ(shown(), QStringList({"/before/y.mp3"}));
}

TEST_F(CreatePlaylistDialogTest, AddAppendsRemoveTakesTheSelectionClearEmpties)
{
    addMedia({"/m/1.mp3", "/m/2.mp3"});
    addMedia({"/m/3.mp3", "/m/2.mp3", "/m/4.mp3"});   // no checks for existence or duplicates
    EXPECT_EQ(shown(), QStringList({"/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/2.mp3", "/m/4.mp3"}));
    const FileDialogRequest& request = dialogs.requests.last();
    EXPECT_EQ(request.title, "Add file(s)");
    EXPECT_EQ(request.filters, QStringList({"*.mp3;*.wma", "*.avi", "*.wav", "*.*"}));

    click(form.Button_remove);   // nothing selected
    EXPECT_EQ(shown().size(), 5);

    select(1, Qt::NoModifier);
    select(3, Qt::ControlModifier);
    select(4, Qt::ControlModifier);
    click(form.Button_remove);
    EXPECT_EQ(shown(), QStringList({"/m/1.mp3", "/m/3.mp3"}));

    select(0, Qt::NoModifier);
    select(1, Qt::ShiftModifier);
    click(form.Button_remove);
    EXPECT_TRUE(shown().isEmpty());

    // A name with a line break cannot be kept in a playlist file; the others join.
    addMedia({"/m/5.mp3", "/m/bad\nname.mp3", "/m/6.mp3"});
    EXPECT_EQ(shown(), QStringList({"/m/5.mp3", "/m/6.mp3"}));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith("A file name with a line break cannot be kept in a playlist"));

    click(form.Button_clear);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(field.paths.isEmpty());
}

TEST_F(CreatePlaylistDialogTest, SaveWritesTheListHandsThePathOverAndCloses)
{
    struct Row {
        const char* name;
        QStringList entries;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"two entries", {"/m/a.mp3", "/m/\xc3\xa9t\xc3\xa9.mp3"}, "/m/a.mp3\r\n/m/\xc3\xa9t\xc3\xa9.mp3\r\n"},
        {"empty list", {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingField target;
        TForm6 dialog{{dialogs, files, target, errors}};
        dialog.show();
        dialogs.chosenFiles = row.entries;
        QTest::mouseClick(dialog.Button_add, Qt::LeftButton);
        const QString chosen = dir.filePath(QStringLiteral("saved %1.m3u").arg(row.name));
        MediaFiles::writeBytes(chosen, "an older playlist\r\n");   // replaced without a question
        dialogs.chosenFile = chosen;
        QTest::mouseClick(dialog.Button_save, Qt::LeftButton);
        EXPECT_EQ(MediaFiles::readBytes(chosen), row.bytes);
        EXPECT_EQ(target.paths, QStringList({chosen}));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const FileDialogRequest& request = dialogs.requests.last();
        EXPECT_EQ(request.title, "Save as ...");
        EXPECT_EQ(request.filters, QStringList({"*.m3u", "*.*"}));
        EXPECT_EQ(request.defaultSuffix, "mp3.txt");
    }
    EXPECT_FALSE(QFile::exists(files.defaultPlaylistPath()));
}

TEST_F(CreatePlaylistDialogTest, CancelledOrFailedSaveChangesNothingAndStaysOpen)
{
    addMedia({"/m/a.mp3"});
    const QString unwritable = dir.filePath("no such folder/list.m3u");
    for (const QString& chosen : {QString(), unwritable}) {
        SCOPED_TRACE(chosen.toStdString());
        dialogs.chosenFile = chosen;
        click(form.Button_save);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(field.paths.isEmpty());
        EXPECT_TRUE(messages.shown.isEmpty());   // a failed save is ignored
        EXPECT_EQ(shown(), QStringList({"/m/a.mp3"}));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no such folder")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

}
