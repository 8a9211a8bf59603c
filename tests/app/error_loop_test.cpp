// Runs with its own application object, the one the player uses.
#include "app_error.h"
#include "corvala_application.h"
#include "error_loop.h"
#include "fakes.h"

#include <QAction>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

FakeMessageBox messages;
ErrorLoop errors(messages);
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

TEST(ErrorLoop, GuardedSignalReportsWithoutUnwindingThroughQt)
{
    messages.shown.clear();
    QAction action;
    QObject::connect(&action, &QAction::triggered, errors.guard([](bool) { throw AppError("Cannot open x"); }));
    EXPECT_NO_THROW(action.trigger());
    EXPECT_TRUE(messages.shown.isEmpty());   // shown from the event loop
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, QStringList({"Cannot open x"}));
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    CorvalaApplication app(argc, argv, errors);
    application = &app;
    return RUN_ALL_TESTS();
}
