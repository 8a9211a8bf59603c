#include "check_queue.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr uint alice = 1000;
constexpr uint bob = 1001;
constexpr uint nobody = 65534;

// A small queue whose checks note their names when they start.
class CheckQueueTest : public testing::Test {
protected:
    CheckQueue queue{{.total = 4, .perUid = 2, .waitingPerSender = 3}};
    QStringList started;

    bool add(const QString& sender, uint uid, const QString& name)
    {
        return queue.add(sender, uid, [this, name] { started << name; });
    }
    // `calls` calls from each of `senders` callers ":<prefix>.<caller>" of `uid`, named "<prefix>.<caller>/<call>".
    void flood(uint uid, const QString& prefix, int senders, int calls)
    {
        for (int call = 0; call < calls; ++call)
            for (int sender = 0; sender < senders; ++sender)
                add(QStringLiteral(":%1.%2").arg(prefix).arg(sender), uid, QStringLiteral("%1.%2/%3").arg(prefix).arg(sender).arg(call));
    }
};

TEST_F(CheckQueueTest, ACallersCallsAreCheckedOneAtATimeInTheirOrderAndOneTooManyIsRefused)
{
    EXPECT_TRUE(add(":1.5", alice, "first"));
    for (const char* name : {"second", "third", "fourth"})
        EXPECT_TRUE(add(":1.5", alice, name));
    EXPECT_TRUE(queue.isFull(":1.5"));
    EXPECT_FALSE(add(":1.5", alice, "fifth"));
    EXPECT_EQ(started, QStringList{"first"});
    EXPECT_EQ(queue.uidOf(":1.5"), alice);

    for (int i = 0; i < 3; ++i)
        queue.finished(":1.5");
    EXPECT_EQ(started, (QStringList{"first", "second", "third", "fourth"}));
    queue.finished(":1.5");
    EXPECT_EQ(queue.inFlight(), 0);
    EXPECT_EQ(queue.waiting(), 0);
    EXPECT_EQ(queue.uidOf(":1.5"), std::nullopt) << "a caller with nothing left is forgotten";
}

TEST_F(CheckQueueTest, AFloodOfOneUserKeepsToItsShareAndAnotherUsersCallStartsAtOnce)
{
    flood(nobody, "n", 10, 3);
    EXPECT_EQ(queue.inFlight(), 2);
    EXPECT_EQ(queue.waiting(), 28);
    ASSERT_TRUE(add(":1.5", alice, "alice"));
    EXPECT_EQ(started.last(), "alice");
    EXPECT_EQ(queue.inFlight(), 3);
}

TEST_F(CheckQueueTest, AFreedPlaceGoesToTheUserWithTheFewestChecksInFlight)
{
    // Two flooding users hold every place.
    flood(nobody, "n", 5, 3);
    flood(nobody + 1, "m", 5, 3);
    ASSERT_EQ(queue.inFlight(), 4);
    add(":1.5", alice, "alice");
    add(":1.6", bob, "bob");
    ASSERT_EQ(started.size(), 4);

    queue.finished(":n.0");
    queue.finished(":m.0");
    EXPECT_EQ(started.mid(4), (QStringList{"alice", "bob"}));
    // Then the floods' callers in turn, each of a user's callers before any gets a second check.
    queue.finished(":n.1");
    queue.finished(":1.5");
    queue.finished(":1.6");
    queue.finished(":m.1");
    EXPECT_EQ(started.mid(6), (QStringList{"n.2/0", "m.2/0", "n.3/0", "m.3/0"}));
    EXPECT_EQ(queue.inFlight(), 4);
}

TEST_F(CheckQueueTest, NoMoreThanTheBoundsAreInFlightWhateverTheOrderOfAnswers)
{
    flood(nobody, "n", 6, 3);
    flood(alice, "a", 2, 2);
    flood(bob, "b", 1, 3);
    int finishedChecks = 0;
    while (queue.inFlight() > 0) {
        ASSERT_LE(queue.inFlight(), 4);
        ASSERT_LT(finishedChecks, started.size());
        // The oldest check still in flight answers.
        const QString name = started.at(finishedChecks++);
        queue.finished(QLatin1Char(':') + name.section('/', 0, 0));
    }
    EXPECT_EQ(started.size(), 6 * 3 + 2 * 2 + 3);
    EXPECT_EQ(queue.waiting(), 0);
}

}
