#include "companion_service.h"
#include "companion_unit.h"
#include "fake_systemd.h"
#include "fakes.h"
#include "systemd_service_manager.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// corvala-service -install and -uninstall against the fake user manager on a
// private bus, with the user's configuration folder in a temporary directory.
class CompanionUnitTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(fake.start());
    }

    int runService(const QString& argument, const QString& busAddress)
    {
        QProcess service;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("HOME", home.path());
        service.setProcessEnvironment(environment);
        service.start(QStringLiteral(CORVALA_SERVICE), {argument});
        EXPECT_TRUE(service.waitForFinished(20000));
        output += QString::fromLocal8Bit(service.readAllStandardError());
        return service.exitCode();
    }
    QString unitFile() const { return home.filePath("config/systemd/user/corvala.service"); }
    QStringList takeCalls()
    {
        const QStringList calls = fake.calls().mid(seen);
        seen += calls.size();
        return calls;
    }

    QTemporaryDir home;
    FakeSystemdOnPrivateBus fake;
    QString output;
    qsizetype seen = 0;
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(CompanionUnitTest, InstallWritesTheUnitReloadsEnablesAndStartsIt)
{
    ASSERT_EQ(runService("-install", fake.bus.address), 0) << output.toStdString();
    const QString executable = QFileInfo(QStringLiteral(CORVALA_SERVICE)).canonicalFilePath();
    EXPECT_EQ(contents(unitFile()), CompanionUnit::unitText(executable).toUtf8());
    EXPECT_TRUE(contents(unitFile()).contains("ExecStart=\"" + executable.toUtf8() + "\"\nRestart=on-failure\n"));
    EXPECT_TRUE(contents(unitFile()).contains("[Install]\nWantedBy=default.target\n"));
    EXPECT_EQ(takeCalls(), (QStringList{"Reload", "EnableUnitFiles corvala.service", "RestartUnit corvala.service"}));

    // Again with the same file: no write, no reload.
    const QDateTime written = QFileInfo(unitFile()).lastModified();
    ASSERT_EQ(runService("-install", fake.bus.address), 0) << output.toStdString();
    EXPECT_EQ(QFileInfo(unitFile()).lastModified(), written);
    EXPECT_EQ(takeCalls(), (QStringList{"EnableUnitFiles corvala.service", "StartUnit corvala.service"}));

    ASSERT_EQ(runService("-uninstall", fake.bus.address), 0) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(unitFile()));
    EXPECT_EQ(takeCalls(), (QStringList{"StopUnit corvala.service", "DisableUnitFiles corvala.service", "Reload"}));
}

TEST_F(CompanionUnitTest, WithoutAUserManagerNothingIsWritten)
{
    PrivateBus empty;
    EXPECT_EQ(runService("-install", empty.address), 1);
    EXPECT_TRUE(output.contains("No systemd user manager")) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(unitFile()));
}

TEST(CompanionUnit, ExecStartQuotesSpacesAndEscapesSpecifiers)
{
    EXPECT_TRUE(CompanionUnit::unitText("/opt/my music/100% \"loud\"/corvala-service")
                    .contains("ExecStart=\"/opt/my music/100%% \\\"loud\\\"/corvala-service\"\n"));
}

// The player finds the installer by its name and the unit that it writes.
TEST_F(CompanionUnitTest, PlayerReachesTheInstalledUnitAndRestartsIt)
{
    ASSERT_EQ(runService("-install", fake.bus.address), 0) << output.toStdString();
    takeCalls();
    SystemdServiceManager manager(CompanionUnit::unitName, fake.bus.address);
    FakeShell shell;
    FakeWaiter waiter;
    const QString programDirectory = QFileInfo(QStringLiteral(CORVALA_SERVICE)).path();
    CompanionService companion(manager, shell, waiter, programDirectory);
    EXPECT_EQ(QFileInfo(companion.installerPath()).canonicalFilePath(),
              QFileInfo(QStringLiteral(CORVALA_SERVICE)).canonicalFilePath());
    companion.connect();
    EXPECT_TRUE(shell.started.isEmpty());
    companion.RestartCompanionService();
    EXPECT_EQ(takeCalls(), (QStringList{"LoadUnit corvala.service", "StopUnit corvala.service", "StartUnit corvala.service"}));
}

}
