#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

// Whether a top-level window can be seen: shown, exposed (not minimised) and,
// on X11, not wholly covered by other windows, as the server's visibility
// events tell. What nobody sees need not move.
class WindowVisibility : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit WindowVisibility(QWidget& window);
    ~WindowVisibility() override;

    bool seen() const { return lastSeen; }
    // Wholly covered by other windows; the X server's word, or a test's.
    void setCovered(bool on);

signals:
    void seenChanged(bool seen);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void watchServer();
    void update();

    QWidget& window;
    bool covered = false;
    bool lastSeen = false;
    quint32 serverWindow = 0;   // the X window whose visibility events are selected
};
