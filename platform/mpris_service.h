#pragma once

#include "media_controls.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class MprisBusObject;

// How the player names itself to the desktop.
struct MprisIdentity {
    QString identity;       // "Corvala"
    QString desktopEntry;   // the desktop entry's name without ".desktop"; the bus name ends in it
    QStringList mimeTypes;  // those the desktop entry lists
};

// The player on the session bus as an MPRIS2 media player,
// "org.mpris.MediaPlayer2.<desktop entry>" at "/org/mpris/MediaPlayer2", where
// media keys and media widgets find it. Its properties are read from the
// controls on request; each real change of one is sent when the controls
// report a change, and a seek as Seeked.
class MprisService : public QObject {
    Q_OBJECT

public:
    MprisService(MediaControls& controls, MprisIdentity identity);
    ~MprisService() override;

    // False when the bus cannot be reached or another player holds the name.
    bool registerOn(const QString& busAddress = {});
    // The name let go, for a player that takes this one's place.
    void unregister();

    // For the bus interfaces.
    const MprisIdentity& identity() const { return names; }
    MediaControls& controls() { return target; }
    QVariant playerProperty(const QString& name) const;
    qint64 position() const { return target.positionUs(); }
    void play();
    void pause();
    void playPause();
    void seek(qint64 offsetUs);
    void setPosition(const QString& trackId, qint64 positionUs);
    // Empty when the file is opened, else why it is not.
    QString openUri(const QString& uri);
    void setLoopStatus(const QString& status);

signals:
    void seeked(qint64 positionUs);

private:
    // Every property of the player interface but Position, which is only read.
    QVariantMap playerProperties() const;
    void sendChanges();

    MediaControls& target;
    MprisIdentity names;
    std::unique_ptr<MprisBusObject> object;
    QVariantMap sent;   // the properties as the bus last heard them
    QString registeredAddress;
    bool registered = false;
};
