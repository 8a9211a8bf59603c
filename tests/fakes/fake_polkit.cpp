#include "fake_polkit.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>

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
    if (given == Error) {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.PolicyKit1.Error.Failed"),
                                                 QStringLiteral("the authority is broken")));
        return true;
    }
    QDBusArgument result;
    result.beginStructure();
    result << (given == Authorised) << (given == Challenge) << QMap<QString, QString>{};
    result.endStructure();
    connection.send(message.createReply(QVariantList{QVariant::fromValue(result)}));
    return true;
}
