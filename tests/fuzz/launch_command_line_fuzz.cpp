// The launch command line: any text either gives five numbers and a playlist
// or the documented error for its first number that does not convert. The
// playlist is the text after the fifth "*" exactly as it stands (no expansion
// of any kind), and the numbers read the same when written back.

#include "fuzz_support.h"

#include "launch_command_line.h"

#include <QRegularExpression>

namespace {

bool plainInteger(const QString& field)
{
    static const QRegularExpression decimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    return decimal.match(field).hasMatch();
}

bool converts(const QString& field)
{
    bool ok = false;
    field.toInt(&ok);
    return ok && plainInteger(field);
}

QString rebuilt(const LaunchParameters& launch)
{
    QString text;
    for (int value : {launch.minutes, launch.action, launch.notice, launch.volume, launch.fade})
        text += QString::number(value) + QLatin1Char('*');
    return text + launch.playlist;
}

void checkAccepted(const QString& argument, const LaunchParameters& launch)
{
    const QStringList fields = argument.split(QLatin1Char('*'));
    fuzz::require(fields.size() > 5, "five numbers each end at a star");
    const int values[] = {launch.minutes, launch.action, launch.notice, launch.volume, launch.fade};
    for (int i = 0; i < 5; ++i) {
        fuzz::require(converts(fields.at(i)), "only plain decimal numbers are taken", fields.at(i));
        fuzz::require(fields.at(i).toInt() == values[i], "each number is its field's value");
    }
    fuzz::require(launch.playlist == fields.mid(5).join(QLatin1Char('*')), "the playlist is the rest as it stands");
    LaunchParameters again;
    fuzz::require(fuzz::readsOrRefuses([&] { again = parseLaunchCommandLine(rebuilt(launch)); }, {}),
                  "what was read is read again");
    fuzz::require(again.minutes == launch.minutes && again.action == launch.action && again.notice == launch.notice
                      && again.volume == launch.volume && again.fade == launch.fade && again.playlist == launch.playlist,
                  "the parameters read the same when written back");
}

void checkRefused(const QString& argument, const AppError& error)
{
    // The first of the five fields that is not a number, empty when the stars run out.
    const QStringList fields = argument.split(QLatin1Char('*'));
    QString bad;
    for (int i = 0; i < 5; ++i) {
        const QString field = i < fields.size() - 1 ? fields.at(i) : QString();
        if (!converts(field)) {
            bad = field;
            break;
        }
    }
    fuzz::require(error.message() == QStringLiteral("'%1' is not a valid integer value").arg(bad),
                  "the error names the first field that is not a number", error.message());
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString argument = QString::fromUtf8(fuzz::bytes(data, size));
    try {
        checkAccepted(argument, parseLaunchCommandLine(argument));
    } catch (const AppError& error) {
        checkRefused(argument, error);
    }
    return 0;
}
