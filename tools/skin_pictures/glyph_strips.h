#pragma once

#include <QImage>
#include <QString>

// Cells of 7 x 13 for the LCD: seven-segment characters of layout, each on
// the LCD's background.
QImage lcdDigitStrip(const QString& layout);
// Play, pause and stop marks for the status digits "1", "2", "3".
QImage statusStrip();
// The slider thumb: enabled and disabled, 10 x 6 each.
QImage thumbStrip();
