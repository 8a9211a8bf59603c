#include "fake_polkit.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QTimer>

void FakePolkit::answer(uint uid, Answer given)
{
    QMutexLocker lock(&mutex);
    answers.insert(uid, given);
}

QStringList FakePolkit::questions() const
{
    QMutexLocker lock(&mutex);
    return noted;
}

namespace {

QDBusMessage replyOf(const QDBusMessage& message, bool authorised, bool challenge)
{
    QDBusArgument result;
    result.beginStructure();
    result << authorised << challenge << QMap<QString, QString>{};
    result.endStructure();
    return message.createReply(QVariantList{QVariant::fromValue(result)});
}

QDBusMessage refusal(const QDBusMessage& message)
{
    return replyOf(message, false, false);
}

}

bool FakePolkit::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.member() != QStringLiteral("CheckAuthorization") || message.arguments().size() != 5) {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), message.member()));
        return true;
    }
    const QDBusArgument subject = message.arguments().at(0).value<QDBusArgument>();
    QString kind;
    QVariantMap details;
    subject.beginStructure();
    subject >> kind >> details;
    subject.endStructure();
    const QString name = details.value(QStringLiteral("name")).toString();
    const uint uid = connection.interface()->serviceUid(name).value();

    QMutexLocker lock(&mutex);
    noted << QStringLiteral("%1 %2 uid %3 %4 flags %5")
                 .arg(kind, name)
                 .arg(uid)
                 .arg(message.arguments().at(1).toString())
                 .arg(message.arguments().at(3).toUInt());
    const Answer given = answers.value(uid, Authorised);
    if (given == Silent)
        return true;
    if (given == Slow) {
        // On the server's thread, whose event loop sends it later.
        QTimer::singleShot(slowMs, [connection, reply = refusal(message)] { QDBusConnection(connection).send(reply); });
        return true;
    }
    if (given == Error) {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.PolicyKit1.Error.Failed"),
                                                 QStringLiteral("the authority is broken")));
        return true;
    }
    connection.send(replyOf(message, given == Authorised, given == Challenge));
    return true;
}
