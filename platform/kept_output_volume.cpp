#include "kept_output_volume.h"

#include "app_error.h"

namespace {
const QString section = QStringLiteral("play");
const QString key = QStringLiteral("volume");
constexpr int storeDelayMs = 500;
}

KeptOutputVolume::KeptOutputVolume(OutputVolume& output, const QString& settingsPath)
    : output(output), settings(settingsPath)
{
    storeTimer.setSingleShot(true);
    storeTimer.setInterval(storeDelayMs);
    QObject::connect(&storeTimer, &QTimer::timeout, [this] { store(); });
}

KeptOutputVolume::~KeptOutputVolume()
{
    store();
}

quint32 KeptOutputVolume::read() const
{
    if (pending)
        return *pending;
    bool ok = false;
    const quint32 kept = settings.readString(section, key, QString()).toUInt(&ok);
    return ok ? kept : output.read();
}

void KeptOutputVolume::write(quint32 packed)
{
    output.write(packed);
    pending = packed;
    storeTimer.start();
}

void KeptOutputVolume::store()
{
    storeTimer.stop();
    if (!pending)
        return;
    const quint32 packed = *pending;
    pending.reset();
    try {
        settings.writeString(section, key, QString::number(packed));
    } catch (const AppError&) {
        // As with a sound card's level, a failed write goes unreported.
    }
}
