#pragma once

#include <QString>
#include <QStringList>

struct FileDialogRequest {
    QString title;
    QStringList filters;      // each entry is shown as it is and used as its pattern
    QString defaultSuffix;    // for saving
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen files in the dialog's order; empty when cancelled.
    virtual QStringList openFiles(const FileDialogRequest& request) = 0;
    // The chosen file; empty when cancelled.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QString saveFile(const FileDialogRequest& request) = 0;
};
