#include "case_name.h"
#include "output_recovery.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Output = OutputRecovery::Output;

// What happens at a time in ms: a report of the output, or the timer's tick.
enum class Event { Real, Lost, NotPlaying, Tick };

struct RecoveryCase {
    const char* what;
    std::vector<std::pair<Event, qint64>> steps;
    // Per step: what the report changed ("lost", "back", "-") or whether the
    // tick reloads ("reload", "-"), then when the next reload is due ("none").
    const char* expected;
};

QString outcome(OutputRecovery& recovery, Event event, qint64 at)
{
    QString word = QStringLiteral("-");
    if (event == Event::Tick) {
        if (recovery.takeReload(at))
            word = QStringLiteral("reload");
    } else {
        const Output output = event == Event::Real ? Output::Real : event == Event::Lost ? Output::Lost : Output::NotPlaying;
        switch (recovery.report(output, at)) {
        case OutputRecovery::Change::Lost:
            word = QStringLiteral("lost");
            break;
        case OutputRecovery::Change::Back:
            word = QStringLiteral("back");
            break;
        case OutputRecovery::Change::None:
            break;
        }
    }
    const std::optional<qint64> due = recovery.reloadDueAt();
    return word + QLatin1Char(' ') + (due ? QString::number(*due) : QStringLiteral("none"));
}

class OutputRecoverySteps : public testing::TestWithParam<RecoveryCase> {};

TEST_P(OutputRecoverySteps, ReloadsWhenDueAndTellsTheLossAndTheReturnOnce)
{
    OutputRecovery recovery;
    QStringList outcomes;
    for (const auto& [event, at] : GetParam().steps)
        outcomes << outcome(recovery, event, at);
    EXPECT_EQ(outcomes.join(QStringLiteral(", ")).toStdString(), GetParam().expected);
}

constexpr Event real = Event::Real;
constexpr Event lost = Event::Lost;
constexpr Event halted = Event::NotPlaying;
constexpr Event tick = Event::Tick;

INSTANTIATE_TEST_SUITE_P(Cases, OutputRecoverySteps, testing::Values(
    RecoveryCase{"a real output from the start needs nothing", {{real, 0}, {tick, 5000}}, "- none, - none"},
    RecoveryCase{"a loss reloads after 250 ms, then waits twice as long each time up to 2 s",
                 {{lost, 1000}, {tick, 1250}, {tick, 1750}, {tick, 2750}, {tick, 4750}, {tick, 6750}, {tick, 8750}},
                 "lost 1250, reload 1750, reload 2750, reload 4750, reload 6750, reload 8750, reload 10750"},
    RecoveryCase{"a tick before the due time reloads nothing", {{lost, 0}, {tick, 249}, {tick, 250}},
                 "lost 250, - 250, reload 750"},
    RecoveryCase{"a late tick counts the next wait from itself", {{lost, 0}, {tick, 1000}}, "lost 250, reload 1500"},
    RecoveryCase{"a reload that finds no output yet keeps the schedule, then one finds it",
                 {{lost, 0}, {tick, 250}, {lost, 260}, {tick, 750}, {real, 760}, {tick, 5000}},
                 "lost 250, reload 750, - 750, reload 1750, back none, - none"},
    RecoveryCase{"a loss while nothing plays waits for the playing",
                 {{halted, 0}, {tick, 1000}, {lost, 2000}, {tick, 2250}}, "- none, - none, lost 2250, reload 2750"},
    RecoveryCase{"halted while lost: no reloads, and playing again starts from the first wait",
                 {{lost, 0}, {tick, 250}, {tick, 750}, {halted, 800}, {tick, 1750}, {lost, 3000}, {tick, 3250}},
                 "lost 250, reload 750, reload 1750, - none, - none, - 3250, reload 3750"},
    RecoveryCase{"halted while lost, then a real output: the return is told",
                 {{lost, 0}, {halted, 100}, {real, 200}}, "lost 250, - none, back none"},
    RecoveryCase{"a second loss after the return starts again from 250 ms",
                 {{lost, 0}, {tick, 250}, {tick, 750}, {tick, 1750}, {real, 1800}, {lost, 9000}, {tick, 9250}},
                 "lost 250, reload 750, reload 1750, reload 3750, back none, lost 9250, reload 9750"}),
    [](const auto& info) { return caseName(info.param.what); });

}
