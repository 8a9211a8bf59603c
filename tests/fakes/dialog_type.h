#pragma once

#include "dialog_style.h"

#include <QStringList>
#include <QWidget>

// Names each control of a window (the window too) whose type is not the
// dialogs' own: a size in points, which the desktop's font resolution
// changes, or another family than the dialogs'.
inline QStringList controlsOutsideTheDialogType(const QWidget& window)
{
    QStringList outside;
    QList<const QWidget*> controls = window.findChildren<const QWidget*>();
    controls.prepend(&window);
    for (const QWidget* control : controls) {
        const QFont font = control->font();
        if (font.pixelSize() <= 0 || font.family() != dialogFont().family())
            outside << QStringLiteral("%1 %2: %3").arg(control->metaObject()->className(), control->objectName(),
                                                        font.toString());
    }
    return outside;
}
