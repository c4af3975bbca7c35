#pragma once
// Ogg and MP3 files made at test time with sox, oggenc and lame, once per test run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/platform/files.h"

namespace vorrik::testing {

class SoundFixtures {
  public:
    // A file of a two-tone sine (440 and 660 Hz) made from `seconds` of sound at `rate`
    // with `channels` channels; `ext` is "ogg" or "mp3" (lame, so it has the gapless
    // tag). Empty when the tools failed.
    static std::string Tone(const std::string& ext, double seconds = 1.0, int rate = 44100,
                            int channels = 2) {
        std::string key = ext + "-" + std::to_string(seconds) + "-" + std::to_string(rate) + "-" +
                          std::to_string(channels);
        auto& made = Made();
        if (auto it = made.find(key); it != made.end()) return it->second;
        std::string dir = Folder();
        std::string wav = dir + key + ".wav", out = dir + key + "." + ext;
        std::string cmd = "sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) +
                          " -b 16 '" + wav + "' synth " + std::to_string(seconds) +
                          " sine 440 sine 660 gain -6";
        if (ext == "ogg")
            cmd += " && oggenc -Q -q 3 -o '" + out + "' '" + wav + "'";
        else
            cmd += " && lame --quiet -b 128 '" + wav + "' '" + out + "'";
        if (std::system(("(" + cmd + ") >/dev/null 2>&1").c_str()) != 0) out.clear();
        made[key] = out;
        return out;
    }

  private:
    static std::map<std::string, std::string>& Made() {
        static std::map<std::string, std::string> made;
        return made;
    }
    static std::string Folder() {
        static std::string folder = [] {
            std::string tmpl = ::testing::TempDir() + "vorrik-sounds-XXXXXX";
            char* d = ::mkdtemp(tmpl.data());
            std::string f = std::string(d ? d : tmpl.c_str()) + "/";
            static struct Remover {
                std::string path;
                ~Remover() { RemoveFolderTree(path); }
            } remover{f};
            return f;
        }();
        return folder;
    }
};

}  // namespace vorrik::testing
