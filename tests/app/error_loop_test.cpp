// Runs with its own application object, the one the player uses.
#include "app_error.h"
#include "corvala_application.h"
#include "fakes.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

FakeMessageBox messages;
CorvalaApplication* application = nullptr;

TEST(ErrorLoop, ErrorInATimerTickIsShownAndTheLoopGoesOn)
{
    messages.shown.clear();
    int ticksAfter = 0;
    QTimer failing;
    failing.setSingleShot(true);
    QObject::connect(&failing, &QTimer::timeout, [] { throw AppError("No MCI device open"); });
    QTimer::singleShot(0, &failing, qOverload<>(&QTimer::start));
    QTimer::singleShot(20, [&] { ++ticksAfter; });
    QTimer::singleShot(40, [] { QCoreApplication::quit(); });
    application->exec();
    EXPECT_EQ(messages.shown, QStringList({"No MCI device open"}));
    EXPECT_EQ(ticksAfter, 1);
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    CorvalaApplication app(argc, argv, messages);
    application = &app;
    return RUN_ALL_TESTS();
}
