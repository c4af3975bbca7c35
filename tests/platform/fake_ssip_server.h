/*
 * Listens on a unix socket and answers clients from a thread of its own, while the test asks for
 * what has arrived. The thread polls the sockets, cuts the bytes into lines and hands each line
 * on, to be recorded as a command or gathered into a spoken text. The two records are shared with
 * the test under one mutex; the clients belong to the thread alone until the destructor has joined
 * it.
 */
#pragma once
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vorrik::testing {

// A speech-dispatcher stand-in on a unix socket: it answers the protocol's commands as
// the real server does, or goes silent after a number of answers, as a hung server does.
class FakeSsipServer {
  public:
    // answers: how many commands get an answer; -1 answers all.
    explicit FakeSsipServer(std::string path, int answers = -1)
        : path_(std::move(path)), answersLeft_(answers) {
        ::unlink(path_.c_str());
        listen_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path_.c_str(), sizeof a.sun_path - 1);
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listen_, 4) != 0)
            ok_ = false;
        // Started even when binding failed, so that the destructor can join it in either case;
        // ok() tells of the failure.
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakeSsipServer() {
        // The join must come before the closing: clients_ has no lock, and the thread may still be
        // using its sockets.
        stop_ = true;
        thread_.join();
        for (auto& [fd, c] : clients_) ::close(fd);
        ::close(listen_);
        ::unlink(path_.c_str());
    }
    bool ok() const { return ok_; }
    // Every command line received, in order.
    std::vector<std::string> Commands() {
        std::lock_guard lock(m_);
        return commands_;
    }
    // Every text received for speaking, in order.
    std::vector<std::string> Texts() {
        std::lock_guard lock(m_);
        return texts_;
    }

  private:
    // Kept per connection, since a read may end in the middle of a line and a text runs over many
    // lines.
    struct Client {
        std::string pending;
        bool inData = false;
        std::string text;
    };

    void Serve() {
        while (!stop_) {
            // Built anew each round as clients come and go; entry 0 is the listening socket, so
            // the clients begin at 1.
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            for (auto& [fd, c] : clients_) fds.push_back({fd, POLLIN, 0});
            // The 10 ms limit lets the loop look at stop_ even when nothing arrives.
            if (::poll(fds.data(), fds.size(), 10) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                int fd = ::accept(listen_, nullptr, nullptr);
                if (fd >= 0) clients_[fd] = {};
            }
            for (std::size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char buf[4096];
                ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
                if (n <= 0) {
                    ::close(fds[i].fd);
                    // Erasing here does not disturb the loop, which walks fds and not the map.
                    clients_.erase(fds[i].fd);
                    continue;
                }
                Client& c = clients_[fds[i].fd];
                c.pending.append(buf, n);
                std::size_t end;
                // One read may hold several lines or part of one: "SPEAK\r\nHel" handles SPEAK and
                // keeps "Hel" until its line ends.
                while ((end = c.pending.find("\r\n")) != std::string::npos) {
                    std::string line = c.pending.substr(0, end);
                    c.pending.erase(0, end + 2);
                    Handle(fds[i].fd, c, line);
                }
            }
        }
    }

    void Handle(int fd, Client& c, const std::string& line) {
        std::string reply;
        if (c.inData) {
            if (line != ".") {
                // The protocol doubles a dot that begins a line of the text.
                const bool doubled = line.starts_with("..");
                // Lines "a" and "..b" give "a\n.b". They get no answer; only the closing dot does.
                c.text += (c.text.empty() ? "" : "\n") + line.substr(doubled ? 1 : 0);
                return;
            }
            c.inData = false;
            std::lock_guard lock(m_);
            texts_.push_back(c.text);
            c.text.clear();
            reply = "225-1\r\n225 OK MESSAGE QUEUED\r\n";
        } else {
            std::lock_guard lock(m_);
            commands_.push_back(line);
            // The protocol's commands are not case sensitive.
            std::string upper = line;
            // The cast matters for bytes above 127, which toupper must not be given as negative
            // values.
            for (char& ch : upper)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (upper.rfind("SET SELF CLIENT_NAME", 0) == 0) {
                reply = "208 OK CLIENT NAME SET\r\n";
            } else if (upper == "SPEAK") {
                c.inData = true;
                reply = "230 OK RECEIVING DATA\r\n";
            } else {
                reply = "200 OK\r\n";
            }
        }
        // What arrived is recorded even once the answers have run out. The count is shared by all
        // clients, and a spoken text uses two answers, one for SPEAK and one for the closing dot;
        // -1 never counts down.
        if (answersLeft_ == 0) return;
        if (answersLeft_ > 0) --answersLeft_;
        ssize_t w = ::write(fd, reply.data(), reply.size());
        (void)w;
    }

    std::string path_;
    int answersLeft_;
    int listen_ = -1;
    bool ok_ = true;
    std::atomic<bool> stop_{false};
    std::map<int, Client> clients_;
    std::mutex m_;
    std::vector<std::string> commands_, texts_;
    std::thread thread_;
};

}  // namespace vorrik::testing
