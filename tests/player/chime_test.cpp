#include "app_error.h"
#include "mpv_media_device.h"

#include <gtest/gtest.h>

namespace {

// The chime is built into the program and the real engine plays it from there.
TEST(BuiltInChime, OpensInTheMediaEngine)
{
    MpvMediaDevice device{MpvMediaDevice::Options{{"ao", "null"}}};   // heard nowhere
    device.open(QStringLiteral(":/sounds/chime.wav"));
    EXPECT_EQ(device.mode(), MediaMode::Stopped);
    EXPECT_NEAR(device.length(), 2000, 50);
    EXPECT_THROW(device.open(QStringLiteral(":/sounds/none.wav")), AppError);
    EXPECT_FALSE(device.isOpen());
}

}
