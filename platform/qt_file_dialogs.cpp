#include "qt_file_dialogs.h"

#include "dialog_fit.h"
#include "file_name.h"

#include <QFileDialog>

#include <algorithm>

namespace {

// Each filter is its own pattern, e.g. "*.mp3;*.wma"; the dialog shows the
// part before the parentheses only, so the entry reads as it stands.
QStringList nameFilters(const QStringList& filters)
{
    QStringList result;
    for (const QString& filter : filters) {
        QString patterns = filter;
        patterns.replace(';', ' ');
        result.append(filter + " (" + patterns + ')');
    }
    return result;
}

// Qt lists a name whose bytes are not UTF-8 with U+FFFD, which names no file,
// and its own OK then says "File not found": chosen files that are there by
// their bytes are taken.
class ByteNameFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const bool opening = acceptMode() == AcceptOpen && (fileMode() == ExistingFile || fileMode() == ExistingFiles);
        const QStringList chosen = selectedFiles();
        const auto onDisk = [](const QString& file) { return FileName::isFile(FileName::onDisk(file)); };
        if (opening && !chosen.isEmpty() && std::all_of(chosen.begin(), chosen.end(), onDisk)) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

QStringList runDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::FileMode mode,
                      QFileDialog::AcceptMode accept)
{
    ByteNameFileDialog dialog(parent, request.title);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The program's save dialogs take an existing file without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, accept == QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(nameFilters(request.filters));
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setSizeGripEnabled(true);
    fitToScreen(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The dialog lists names as Qt reads them, a byte that is not UTF-8 as U+FFFD: the chosen one is found again by its bytes.
    QStringList chosen;
    for (const QString& file : dialog.selectedFiles())
        chosen << (accept == QFileDialog::AcceptOpen ? FileName::onDisk(file) : file);
    return chosen;
}

}

QStringList QtFileDialogs::openFiles(const FileDialogRequest& request)
{
    return runDialog(parentWidget, request, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::openFile(const FileDialogRequest& request)
{
    return runDialog(parentWidget, request, QFileDialog::ExistingFile, QFileDialog::AcceptOpen).value(0);
}

QString QtFileDialogs::saveFile(const FileDialogRequest& request)
{
    return runDialog(parentWidget, request, QFileDialog::AnyFile, QFileDialog::AcceptSave).value(0);
}
