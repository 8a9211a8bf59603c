#pragma once

#include "create_playlist.h"

#include <QDialog>

class ErrorLoop;
class QListWidget;
class QPushButton;

struct Form6Parts {
    FileDialogs& dialogs;
    const PlaylistFiles& files;
    PlaylistFieldTarget& target;
    ErrorLoop& errors;
};

// "Create Playlist": builds a playlist file for a scheduled task. A fresh
// instance for each opening, so the list starts empty.
class TForm6 : public QDialog {
    Q_OBJECT

public:
    explicit TForm6(Form6Parts parts, QWidget* parent = nullptr);

    const CreatePlaylist& list() const { return playlist; }

    void Button_loadClick();
    void Button_addClick();
    void Button_removeClick();
    void Button_clearClick();
    void Button_saveClick();

    QListWidget* ListBox1;
    QPushButton* Button_load;
    QPushButton* Button_add;
    QPushButton* Button_remove;
    QPushButton* Button_clear;
    QPushButton* Button_save;

protected:
    // The list takes the room a resize gives or takes; the buttons stay below it.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The list shows the entries after every command, also one that failed
    // half way (Load empties it before the file is read).
    template <typename Command>
    void showAfter(Command command);
    void showEntries();

    ErrorLoop& errors;
    CreatePlaylist playlist;
};
