#pragma once

#include <QApplication>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <utility>

// A window as drawn with the desktop's style set to each of Qt's own, as
// QT_STYLE_OVERRIDE or a desktop would set it, before the program's start
// (`programStart`) runs: named pictures, the first one drawn over the style
// the tests started with. That style and its palette are set again at the end.
inline QList<std::pair<QString, QImage>> picturesUnderDesktopStyles(const std::function<void()>& programStart,
                                                                   const std::function<QImage()>& draw)
{
    const QString before = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    QList<std::pair<QString, QImage>> pictures;
    for (const QString& name : {before, QStringLiteral("Windows"), QStringLiteral("Fusion")}) {
        QApplication::setStyle(QStyleFactory::create(name));
        programStart();
        pictures.append({name, draw()});
    }
    QApplication::setStyle(QStyleFactory::create(before));
    QApplication::setPalette(palette);
    return pictures;
}
