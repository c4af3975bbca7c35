// A stand-in speech server for the end-to-end tests: it listens on a unix socket, answers
// as speech-dispatcher does, and appends each text it is given to speak to a file, one a
// line (its own line breaks as blanks, trailing blanks cut), as it arrives, so that a
// test reads what the program said.
//   ssip_stand_in <socket> <texts file>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/fake_ssip_server.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void Stop(int) {
    stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ssip_stand_in <socket> <texts file>\n");
        return 2;
    }
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    vorrik::testing::FakeSsipServer server(argv[1]);
    if (!server.ok()) {
        std::fprintf(stderr, "ssip_stand_in: cannot listen on %s\n", argv[1]);
        return 1;
    }
    std::size_t written = 0;
    while (!stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::vector<std::string> texts = server.Texts();
        if (texts.size() == written) continue;
        std::FILE* out = std::fopen(argv[2], "a");
        if (!out) return 1;
        for (; written < texts.size(); ++written) {
            std::string line = texts[written];
            for (char& c : line)
                if (c == '\n' || c == '\r') c = ' ';
            line.erase(line.find_last_not_of(" \t") + 1);
            std::fprintf(out, "%s\n", line.c_str());
        }
        std::fclose(out);
    }
    return 0;
}
