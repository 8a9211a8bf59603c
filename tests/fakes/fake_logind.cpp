#include "fake_logind.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>

#include <poll.h>
#include <unistd.h>

namespace {

const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/");
const QString userPath = QStringLiteral("/org/freedesktop/login1/user/_");

QString argumentText(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

}

FakeLogind::~FakeLogind()
{
    for (int end : lockEnds)
        ::close(end);
}

QStringList FakeLogind::calls() const
{
    QMutexLocker lock(&mutex);
    noteReleases();
    return noted;
}

int FakeLogind::locks() const
{
    QMutexLocker lock(&mutex);
    return int(lockEnds.size());
}

bool FakeLogind::lockHeld(int n) const
{
    QMutexLocker lock(&mutex);
    return n >= 0 && n < lockEnds.size() && held(n);
}

bool FakeLogind::held(int n) const
{
    // The write end went to the taker: once every copy of it is closed, the read end hangs up.
    pollfd end{lockEnds[n], POLLIN, 0};
    return ::poll(&end, 1, 0) == 0;
}

void FakeLogind::noteReleases() const
{
    for (int n = 0; n < lockEnds.size(); ++n)
        if (!released[n] && !held(n)) {
            released[n] = true;
            noted << QStringLiteral("lock %1 released").arg(n);
        }
}

bool FakeLogind::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    QMutexLocker lock(&mutex);
    noteReleases();
    QStringList call{message.member()};
    for (const QVariant& argument : message.arguments())
        call << argumentText(argument);
    noted << call.join(' ');
    if (!unanswered.contains(message.member()))
        connection.send(reply(message));
    return true;
}

QDBusMessage FakeLogind::reply(const QDBusMessage& message)
{
    const QString member = message.member();
    const QVariantList args = message.arguments();
    const auto denied = [&](const QString& text) {
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), text);
    };
    if (refused.contains(member))
        return denied(QStringLiteral("Permission denied"));
    if (member.startsWith(QLatin1String("Can")))
        return message.createReply(canAnswers.value(member, QStringLiteral("yes")));
    if (QStringList{"PowerOff", "Hibernate", "Suspend", "Reboot", "TerminateSession"}.contains(member))
        return message.createReply();
    if (member == QLatin1String("GetSessionByPID")) {
        if (!inSession)
            return denied(QStringLiteral("PID %1 does not belong to any known session").arg(args.value(0).toUInt()));
        return message.createReply(QVariant::fromValue(QDBusObjectPath(sessionPath + "c7")));
    }
    if (member == QLatin1String("GetUserByPID"))
        return message.createReply(QVariant::fromValue(QDBusObjectPath(userPath + QStringLiteral("1000"))));
    if (member == QLatin1String("GetUser")) {
        const uint uid = args.value(0).toUInt();
        if (!lingering.contains(uid))
            return message.createErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchUser"),
                                            QStringLiteral("User ID %1 is not logged in or lingering").arg(uid));
        return message.createReply(QVariant::fromValue(QDBusObjectPath(userPath + QString::number(uid))));
    }
    if (member == QLatin1String("Get") && args.value(1).toString() == QLatin1String("Linger")) {
        const uint uid = message.path().startsWith(userPath) ? message.path().mid(userPath.size()).toUInt() : 0;
        if (!lingering.contains(uid))
            return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), message.path());
        return message.createReply(QVariant::fromValue(QDBusVariant(lingering.value(uid))));
    }
    if (member == QLatin1String("Get") && args.value(1).toString() == QLatin1String("Id"))
        return message.createReply(QVariant::fromValue(QDBusVariant(message.path().section('/', -1))));
    if (member == QLatin1String("Get") && args.value(1).toString() == QLatin1String("Display")) {
        QDBusArgument display;
        display.beginStructure();
        display << (displaySession ? QStringLiteral("c2") : QString())
                << QDBusObjectPath(displaySession ? sessionPath + "c2" : QStringLiteral("/"));
        display.endStructure();
        return message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(display))));
    }
    if (member == QLatin1String("Inhibit")) {
        int ends[2];
        if (::pipe(ends) != 0)
            return denied(QStringLiteral("no pipe"));
        lockEnds << ends[0];
        released << false;
        const QDBusUnixFileDescriptor handed(ends[1]);   // a copy of its own
        ::close(ends[1]);
        return message.createReply(QVariant::fromValue(handed));
    }
    return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);
}
