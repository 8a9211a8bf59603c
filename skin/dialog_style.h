#pragma once

#include <QString>

class QWidget;

// The one light style of the program's dialogs and pages: push buttons, edits,
// spin boxes, radio and check buttons, sliders, drop-down lists, date and time
// pickers, list widgets and group frames, with the greens of the skinned face.
QString dialogStyleSheet();

// Gives the window and all its controls that style.
void applyDialogStyle(QWidget& window);
