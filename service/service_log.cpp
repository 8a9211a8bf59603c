#include "service_log.h"

#include <cstdio>

ServiceLog standardErrorLog()
{
    return [](const QString& line) {
        std::fprintf(stderr, "corvala-service: %s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    };
}
