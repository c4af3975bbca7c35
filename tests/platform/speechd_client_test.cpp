/*
 * Exercises the speech-dispatcher client against a fake server on a Unix socket in a fresh
 * temporary folder. The client hands its texts over without waiting, so the tests call WaitIdle
 * before they look at what the server received. The failure cases measure time as well as results:
 * a missing, silent or stalled server may cost no more than a bounded wait.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/platform/speechd_client.h"
#include "platform/fake_ssip_server.h"

namespace vorrik::platform {
namespace {

using testing::FakeSsipServer;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Gives each test its own socket path and a timeout of 0.3 seconds, against which the time limits
// in the tests are set. No server runs until a test creates one.
class SpeechDispatcherClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array, not a pointer to a literal.
        char tmpl[] = "/tmp/vorrik-ssip-XXXXXX";
        dir = ::mkdtemp(tmpl);
        path = dir + "/speechd.sock";
        options.socketPath = path;
        options.timeoutSeconds = 0.3;
    }
    // The socket file has to go first, since rmdir removes empty folders only.
    void TearDown() override {
        ::unlink(path.c_str());
        ::rmdir(dir.c_str());
    }
    std::string dir, path;
    SpeechDispatcherClient::Options options;
};

TEST_F(SpeechDispatcherClientTest, SendsTextsAndCancelsToTheServer) {
    FakeSsipServer server(path);
    ASSERT_TRUE(server.ok());
    SpeechDispatcherClient client(options);
    ASSERT_TRUE(client.Open("ScreenReaderAPI.Interface"));
    EXPECT_TRUE(client.Say("Level one"));
    EXPECT_TRUE(client.Say("caf\xC3\xA9 au lait"));
    // The protocol doubles a dot that begins a line; the server reads the text as given.
    EXPECT_TRUE(client.Say(".5 seconds\n.. and on"));
    // Waiting here lets the three texts reach the server before the cancel, which could otherwise
    // overtake them; it also makes CANCEL SELF the last command.
    ASSERT_TRUE(client.WaitIdle(2));
    EXPECT_TRUE(client.Cancel());
    ASSERT_TRUE(client.WaitIdle(2));

    EXPECT_EQ(server.Texts(), (std::vector<std::string>{"Level one", "caf\xC3\xA9 au lait",
                                                        ".5 seconds\n.. and on"}));
    auto commands = server.Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_NE(commands.front().find(":VorrikEngineP:ScreenReaderAPI.Interface\""),
              std::string::npos)
        << commands.front();
    EXPECT_EQ(commands.back(), "CANCEL SELF");
    EXPECT_TRUE(client.Connected());
}

TEST_F(SpeechDispatcherClientTest, FailsAtOnceWhenNothingListens) {
    SpeechDispatcherClient client(options);
    auto start = Clock::now();
    EXPECT_FALSE(client.Open("ScreenReaderAPI.Interface"));  // no socket at all

    // A socket left behind by a server that is gone: the connection is refused.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    // Bound but never listened on, the socket leaves its file behind when closed, so a connection
    // finds the path but is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(fd);
    EXPECT_FALSE(client.Open("ScreenReaderAPI.Interface"));

    // Both attempts together must stay below the 0.3 second timeout, which shows that neither of
    // them waited for it.
    EXPECT_LT(SecondsSince(start), 0.2);
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.Say("nobody hears this"));
}

TEST_F(SpeechDispatcherClientTest, ServerThatNeverAnswersCostsOnlyTheBound) {
    SpeechDispatcherClient client(options);
    {
        // With 0 the server accepts no command with an answer, so Open runs into the timeout: at
        // least 0.25 and less than 1 second. The block's end destroys this server and frees the
        // path for the next.
        FakeSsipServer silent(path, 0);
        auto start = Clock::now();
        EXPECT_FALSE(client.Open("ScreenReaderAPI.Interface"));
        double took = SecondsSince(start);
        EXPECT_GE(took, 0.25);
        EXPECT_LT(took, 1.0);

        // The attempt still hangs inside the library: a second one fails at once.
        start = Clock::now();
        EXPECT_FALSE(client.Open("ScreenReaderAPI.Interface"));
        EXPECT_LT(SecondsSince(start), 0.1);
    }
    // Once the hung server is gone, a working one is reached again.
    FakeSsipServer server(path);
    bool opened = false;
    // The hung attempt may take a moment to end after its server has gone, so Open is tried every
    // 20 milliseconds for up to three seconds.
    for (auto start = Clock::now(); !opened && SecondsSince(start) < 3;) {
        opened = client.Open("ScreenReaderAPI.Interface");
        if (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(opened);
}

TEST_F(SpeechDispatcherClientTest, ServerThatStopsAnsweringBreaksTheConnection) {
    FakeSsipServer server(path, 1);  // answers the client name only
    SpeechDispatcherClient client(options);
    ASSERT_TRUE(client.Open("UniversalSpeech.Interface"));
    auto start = Clock::now();
    EXPECT_TRUE(client.Say("first"));  // handed over without waiting
    EXPECT_LT(SecondsSince(start), 0.05);
    // The text gets no answer, so the client gives up the connection. The 3 seconds allowed here
    // are well beyond the 0.3 second timeout, and from then on Say refuses texts.
    EXPECT_FALSE(client.WaitIdle(3));
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.Say("second"));
}

}  // namespace
}  // namespace vorrik::platform
