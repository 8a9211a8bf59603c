#pragma once

#include <QString>
#include <stdexcept>

// An error raised inside a command or a timer tick; the event loop shows its
// message in a message box and goes on.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    const QString& message() const { return text; }

private:
    QString text;
};
