#include "qt_file_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

// The open dialog's filter entries read as the program gives them, with no
// pattern list after them, and the first one is chosen.
TEST(QtFileDialogsTest, FilterEntriesReadAsGiven)
{
    QStringList shown;
    QString chosen;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (const auto* types = dialog->findChild<QComboBox*>("fileTypeCombo")) {
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
            chosen = types->currentText();
        }
        dialog->reject();
    });
    look.start();
    FileDialogRequest request;
    request.title = QStringLiteral("Open file(s)");
    request.filters = {QStringLiteral("*.mp3;*.wma"), QStringLiteral("*.avi"), QStringLiteral("*.wav"),
                       QStringLiteral("*.*")};
    QtFileDialogs dialogs;
    EXPECT_TRUE(dialogs.openFiles(request).isEmpty());
    EXPECT_EQ(shown, request.filters);
    EXPECT_EQ(chosen, "*.mp3;*.wma");
}
