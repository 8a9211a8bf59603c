#pragma once

// Small audio clips for the tests that run the real libmpv, written into the
// test's temporary directory.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <numbers>

// mpv's null audio output for the real engine's tests: clips play in real
// time and are heard nowhere, not on the desktop of whoever runs the tests.
inline const QList<QPair<QByteArray, QByteArray>> silentOutput{{"ao", "null"}};

constexpr int toneSampleRate = 44100;
// Half of full scale, so that full gain cannot clip.
constexpr double toneAmplitude = 16384.0;

inline void appendLittleEndian32(QByteArray& bytes, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), 4);
}

inline void appendLittleEndian16(QByteArray& bytes, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), 2);
}

// A 1 kHz sine at constant amplitude, 44100 Hz, 16-bit stereo PCM.
inline bool writeToneWav(const QString& path, int durationMs)
{
    const quint32 frames = quint32(qint64(toneSampleRate) * durationMs / 1000);
    const quint32 dataBytes = frames * 4;
    QByteArray bytes("RIFF");
    appendLittleEndian32(bytes, 36 + dataBytes);
    bytes.append("WAVEfmt ");
    appendLittleEndian32(bytes, 16);
    appendLittleEndian16(bytes, 1); // PCM
    appendLittleEndian16(bytes, 2); // channels
    appendLittleEndian32(bytes, toneSampleRate);
    appendLittleEndian32(bytes, toneSampleRate * 4); // bytes per second
    appendLittleEndian16(bytes, 4); // bytes per frame
    appendLittleEndian16(bytes, 16); // bits per sample
    bytes.append("data");
    appendLittleEndian32(bytes, dataBytes);
    for (quint32 i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * 1000.0 * i / toneSampleRate;
        const auto sample = quint16(qint16(std::lround(toneAmplitude * std::sin(phase))));
        appendLittleEndian16(bytes, sample);
        appendLittleEndian16(bytes, sample);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool lameAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty();
}

// Encodes a WAV file to MP3 with the lame command; false when that fails.
inline bool encodeMp3(const QString& wavPath, const QString& mp3Path)
{
    QProcess lame;
    lame.start(QStringLiteral("lame"), {QStringLiteral("--quiet"), wavPath, mp3Path});
    return lame.waitForFinished(30000) && lame.exitStatus() == QProcess::NormalExit && lame.exitCode() == 0;
}
