#pragma once

// Test doubles of what the auto-close page drives besides the platform.

#include "auto_close_indicator.h"
#include "auto_close_page.h"

#include <QStringList>
#include <functional>

class FakeIndicator : public AutoCloseIndicator {
public:
    bool on = false;
    bool indicatorOn() const override { return on; }
    void setIndicatorOn(bool value) override { on = value; }
};

// Records each opening as "<action name> <notice>", with what `seen` tells of that moment.
class RecordingShutdownDialog : public ShutdownDialogOpener {
public:
    QStringList opened;
    std::function<QString()> seen;
    void openShutdownDialog(const QString& actionName, int noticeSeconds) override
    {
        opened << QStringLiteral("%1 %2").arg(actionName).arg(noticeSeconds) + (seen ? " | " + seen() : QString());
    }
};
