#include "polkit_check.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

// The subject (sa{sv}) of a CheckAuthorization call.
struct PolkitSubject {
    QString kind;
    QVariantMap details;
};

using StringMap = QMap<QString, QString>;

QDBusArgument& operator<<(QDBusArgument& argument, const PolkitSubject& subject)
{
    argument.beginStructure();
    argument << subject.kind << subject.details;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PolkitSubject& subject)
{
    argument.beginStructure();
    argument >> subject.kind >> subject.details;
    argument.endStructure();
    return argument;
}

// The reply (bba{ss}): authorised, a challenge would authorise, details.
PolkitAnswer answerOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {PolkitAnswer::Failed, reply.errorName() + QStringLiteral(": ") + reply.errorMessage()};
    if (reply.arguments().size() != 1 || !reply.arguments().first().canConvert<QDBusArgument>())
        return {PolkitAnswer::Failed, QStringLiteral("polkit's reply has the wrong form")};
    const QDBusArgument result = reply.arguments().first().value<QDBusArgument>();
    bool authorised = false;
    bool challenge = false;
    StringMap details;
    result.beginStructure();
    result >> authorised >> challenge >> details;
    result.endStructure();
    if (authorised)
        return {PolkitAnswer::Authorised, {}};
    return {challenge ? PolkitAnswer::InteractionRequired : PolkitAnswer::Refused, {}};
}

}

Q_DECLARE_METATYPE(PolkitSubject)

void checkAuthorization(const QDBusConnection& bus, const QString& busName, const QString& action, int timeoutMs,
                        QObject* owner, std::function<void(const PolkitAnswer&)> done)
{
    qDBusRegisterMetaType<PolkitSubject>();
    qDBusRegisterMetaType<StringMap>();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.PolicyKit1"), QStringLiteral("/org/freedesktop/PolicyKit1/Authority"),
        QStringLiteral("org.freedesktop.PolicyKit1.Authority"), QStringLiteral("CheckAuthorization"));
    const PolkitSubject subject{QStringLiteral("system-bus-name"), {{QStringLiteral("name"), busName}}};
    // Flags 0: no interaction.
    call << QVariant::fromValue(subject) << action << QVariant::fromValue(StringMap{}) << 0u << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         done(answerOf(watcher->reply()));
                     });
}
