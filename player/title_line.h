#pragma once

#include <QPixmap>
#include <QWidget>

// The black title panel `messages_window` with its text `message_word`, which
// scrolls through it. The text is drawn once into a picture when it changes,
// so a scroll step only copies that picture.
class TitleLine : public QWidget {
public:
    explicit TitleLine(QWidget* parent);

    const QString& text() const { return wordText; }
    void setText(const QString& text);

    // The text's left edge within the panel, and its width.
    int wordLeft() const { return left; }
    int wordWidth() const { return wordSize.width(); }
    void setWordLeft(int x);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect wordRect() const;

    QString wordText;
    QPixmap picture;
    QSize wordSize;
    int left = 0;
};
