#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

class X11Scroll;

// The black title panel `messages_window` with its text `message_word`, which
// scrolls through it. The text is drawn into a picture when it is first needed
// after a change; on X11 a one-pixel scroll step moves the panel's pixels on the
// server and sends one new column, so the line scrolls without repaints.
class TitleLine : public QWidget {
public:
    explicit TitleLine(QWidget* parent);
    ~TitleLine() override;

    const QString& text() const { return wordText; }
    void setText(const QString& text);

    // The text's left edge within the panel, and its width.
    int wordLeft() const { return left; }
    int wordWidth() const { return rendered().width(); }
    void setWordLeft(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QImage& rendered() const;
    QRect wordRect() const;
    bool stepOnServer();
    void fillColumn(QImage& strip, int x) const;

    QString wordText;
    mutable std::optional<QImage> picture;
    int left = 0;
    int stepsSincePaint = 0;
    std::unique_ptr<X11Scroll> server;
    WId serverWindow = 0;
    QImage column;   // the one new column of a step, kept between steps
};
