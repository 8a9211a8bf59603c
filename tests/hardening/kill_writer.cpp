// The kill test's writer: rewrites default.m3u, auto.ini and autoplay.dat in
// the folder given with the two contents in turn until it is killed, telling
// "ready" when it starts and "written" after each round. With
// --plain it writes default.m3u in place instead, in two halves, as a write
// that a kill can tear.

#include "kill_contents.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

[[noreturn]] void writePlainForever(const QString& dir)
{
    for (bool second = false;; second = !second) {
        QByteArray bytes;
        for (const QString& line : KillContents::playlist(second))
            bytes += line.toUtf8() + "\r\n";
        QFile file(QDir(dir).filePath(QStringLiteral("default.m3u")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            _exit(2);
        file.write(bytes.left(bytes.size() / 2));
        file.flush();
        usleep(2000);
        file.write(bytes.mid(bytes.size() / 2));
    }
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return 2;
    const QString dir = arguments.at(1);
    std::puts("ready");
    std::fflush(stdout);
    if (arguments.contains(QStringLiteral("--plain")))
        writePlainForever(dir);
    KillContents::Writer writer(dir);
    for (bool second = true;; second = !second) {
        writer.write(second);
        std::puts("written");
        std::fflush(stdout);
    }
}
