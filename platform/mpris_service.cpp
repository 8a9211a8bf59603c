#include "mpris_service.h"

#include "file_name.h"

#include "session_bus.h"

#include <QCryptographicHash>
#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString noTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

QString busName(const MprisIdentity& identity)
{
    return QStringLiteral("org.mpris.MediaPlayer2.") + identity.desktopEntry;
}

QString statusName(PlaybackStatus status)
{
    switch (status) {
    case PlaybackStatus::Playing:
        return QStringLiteral("Playing");
    case PlaybackStatus::Paused:
        return QStringLiteral("Paused");
    case PlaybackStatus::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

// The same file keeps its id; an object path allows only [A-Za-z0-9_] in an element.
QString trackId(const TrackInfo& track)
{
    const QByteArray hash = QCryptographicHash::hash(FileName::toBytes(track.file), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("/org/corvala/track/") + QString::fromLatin1(hash.left(16));
}

QVariantMap metadata(const std::optional<TrackInfo>& track)
{
    if (!track)
        return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(noTrack))}};
    QVariantMap shown{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId(*track)))},
                      {QStringLiteral("xesam:title"), track->title}};
    if (!track->artist.isEmpty())
        shown.insert(QStringLiteral("xesam:artist"), QStringList{track->artist});
    if (track->lengthUs > 0)
        shown.insert(QStringLiteral("mpris:length"), qlonglong(track->lengthUs));
    if (!track->album.isEmpty())
        shown.insert(QStringLiteral("xesam:album"), track->album);
    if (track->trackNumber > 0)
        shown.insert(QStringLiteral("xesam:trackNumber"), track->trackNumber);
    if (!track->artUrl.isEmpty())
        shown.insert(QStringLiteral("mpris:artUrl"), track->artUrl);
    if (QFileInfo(track->file).isAbsolute())
        shown.insert(QStringLiteral("xesam:url"), FileName::toUrl(track->file).toString(QUrl::FullyEncoded));
    return shown;
}

// A local file named by a file URI, or nothing: a remote host, another scheme
// or a relative name is not opened.
std::optional<QString> localFile(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return std::nullopt;
    const QString file = FileName::fromUrl(url).value_or(QString());
    if (!QFileInfo(file).isAbsolute())
        return std::nullopt;
    return QDir::cleanPath(file);
}

}

// The object on the bus that carries the two interfaces; a call's context
// (its caller, its reply) is set on it, not on the interface it reaches.
class MprisBusObject : public QObject, public QDBusContext {
    Q_OBJECT
};

// org.mpris.MediaPlayer2
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

public:
    MprisRootAdaptor(MprisBusObject& object, MprisService& service) : QDBusAbstractAdaptor(&object), service(service)
    {
    }

    QString Identity() const { return service.identity().identity; }
    QString DesktopEntry() const { return service.identity().desktopEntry; }
    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QStringList SupportedUriSchemes() const { return {QStringLiteral("file")}; }
    QStringList SupportedMimeTypes() const { return service.identity().mimeTypes; }

public Q_SLOTS:
    void Raise() { service.controls().raise(); }
    void Quit() { service.controls().quit(); }

private:
    MprisService& service;
};

// org.mpris.MediaPlayer2.Player
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(QString LoopStatus READ LoopStatus WRITE setLoopStatus)
    Q_PROPERTY(double Rate READ Rate WRITE setRate)
    Q_PROPERTY(bool Shuffle READ Shuffle WRITE setShuffle)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double MinimumRate READ MinimumRate)
    Q_PROPERTY(double MaximumRate READ MaximumRate)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)

public:
    MprisPlayerAdaptor(MprisBusObject& object, MprisService& service)
        : QDBusAbstractAdaptor(&object), object(object), service(service)
    {
        connect(&service, &MprisService::seeked, this, &MprisPlayerAdaptor::Seeked);
    }

    QString PlaybackStatus() const { return read("PlaybackStatus").toString(); }
    QString LoopStatus() const { return read("LoopStatus").toString(); }
    void setLoopStatus(const QString& status) { service.setLoopStatus(status); }
    double Rate() const { return 1.0; }
    void setRate(double) {}   // one rate only: MinimumRate = MaximumRate = 1
    bool Shuffle() const { return read("Shuffle").toBool(); }
    void setShuffle(bool on) { service.controls().setShuffle(on); }
    QVariantMap Metadata() const { return read("Metadata").toMap(); }
    double Volume() const { return read("Volume").toDouble(); }
    void setVolume(double volume) { service.controls().setVolume(volume); }
    qlonglong Position() const { return service.position(); }
    double MinimumRate() const { return 1.0; }
    double MaximumRate() const { return 1.0; }
    // The playlist window edits the list without a report, so these cannot
    // follow it; with an empty list the commands do nothing.
    bool CanGoNext() const { return true; }
    bool CanGoPrevious() const { return true; }
    bool CanPlay() const { return true; }
    bool CanPause() const { return read("CanPause").toBool(); }
    bool CanSeek() const { return read("CanSeek").toBool(); }
    bool CanControl() const { return true; }

public Q_SLOTS:
    void Next() { service.controls().next(); }
    void Previous() { service.controls().previous(); }
    void Pause() { service.pause(); }
    void PlayPause() { service.playPause(); }
    void Stop() { service.controls().stop(); }
    void Play() { service.play(); }
    void Seek(qlonglong Offset) { service.seek(Offset); }
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
    {
        service.setPosition(TrackId.path(), Position);
    }
    void OpenUri(const QString& Uri)
    {
        const QString refusal = service.openUri(Uri);
        if (!refusal.isEmpty())
            object.sendErrorReply(QDBusError::NotSupported, refusal);
    }

Q_SIGNALS:
    void Seeked(qlonglong Position);

private:
    QVariant read(const char* name) const { return service.playerProperty(QString::fromLatin1(name)); }

    MprisBusObject& object;
    MprisService& service;
};

MprisService::MprisService(MediaControls& controls, MprisIdentity identity)
    : target(controls), names(std::move(identity)), object(std::make_unique<MprisBusObject>())
{
    new MprisRootAdaptor(*object, *this);
    new MprisPlayerAdaptor(*object, *this);
    // A command may pass through states on its way (Next closes one clip before
    // it opens the next): what it ends with is sent, once it has returned.
    connect(&target, &MediaControls::changed, this, &MprisService::sendChanges, Qt::QueuedConnection);
    connect(&target, &MediaControls::seeked, this, &MprisService::seeked);
}

MprisService::~MprisService() { unregister(); }

void MprisService::unregister()
{
    if (!registered)
        return;
    QDBusConnection bus = sessionBusAt(registeredAddress, "corvala-player");
    bus.unregisterService(busName(names));
    bus.unregisterObject(objectPath);
    registered = false;
}

bool MprisService::registerOn(const QString& busAddress)
{
    QDBusConnection bus = sessionBusAt(busAddress, "corvala-player");
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(objectPath, object.get(), QDBusConnection::ExportAdaptors))
        return false;
    if (!bus.registerService(busName(names))) {
        bus.unregisterObject(objectPath);
        return false;
    }
    registeredAddress = busAddress;
    registered = true;
    sent = playerProperties();
    return true;
}

QVariantMap MprisService::playerProperties() const
{
    const std::optional<TrackInfo> track = target.track();
    return {
        {QStringLiteral("PlaybackStatus"), statusName(target.status())},
        {QStringLiteral("LoopStatus"), target.loop() ? QStringLiteral("Playlist") : QStringLiteral("None")},
        {QStringLiteral("Shuffle"), target.shuffle()},
        {QStringLiteral("Metadata"), metadata(track)},
        {QStringLiteral("Volume"), target.volume()},
        {QStringLiteral("CanPause"), track.has_value()},
        {QStringLiteral("CanSeek"), track && track->lengthUs > 0},
    };
}

QVariant MprisService::playerProperty(const QString& name) const
{
    return playerProperties().value(name);
}

void MprisService::sendChanges()
{
    QVariantMap now = playerProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (sent.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    sent = std::move(now);
    if (changed.isEmpty() || !registered)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << playerInterface << changed << QStringList();
    sessionBusAt(registeredAddress, "corvala-player").send(signal);
}

void MprisService::play()
{
    switch (target.status()) {
    case PlaybackStatus::Paused:
        target.pauseToggle();
        break;
    case PlaybackStatus::Stopped:
        // The window's Play would ask for files; a remote call cannot answer a dialog.
        if (target.hasEntries())
            target.play();
        break;
    case PlaybackStatus::Playing:
        break;
    }
}

void MprisService::pause()
{
    if (target.status() == PlaybackStatus::Playing)
        target.pauseToggle();
}

void MprisService::playPause()
{
    if (target.status() == PlaybackStatus::Stopped)
        play();
    else
        target.pauseToggle();
}

void MprisService::seek(qint64 offsetUs)
{
    const std::optional<TrackInfo> track = target.track();
    if (!track || track->lengthUs <= 0)
        return;
    const qint64 position = target.positionUs();
    // Past the end is the next clip; the comparison cannot overflow as a sum could.
    if (offsetUs > track->lengthUs - position)
        target.next();
    else
        target.seekTo(std::max<qint64>(0, position + offsetUs));
}

void MprisService::setPosition(const QString& trackIdOfCaller, qint64 positionUs)
{
    const std::optional<TrackInfo> track = target.track();
    if (!track || trackIdOfCaller != trackId(*track) || positionUs < 0 || positionUs > track->lengthUs)
        return;
    target.seekTo(positionUs);
}

QString MprisService::openUri(const QString& uri)
{
    const std::optional<QString> file = localFile(uri);
    if (!file)
        return QStringLiteral("Only a local file can be opened: %1").arg(uri);
    if (!FileName::isFile(*file))
        return QStringLiteral("No such file: %1").arg(FileName::shown(*file));
    target.open(*file);
    return {};
}

void MprisService::setLoopStatus(const QString& status)
{
    // Repeating one track is not a play order the player has.
    if (status == QLatin1String("None") || status == QLatin1String("Playlist"))
        target.setLoop(status == QLatin1String("Playlist"));
}

#include "mpris_service.moc"
