#include "logind_power.h"

#include "logind_bus.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <unistd.h>

namespace {

const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString userInterface = QStringLiteral("org.freedesktop.login1.User");

void tell(const QString& text)
{
    qWarning("corvala: %s", qPrintable(text));
}

QVariant propertyValue(const QDBusMessage& reply)
{
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

}

LogindPower::LogindPower(QString busAddress) : busAddress(std::move(busAddress)) {}

void LogindPower::perform(PowerAction action)
{
    switch (action) {
    case PowerAction::TurnOff:
        managerAction("CanPowerOff", "PowerOff", "the computer is not turned off");
        break;
    case PowerAction::Hibernate:
        managerAction("CanHibernate", "Hibernate", "the computer does not hibernate");
        break;
    case PowerAction::Standby:
        managerAction("CanSuspend", "Suspend", "the computer is not suspended");
        break;
    case PowerAction::Reboot:
        managerAction("CanReboot", "Reboot", "the computer is not rebooted");
        break;
    case PowerAction::LogOff:
        logOff();
        break;
    }
}

// The "Can..." answer stands for the privilege: only "yes" lets the action go
// ahead without a password prompt in front of a user who may be asleep.
void LogindPower::managerAction(const char* check, const char* method, const char* outcome)
{
    const QDBusMessage answer = logind::callManager(busAddress, QString::fromLatin1(check));
    if (!logind::succeeded(answer)) {
        tell(QStringLiteral("logind did not answer %1 (%2); %3").arg(check, logind::errorText(answer), outcome));
        return;
    }
    const QString verdict = answer.arguments().value(0).toString();
    if (verdict != QLatin1String("yes")) {
        tell(QStringLiteral("logind answers \"%1\" to %2; %3").arg(verdict, check, outcome));
        return;
    }
    const QDBusMessage done = logind::callManager(busAddress, QString::fromLatin1(method), {false});
    if (!logind::succeeded(done))
        tell(QStringLiteral("logind refused %1 (%2); %3").arg(method, logind::errorText(done), outcome));
}

void LogindPower::logOff()
{
    const std::optional<QString> id = sessionId();
    if (!id)
        return;
    const QDBusMessage done = logind::callManager(busAddress, QStringLiteral("TerminateSession"), {*id});
    if (!logind::succeeded(done))
        tell(QStringLiteral("logind refused TerminateSession %1 (%2); the session goes on")
                 .arg(*id, logind::errorText(done)));
}

std::optional<QString> LogindPower::sessionId()
{
    const uint pid = uint(getpid());
    QDBusMessage found = logind::callManager(busAddress, QStringLiteral("GetSessionByPID"), {pid});
    if (logind::succeeded(found)) {
        const QString path = found.arguments().value(0).value<QDBusObjectPath>().path();
        const QDBusMessage id = logind::property(busAddress, path, sessionInterface, QStringLiteral("Id"));
        if (logind::succeeded(id))
            return propertyValue(id).toString();
        tell(QStringLiteral("logind did not give the Id of %1 (%2); the session goes on")
                 .arg(path, logind::errorText(id)));
        return std::nullopt;
    }
    const QString notInSession = logind::errorText(found);
    // Started by the companion service, the player is no part of a session:
    // the user's graphical session is the one to end.
    const QDBusMessage user = logind::callManager(busAddress, QStringLiteral("GetUserByPID"), {pid});
    if (!logind::succeeded(user)) {
        tell(QStringLiteral("logind knows no session of the player (%1) nor its user (%2); the session goes on")
                 .arg(notInSession, logind::errorText(user)));
        return std::nullopt;
    }
    const QString userPath = user.arguments().value(0).value<QDBusObjectPath>().path();
    const QDBusMessage display = logind::property(busAddress, userPath, userInterface, QStringLiteral("Display"));
    QString id;
    if (logind::succeeded(display)) {
        // "Display" is (so): the session's id and its object.
        const QDBusArgument structure = propertyValue(display).value<QDBusArgument>();
        QDBusObjectPath sessionPath;
        structure.beginStructure();
        structure >> id >> sessionPath;
        structure.endStructure();
    }
    if (id.isEmpty()) {
        tell(QStringLiteral("the player is in no session (%1) and its user has no graphical one (%2); the session goes on")
                 .arg(notInSession, logind::succeeded(display) ? QStringLiteral("none") : logind::errorText(display)));
        return std::nullopt;
    }
    return id;
}
