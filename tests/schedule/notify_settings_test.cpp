#include "ini_file.h"
#include "notify_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct NotifyCase {
    const char* name;
    QByteArray file;
    NotifySettings read;
};

std::ostream& operator<<(std::ostream& out, const NotifyCase& c) { return out << c.name; }

class NotifySettingsTest : public testing::TestWithParam<NotifyCase> {};

TEST_P(NotifySettingsTest, ReadsNoticeAndSnoozeMinutes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("auto.ini");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(GetParam().file);
    out.close();
    EXPECT_EQ(readNotifySettings(IniFile(path)), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NotifySettingsTest,
    testing::Values(NotifyCase{"Missing", "[play]\r\nloop=1\r\n", {5, 10}},
                    NotifyCase{"Set", "[Notify]\r\nNotice=15\r\nsnooze=1\r\n", {15, 1}},
                    NotifyCase{"NoNotice", "[notify]\r\nnotice=0\r\n", {0, 10}},
                    NotifyCase{"NotNumbers", "[notify]\r\nnotice=soon\r\nsnooze=\r\n", {5, 10}},
                    NotifyCase{"OutOfRange", "[notify]\r\nnotice=-3\r\nsnooze=0\r\n", {0, 1}},
                    NotifyCase{"MoreThanADay", "[notify]\r\nnotice=99999\r\nsnooze=2000\r\n", {1440, 1440}}),
    [](const auto& info) { return std::string(info.param.name); });

}
