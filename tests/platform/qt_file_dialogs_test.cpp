// The real Qt file dialog over files whose names are not UTF-8: Qt lists
// them with U+FFFD, and the chosen one comes back as the file's own bytes.
// (A folder whose name is not UTF-8 cannot be entered in Qt's dialog.)

#include "file_name.h"
#include "qt_file_dialogs.h"
#include "test_files.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void makeByBytes(const QByteArray& path)
{
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    ASSERT_TRUE(::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
}

// Types `name` into the dialog's file name box once it is up in the name's
// folder, as Qt's listing shows it, and presses OK.
void chooseOnceShown(const QString& name)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(typed);
        dialog->setDirectory(name.section(QLatin1Char('/'), 0, -2));
        typed->setText(name.section(QLatin1Char('/'), -1));
        poll->deleteLater();
        QMetaObject::invokeMethod(dialog, "accept");   // as its OK button
        // A "File not found" box would keep this dialog open: both are closed then.
        QTimer::singleShot(500, [chosen = QPointer<QFileDialog>(dialog)] {
            while (chosen && QApplication::activeModalWidget() && QApplication::activeModalWidget() != chosen)
                QApplication::activeModalWidget()->close();
            if (chosen)
                chosen->reject();
        });
    });
    poll->start(10);
}

TEST(QtFileDialogsTest, AFileWhoseNameIsNotUtf8IsChosenByItsBytes)
{
    ByteNamesTemporaryDir dir;
    const QByteArray top = QFile::encodeName(dir.path());
    // A dialog of its own for each, in a folder of its own.
    const QByteArray cases[] = {top + "/one/caf\xe9.mp3", top + "/two/bad-\xff\xfe-name.mp3"};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        makeByBytes(bytes);
        QtFileDialogs dialogs;
        // As Qt's own listing shows the name.
        chooseOnceShown(QFile::decodeName(bytes));
        const QStringList chosen = dialogs.openFiles({QStringLiteral("Add file(s)"), {QStringLiteral("*.*")}, {}});
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(FileName::toBytes(chosen.first()), bytes);
    }
}

}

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
