#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vorrik::platform {

// A connection to speech-dispatcher, the screen readers' speech server. Every exchange
// with the server runs on a helper thread: libspeechd waits for each answer without a
// time limit, and a server that accepts a connection but never answers would otherwise
// hold up the engine for ever.
class SpeechDispatcherClient {
  public:
    struct Options {
        // The server's unix socket; empty takes the address libspeechd would use
        // (SPEECHD_ADDRESS, else the per-user default socket).
        std::string socketPath;
        // Lets libspeechd start a server when none listens. Off unless the player asks.
        bool autospawn = false;
        // The longest a connection attempt may take, and the longest the helper waits
        // for any one answer before it gives the connection up.
        double timeoutSeconds = 2.0;
    };

    explicit SpeechDispatcherClient(Options options);
    ~SpeechDispatcherClient();
    SpeechDispatcherClient(const SpeechDispatcherClient&) = delete;
    SpeechDispatcherClient& operator=(const SpeechDispatcherClient&) = delete;

    // Opens a connection under the given connection name in place of the one in force,
    // which stays when the new one fails. Waits at most the bound; false when no server
    // answered by then.
    bool Open(const std::string& name);
    void Close();
    // True while the connection is open and has not failed.
    bool Connected() const;

    // These hand the request to the helper and return at once; false when there is no
    // working connection. Texts wait in order; a cancel drops the texts not yet sent.
    bool Say(const std::string& utf8);
    bool Cancel();

    // Waits at most the given time until every request handed over has been answered
    // or the connection has failed; true when nothing is left to send.
    bool WaitIdle(double seconds);

  private:
    struct Connection;
    Options options_;
    std::shared_ptr<Connection> current_;
    // Attempts given up on while the server still had not answered; a new attempt to the
    // same server would hang as well, so it fails at once while any is left.
    std::vector<std::shared_ptr<Connection>> hung_;
};

}  // namespace vorrik::platform
