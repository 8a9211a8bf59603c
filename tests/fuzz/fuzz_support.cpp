#include <QString>

#include <cstdio>
#include <cstdlib>

// Qt's warnings about the inputs (a file name with a zero byte, say) would
// flood the run's output; a fatal message still ends it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            std::abort();
        }
    });
    return 0;
}
