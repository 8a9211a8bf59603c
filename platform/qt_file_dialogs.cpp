#include "qt_file_dialogs.h"

#include "dialog_fit.h"

#include <QFileDialog>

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

QStringList runDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::FileMode mode,
                      QFileDialog::AcceptMode accept)
{
    QFileDialog dialog(parent, request.title);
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
    return dialog.selectedFiles();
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
