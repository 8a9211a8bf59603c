#include "private_bus.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The tests' own bus leaves nothing behind: its socket lies in a folder of its
// own, and the daemon, ended so that it can tidy up, takes it away with it.
TEST(PrivateBus, LeavesNoSocketBehind)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    QString socket;
    {
        PrivateBus bus;
        const QRegularExpressionMatch path = QRegularExpression("unix:path=([^,]+)").match(bus.address);
        ASSERT_TRUE(path.hasMatch()) << bus.address.toStdString();
        socket = path.captured(1);
        EXPECT_TRUE(QFileInfo(socket).exists());
        EXPECT_TRUE(QDBusConnection::connectToBus(bus.address, "probe").isConnected());
        QDBusConnection::disconnectFromBus("probe");
    }
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(socket).path()));
}

}
