#pragma once

#include <QStringList>
#include <QtGlobal>

// What the code under test writes to the standard error while this lives.
class CapturedWarnings {
public:
    CapturedWarnings()
    {
        lines.clear();
        previous = qInstallMessageHandler(&CapturedWarnings::take);
    }
    ~CapturedWarnings() { qInstallMessageHandler(previous); }
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    static inline QStringList lines;

private:
    static void take(QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; }
    QtMessageHandler previous;
};
