#include "mpv_media_device.h"
#include "mpv_output_volume.h"
#include "mpv_test_clips.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The packed value the volume slider writes for position p (0..200).
constexpr quint32 sliderVolume(quint32 p)
{
    return (p << 8) | (p << 24);
}

enum class WriteAt { Never, BeforeOpen, AfterOpen };

// Renders the tone through mpv's PCM file output, as fast as it decodes, and
// measures what came out.
class MpvOutputVolumeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeToneWav(dir.filePath("tone.wav"), 1000));
    }

    // RMS of the rendered samples, taken over the middle half of the output so
    // that the edges of the stream do not count.
    double renderedRms(quint32 packed, WriteAt writeAt)
    {
        const QString output = dir.filePath(QStringLiteral("out%1.pcm").arg(renders++));
        {
            MpvMediaDevice device({{"ao", "pcm"},
                                   {"ao-pcm-file", output.toUtf8()},
                                   {"ao-pcm-waveheader", "no"},
                                   {"audio-format", "s16"},
                                   {"untimed", "yes"}});
            MpvOutputVolume volume(device);
            if (writeAt == WriteAt::BeforeOpen)
                volume.write(packed);
            device.open(dir.filePath("tone.wav"));
            if (writeAt == WriteAt::AfterOpen)
                volume.write(packed);
            device.play();
            EXPECT_TRUE(QTest::qWaitFor([&] { return device.mode() == MediaMode::Stopped; }, 10000));
        } // the engine finishes the PCM file when it goes away
        return rmsOfMiddle(output);
    }

    static double rmsOfMiddle(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = file.readAll();
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        const qsizetype count = bytes.size() / 2;
        if (count < toneSampleRate) // less than half a second of stereo output
            return -1;
        double sum = 0;
        for (qsizetype i = count / 4; i < count * 3 / 4; ++i)
            sum += double(samples[i]) * samples[i];
        return std::sqrt(sum / double(count / 2));
    }

    QTemporaryDir dir;
    int renders = 0;
    const double sourceRms = toneAmplitude / std::sqrt(2.0);
};

TEST_F(MpvOutputVolumeTest, ReadsBackThePackedValueStartingAtFullScale)
{
    MpvMediaDevice device{silentOutput};
    MpvOutputVolume volume(device);
    EXPECT_EQ(volume.read(), 0xFFFFFFFFu);
    volume.write(sliderVolume(150));
    EXPECT_EQ(volume.read(), sliderVolume(150));
}

TEST_F(MpvOutputVolumeTest, OutputAmplitudeIsTheChannelValueOverFullScale)
{
    const struct {
        const char* name;
        quint32 packed;
        WriteAt writeAt;
        double gain;
    } rows[] = {
        {"untouched", 0, WriteAt::Never, 1.0},
        {"full scale", 0xFFFFFFFFu, WriteAt::BeforeOpen, 1.0},
        {"slider 200 before the engine starts", sliderVolume(200), WriteAt::BeforeOpen, 51200.0 / 65535},
        {"slider 200 on a running engine", sliderVolume(200), WriteAt::AfterOpen, 51200.0 / 65535},
        {"slider 50", sliderVolume(50), WriteAt::AfterOpen, 12800.0 / 65535},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const double rms = renderedRms(row.packed, row.writeAt);
        ASSERT_GT(rms, 0) << "no output rendered";
        EXPECT_NEAR(rms / sourceRms, row.gain, 0.02 * row.gain);
    }
}

TEST_F(MpvOutputVolumeTest, SliderAt100GivesHalfTheAmplitudeOf200)
{
    const double at200 = renderedRms(sliderVolume(200), WriteAt::BeforeOpen);
    const double at100 = renderedRms(sliderVolume(100), WriteAt::BeforeOpen);
    ASSERT_GT(at200, 0);
    EXPECT_NEAR(at100 / at200, 0.5, 0.02);
}

TEST_F(MpvOutputVolumeTest, SliderAt0IsSilent)
{
    for (WriteAt writeAt : {WriteAt::BeforeOpen, WriteAt::AfterOpen}) {
        SCOPED_TRACE(writeAt == WriteAt::BeforeOpen ? "before open" : "after open");
        EXPECT_EQ(renderedRms(0, writeAt), 0.0);
    }
}

} // namespace
