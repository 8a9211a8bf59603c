#include "companion_service.h"
#include "companion_unit.h"
#include "fake_systemd.h"
#include "fakes.h"
#include "systemd_service_manager.h"

#include <QDir>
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

    int runService(const QString& argument, const QString& busAddress,
                   const QString& executable = QStringLiteral(CORVALA_SERVICE))
    {
        QProcess service;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("HOME", home.path());
        service.setProcessEnvironment(environment);
        service.start(executable, {argument});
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

// A session of dbus-launch, a system without systemd: the desktop's autostart
// starts the companion at login instead.
TEST_F(CompanionUnitTest, WithoutAUserManagerInstallWritesTheAutostartEntryAndUninstallRemovesIt)
{
    PrivateBus empty;
    const QString entry = home.filePath("config/autostart/corvala-service.desktop");
    ASSERT_EQ(runService("-install", empty.address), 0) << output.toStdString();
    const QString executable = QFileInfo(QStringLiteral(CORVALA_SERVICE)).canonicalFilePath();
    EXPECT_EQ(contents(entry), CompanionUnit::autostartText(executable).toUtf8());
    EXPECT_TRUE(contents(entry).contains("\nExec=\"" + executable.toUtf8() + "\"\n"));
    EXPECT_TRUE(output.contains("no systemd user manager")) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(unitFile()));
    if (QFileInfo::exists("/usr/bin/desktop-file-validate"))
        EXPECT_EQ(QProcess::execute("desktop-file-validate", {entry}), 0);

    ASSERT_EQ(runService("-uninstall", empty.address), 0) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(entry));

    // With a user manager the unit starts it: an entry left from before goes.
    ASSERT_EQ(runService("-install", empty.address), 0);
    ASSERT_EQ(runService("-install", fake.bus.address), 0) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_TRUE(QFileInfo::exists(unitFile()));
}

// ./run.sh beside an installed player, without a user manager: the build's
// install and uninstall leave the installed one's entry, until its program is gone.
TEST_F(CompanionUnitTest, AnotherInstallsAutostartEntryIsKeptWhileItsProgramIsThere)
{
    PrivateBus empty;
    QTemporaryDir installed;
    const QString other = installed.filePath("corvala-service");
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALA_SERVICE), other));
    ASSERT_EQ(runService("-install", empty.address, other), 0) << output.toStdString();
    const QString entry = home.filePath("config/autostart/corvala-service.desktop");
    const QByteArray theirs = CompanionUnit::autostartText(other).toUtf8();
    ASSERT_EQ(contents(entry), theirs);

    for (const char* step : {"-install", "-uninstall"}) {
        ASSERT_EQ(runService(step, empty.address), 0) << output.toStdString();
        EXPECT_EQ(contents(entry), theirs) << step;
    }
    EXPECT_TRUE(output.contains("of another install and is kept")) << output.toStdString();

    ASSERT_TRUE(QFile::remove(other));
    ASSERT_EQ(runService("-install", empty.address), 0) << output.toStdString();
    const QString own = QFileInfo(QStringLiteral(CORVALA_SERVICE)).canonicalFilePath();
    EXPECT_EQ(contents(entry), CompanionUnit::autostartText(own).toUtf8());
}

TEST(CompanionUnit, AutostartExecQuotesReservedCharactersAndFieldCodes)
{
    EXPECT_TRUE(CompanionUnit::autostartText("/opt/my music/100% $loud/corvala-service")
                    .contains("\nExec=\"/opt/my music/100%% \\$loud/corvala-service\"\n"));
    // The desktop skips the entry once the program is removed.
    EXPECT_TRUE(CompanionUnit::autostartText("/opt/my music/100% $loud/corvala-service")
                    .contains("\nTryExec=/opt/my music/100% $loud/corvala-service\n"));
}

// An installed build: the package's unit beside the executable's folder is
// the one enabled, and a unit an earlier install wrote for it goes.
TEST_F(CompanionUnitTest, InstalledBuildEnablesThePackagesUnit)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("bin")) && QDir().mkpath(prefix.filePath("lib/systemd/user")));
    const QString executable = prefix.filePath("bin/corvala-service");
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALA_SERVICE), executable));
    EXPECT_EQ(CompanionUnit::packagedUnitPath(executable), prefix.filePath("lib/systemd/user/corvala.service"));
    QFile packaged(CompanionUnit::packagedUnitPath(executable));
    ASSERT_TRUE(packaged.open(QIODevice::WriteOnly));
    packaged.write(CompanionUnit::unitText(executable).toUtf8());
    packaged.close();
    // As an older player of this build left it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(unitFile()).path()));
    QFile old(unitFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(CompanionUnit::unitText(executable).toUtf8());
    old.close();

    ASSERT_EQ(runService("-install", fake.bus.address, executable), 0) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(unitFile()));
    EXPECT_EQ(takeCalls(), (QStringList{"Reload", "EnableUnitFiles corvala.service", "RestartUnit corvala.service"}));
    ASSERT_EQ(runService("-install", fake.bus.address, executable), 0) << output.toStdString();
    EXPECT_EQ(takeCalls(), (QStringList{"EnableUnitFiles corvala.service", "StartUnit corvala.service"}));

    // A unit the user made is theirs: it stays.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[Service]\nExecStart=/usr/local/bin/my-clock\n");
    old.close();
    ASSERT_EQ(runService("-install", fake.bus.address, executable), 0) << output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(unitFile()));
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

// The first start after the package's install: the unit is not there yet, the
// installer runs, and the player is connected after it, so that the first
// task ticked reaches the companion.
TEST_F(CompanionUnitTest, PlayerIsConnectedAfterTheInstallItRan)
{
    fake.setInstalled(false, "disabled");
    SystemdServiceManager manager(CompanionUnit::unitName, fake.bus.address);
    FakeShell shell;
    FakeWaiter waiter;
    CompanionService companion(manager, shell, waiter, QFileInfo(QStringLiteral(CORVALA_SERVICE)).path());
    companion.connect();
    ASSERT_EQ(shell.started, QStringList{companion.installerPath() + " -install"});
    EXPECT_EQ(takeCalls(), QStringList{"LoadUnit corvala.service"});
    // What the shell started, run here.
    ASSERT_EQ(runService("-install", fake.bus.address), 0) << output.toStdString();
    EXPECT_EQ(takeCalls(), (QStringList{"Reload", "EnableUnitFiles corvala.service", "RestartUnit corvala.service"}));

    companion.RestartCompanionService();   // a task ticked
    EXPECT_EQ(takeCalls(), (QStringList{"LoadUnit corvala.service", "StopUnit corvala.service", "StartUnit corvala.service"}));
}

// A packaged unit is loaded from the package's install on but disabled until
// the user's install: the player installs, that is enables, it.
TEST_F(CompanionUnitTest, ADisabledUnitCountsAsNotInstalled)
{
    fake.setInstalled(true, "disabled");
    SystemdServiceManager manager(CompanionUnit::unitName, fake.bus.address);
    ASSERT_TRUE(manager.openManager());
    EXPECT_FALSE(manager.openService());
    fake.setInstalled(true, "enabled");
    EXPECT_TRUE(manager.openService());
}

}
