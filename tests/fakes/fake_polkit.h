#pragma once

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QStringList>

// Answers CheckAuthorization as polkit's authority does, by the uid that owns
// the subject's bus name, and notes each question. It runs on a private bus only.
class FakePolkit : public QDBusVirtualObject {
public:
    static inline const QString path = QStringLiteral("/org/freedesktop/PolicyKit1/Authority");
    static inline const QString service = QStringLiteral("org.freedesktop.PolicyKit1");

    // Silent: never answers; Slow: refuses after `slowMs`.
    enum Answer { Authorised, Refused, Challenge, Error, Silent, Slow };
    static constexpr int slowMs = 500;

    // Answers by uid; Authorised for the others.
    void answer(uint uid, Answer given);
    // "<subject kind> <subject name> uid <uid> <action> flags <flags>", one per question.
    QStringList questions() const;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    mutable QMutex mutex;   // the bus delivers on the server's thread
    QHash<uint, Answer> answers;
    QStringList noted;
};
