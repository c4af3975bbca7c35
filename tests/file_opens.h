#pragma once
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

namespace vorrik::testing {

// Counts the opens of one file, by any code, as the kernel reports them: how often the
// file was read, whichever way the engine went about it. The closes are watched too, since
// the kernel folds an event into the same one before it when nothing was read between.
class FileOpens {
  public:
    explicit FileOpens(const std::string& path)
        : watcher_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch_(watcher_ < 0 ? -1
                              : ::inotify_add_watch(watcher_, path.c_str(), IN_OPEN | IN_CLOSE)) {}
    ~FileOpens() {
        if (watcher_ >= 0) ::close(watcher_);
    }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    bool Watching() const { return watch_ >= 0; }
    // The opens since the last call.
    int Count() {
        int opens = 0;
        alignas(inotify_event) char buf[4096];
        for (ssize_t n; (n = ::read(watcher_, buf, sizeof buf)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->mask & IN_OPEN) ++opens;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        return opens;
    }

  private:
    int watcher_;
    int watch_;
};

}  // namespace vorrik::testing
