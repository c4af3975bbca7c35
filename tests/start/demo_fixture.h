#pragma once
#include <cstdlib>
#include <string>

#include "engine/platform/files.h"
#include "engine_test.h"

namespace vorrik::testing {

// The packed demo game, copied into a program folder of the test's own, with the user's
// files in a data folder of its own.
class DemoFolderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        program = root + "Echo Caverns/";
        MakeFolders(program);
        for (const std::string& name : ListFolder(VORRIK_DEMO_DIR)) {
            std::string bytes;
            if (ReadFileBytes(std::string(VORRIK_DEMO_DIR) + "/" + name, bytes))
                WriteAll(program + name, bytes);
        }
        ::setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        EngineTest::TearDown();
    }
    std::string Boxes() {
        std::string all;
        for (const auto& b : hp->window.boxes) all += "[" + b.title + "] " + b.text + "\n";
        return all;
    }
    std::string program;
};

}  // namespace vorrik::testing
