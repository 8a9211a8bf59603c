#pragma once

#include <QString>

// The program's own web page and feedback address, offered by the main
// window's menu and the playlist window's about page.
namespace ProductLinks {
inline const QString homepage = QStringLiteral("https://corvala.example.org/");
inline const QString feedbackAddress = QStringLiteral("feedback@corvala.example.org");
}
