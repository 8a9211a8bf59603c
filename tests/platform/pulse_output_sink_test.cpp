#include "app_error.h"
#include "mpv_media_device.h"
#include "mpv_test_clips.h"
#include "private_sound_server.h"
#include "pulse_output_sink.h"
#include "qt_print.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket that takes connections into its backlog and never answers them.
class HungServer {
public:
    explicit HungServer(const QString& path) : socket(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        listening = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && ::listen(socket, 4) == 0;
    }
    ~HungServer()
    {
        if (socket >= 0)
            ::close(socket);
    }
    HungServer(const HungServer&) = delete;
    HungServer& operator=(const HungServer&) = delete;

    bool listening = false;

private:
    int socket;
};

using State = OutputSink::State;

const State untouched{false, {OutputSink::normalVolume, OutputSink::normalVolume}};

class PulseOutputSinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateSoundServer::available())
            GTEST_SKIP() << "no pulseaudio";
        server = std::make_unique<PrivateSoundServer>([this] {
            try {
                return !output.playingSink().isEmpty();
            } catch (const AppError&) {
                return false;
            }
        });
        ASSERT_TRUE(server->running) << "the private sound server did not start";
    }

    PulseOutputSink output;
    std::unique_ptr<PrivateSoundServer> server;
};

TEST_F(PulseOutputSinkTest, SetsAndReadsBackTheMuteAndTheVolumeOfEachChannel)
{
    EXPECT_EQ(output.state(PrivateSoundServer::secondSink), untouched);
    const State sets[] = {{true, {0, 0}}, {false, {19660, 40000}}, {true, {OutputSink::normalVolume, 1}}};
    for (const State& set : sets) {
        output.setState(PrivateSoundServer::secondSink, set);
        EXPECT_EQ(output.state(PrivateSoundServer::secondSink), set);
    }
    // The other sink is untouched.
    EXPECT_EQ(output.state(PrivateSoundServer::firstSink), untouched);
}

TEST_F(PulseOutputSinkTest, TheSinkOfThisProcesssStreamElseTheDefault)
{
    // No stream yet: the next one goes to the default, the first sink loaded.
    EXPECT_EQ(output.playingSink(), PrivateSoundServer::firstSink);
    QTemporaryDir folder;
    const QString clip = folder.filePath("tone.wav");
    ASSERT_TRUE(writeToneWav(clip, 5000));
    MpvMediaDevice device({{"ao", "pulse"}, {"audio-device", "pulse/" + PrivateSoundServer::secondSink.toUtf8()}});
    device.open(clip);
    device.play();
    QString found;
    for (QDeadlineTimer deadline(5000); !deadline.hasExpired() && found != PrivateSoundServer::secondSink;
         QThread::msleep(50))
        found = output.playingSink();
    EXPECT_EQ(found, PrivateSoundServer::secondSink);
}

TEST_F(PulseOutputSinkTest, ASinkThatIsNotThereIsAnError)
{
    try {
        output.state("gone");
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), "the sound server has no output \"gone\"");
    }
    EXPECT_THROW(output.setState("gone", State{false, {1000, 1000}}), AppError);
    EXPECT_THROW(output.setState(PrivateSoundServer::firstSink, State{false, {}}), AppError);
}

// A missing server answers at once; a hung one is given up on at the call's
// bound (ctest's time-out catches a call that never returns).
TEST(PulseOutputSinkServer, NoServerOrAHungOneIsAnErrorAndNoWaitWithoutEnd)
{
    QTemporaryDir folder;
    const HungServer hung(folder.filePath("hung"));
    ASSERT_TRUE(hung.listening);
    const std::pair<QString, QString> cases[] = {
        {folder.filePath("none"), "cannot reach the sound server: "},
        {folder.filePath("hung"), "the sound server did not answer within 1000 ms"},
    };
    for (const auto& [socket, error] : cases) {
        SCOPED_TRACE(socket.toStdString());
        ScopedEnvironment environment;
        useSoundServerIn(environment, folder.path(), socket);
        PulseOutputSink output;
        try {
            output.playingSink();
            ADD_FAILURE() << "no error";
        } catch (const AppError& caught) {
            EXPECT_TRUE(caught.message().startsWith(error)) << caught.message().toStdString();
        }
    }
}

}
