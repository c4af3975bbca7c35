/*
 * Talks to speech-dispatcher from one detached helper thread per connection, so a slow server
 * holds up the helper and not the caller. Caller and helper meet only in a shared Connection: its
 * mutex guards the state, the flags and the request queue, and its condition variable announces
 * changes in both directions. Open starts a helper and waits for it to report; Say and Cancel then
 * queue requests that the helper sends one at a time. Closing only sets a flag, and the helper
 * itself shuts the library connection when it next looks.
 */
#include "engine/platform/speechd_client.h"

#include <libspeechd.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace vorrik::platform {
namespace {

// Counts only what waits in the queue; the request the helper has already taken out is not
// included.
constexpr std::size_t kMaxWaitingRequests = 64;

// With cancel set, the text is empty and unused.
struct Request {
    bool cancel = false;
    std::string text;
};

// True when a server listens on the socket. A socket file left behind by a server that
// has gone refuses the connection at once.
bool SomeoneListens(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
    sockaddr_un a{};
    if (path.size() >= sizeof a.sun_path) return true;  // leave it to the library
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // With no descriptor to probe with, the question stays open, so the real connection attempt
    // decides.
    if (fd < 0) return true;
    // The socket does not block, so a listening server whose backlog is full gives EAGAIN, which
    // still proves that someone is there.
    bool listens = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 ||
                   errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return listens;
}

void SetSocketTimeouts(int fd, double seconds) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(seconds);
    // The fraction goes into microseconds: 2.25 seconds gives tv_sec 2 and tv_usec 250000. Both
    // fields at zero would mean no time limit at all.
    tv.tv_usec = static_cast<suseconds_t>((seconds - static_cast<double>(tv.tv_sec)) * 1e6);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

}  // namespace

// Owned jointly by the client and the helper thread, so it outlives whichever lets go first.
struct SpeechDispatcherClient::Connection {
    enum class State { Connecting, Ready, Failed };

    std::mutex m;
    std::condition_variable cv;
    State state = State::Connecting;
    // The client sets closing to ask the helper to leave; busy covers a request taken from the
    // queue but not yet answered; finished comes last, once the helper no longer uses the library
    // connection.
    bool closing = false, busy = false, finished = false;
    std::deque<Request> requests;

    void Run(std::string socketPath, std::string name, bool autospawn, double timeout);
    void Finish(State s) {
        std::lock_guard lock(m);
        state = s;
        finished = true;
        requests.clear();
        cv.notify_all();
    }
};

void SpeechDispatcherClient::Connection::Run(std::string socketPath, std::string name,
                                             bool autospawn, double timeout) {
    // libspeechd writes with write(): a server gone away must give an error here, not a
    // signal that ends the engine.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The mask belongs to this thread alone; the engine's other threads keep their own signal
    // handling.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    SPDConnectionAddress address{};
    address.method = SPD_METHOD_UNIX_SOCKET;
    address.unix_socket_name = socketPath.data();
    char* error = nullptr;
    SPDConnection* c =
        spd_open2("VorrikEngineP", name.c_str(), nullptr, SPD_MODE_SINGLE,
                  socketPath.empty() ? nullptr : &address, autospawn ? 1 : 0, &error);
    std::free(error);
    if (!c) return Finish(State::Failed);
    // The socket exists only once the open has returned, so these limits cover later exchanges;
    // the wait in Open bounds the connecting itself.
    SetSocketTimeouts(c->socket, timeout);
    {
        std::lock_guard lock(m);
        // If Open has already given up, closing is set: the state never becomes Ready and the loop
        // below leaves at once.
        if (!closing) state = State::Ready;
        cv.notify_all();
    }
    for (;;) {
        Request r;
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return closing || !requests.empty(); });
            if (closing) break;
            r = std::move(requests.front());
            requests.pop_front();
            // Set under the same lock as the removal, so WaitIdle cannot find an empty queue and
            // an idle helper while a request is in hand.
            busy = true;
        }
        // Sent without the lock, so Say, Cancel and Close need not wait for the server's answer.
        int result = r.cancel ? spd_cancel(c) : spd_say(c, SPD_TEXT, r.text.c_str());
        std::lock_guard lock(m);
        busy = false;
        cv.notify_all();
        if (result < 0) {
            state = State::Failed;
            break;
        }
    }
    spd_close(c);
    // Closed or broken, the connection is over.
    Finish(State::Failed);
}

SpeechDispatcherClient::SpeechDispatcherClient(Options options) : options_(std::move(options)) {}

SpeechDispatcherClient::~SpeechDispatcherClient() {
    // Close resets current_, so this copy is needed to wait on the connection afterwards.
    auto c = current_;
    Close();
    // Let a closing helper finish its last exchange, which the socket timeouts bound.
    if (c) {
        std::unique_lock lock(c->m);
        c->cv.wait_for(lock, std::chrono::duration<double>(options_.timeoutSeconds + 1),
                       [&] { return c->finished; });
    }
}

bool SpeechDispatcherClient::Open(const std::string& name) {
    std::erase_if(hung_, [](const std::shared_ptr<Connection>& c) {
        std::lock_guard lock(c->m);
        return c->finished;
    });
    if (!hung_.empty()) return false;

    std::string path = options_.socketPath;
    if (path.empty()) {
        char* error = nullptr;
        SPDConnectionAddress* a = spd_get_default_address(&error);
        std::free(error);
        if (!a) return false;
        bool unixSocket = a->method == SPD_METHOD_UNIX_SOCKET && a->unix_socket_name;
        if (unixSocket) path = a->unix_socket_name;
        SPDConnectionAddress__free(a);
        // A server on a network address cannot be looked for first; the bound covers it.
        if (!unixSocket) path.clear();
    }
    // Without a socket there is no server, and unless the player asked for one to be
    // started there is nothing to wait for.
    if (!options_.autospawn && !path.empty() && !SomeoneListens(path)) return false;

    auto c = std::make_shared<Connection>();
    // Everything is captured by value because the detached thread may outlive both this call and
    // the client.
    std::thread([c, path, name, spawn = options_.autospawn, t = options_.timeoutSeconds] {
        c->Run(path, name, spawn, t);
    }).detach();
    std::unique_lock lock(c->m);
    c->cv.wait_for(lock, std::chrono::duration<double>(options_.timeoutSeconds),
                   [&] { return c->state != Connection::State::Connecting; });
    if (c->state == Connection::State::Ready) {
        lock.unlock();
        Close();
        current_ = c;
        return true;
    }
    // The lock has been held since the wait ended, so the helper cannot turn Ready between this
    // test and the setting of closing. A plain failure is not kept in hung_, so the next Open may
    // try again at once.
    if (c->state == Connection::State::Connecting) {
        c->closing = true;
        hung_.push_back(c);
    }
    return false;
}

void SpeechDispatcherClient::Close() {
    if (!current_) return;
    {
        std::lock_guard lock(current_->m);
        current_->closing = true;
        current_->requests.clear();
    }
    current_->cv.notify_all();
    current_.reset();
}

bool SpeechDispatcherClient::Connected() const {
    if (!current_) return false;
    std::lock_guard lock(current_->m);
    return current_->state == Connection::State::Ready && !current_->closing;
}

bool SpeechDispatcherClient::Say(const std::string& utf8) {
    if (!current_) return false;
    std::lock_guard lock(current_->m);
    if (current_->state != Connection::State::Ready || current_->closing) return false;
    // A helper held up by a slow server must not let texts pile up without end.
    if (current_->requests.size() >= kMaxWaitingRequests) current_->requests.pop_front();
    current_->requests.push_back({false, utf8});
    current_->cv.notify_all();
    return true;
}

bool SpeechDispatcherClient::Cancel() {
    if (!current_) return false;
    std::lock_guard lock(current_->m);
    if (current_->state != Connection::State::Ready || current_->closing) return false;
    // If text A is being sent while B and C wait, B and C are dropped and the cancel follows A.
    current_->requests.clear();
    current_->requests.push_back({true, {}});
    current_->cv.notify_all();
    return true;
}

bool SpeechDispatcherClient::WaitIdle(double seconds) {
    if (!current_) return true;
    auto c = current_;
    std::unique_lock lock(c->m);
    // A failed connection also ends the wait early, and the state test after it turns that into
    // false.
    return c->cv.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return c->state != Connection::State::Ready || (c->requests.empty() && !c->busy);
    }) && c->state == Connection::State::Ready;
}

}  // namespace vorrik::platform
