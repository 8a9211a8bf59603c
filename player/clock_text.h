#pragma once

#include <QString>
#include <QtGlobal>

// "mm:ss" of a time in milliseconds; minutes wrap at 60, hours are not shown.
QString clockText(qint64 ms);
