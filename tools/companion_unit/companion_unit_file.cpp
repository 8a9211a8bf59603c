// Writes the companion's user unit for the executable it names, as the
// package ships it: the same text that "corvala-service -install" writes.
// Usage: companion_unit_file EXECUTABLE_PATH OUTPUT_FILE
#include "companion_unit.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: companion_unit_file EXECUTABLE_PATH OUTPUT_FILE\n", stderr);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(CompanionUnit::unitText(QString::fromLocal8Bit(argv[1])).toUtf8()) < 0) {
        std::fprintf(stderr, "companion_unit_file: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
