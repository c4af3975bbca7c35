#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/data/definition.h"
#include "engine/data/save_slots.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

namespace vorrik::testing {

// Every engine test starts from fresh engine state on a fresh headless platform, with
// empty game and user folders of its own.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngineState();
        hp = &platform::UseHeadless();
        root = MakeScratchFolder();
        Shell.Folders.GameFolder = root + "game/";
        Shell.Folders.UserFolder = root + "user/";
        Shell.Folders.TempFolder = root + "temp/";
        MakeFolders(Shell.Folders.GameFolder);
        MakeFolders(Shell.Folders.UserFolder);
        MakeFolders(Shell.Folders.TempFolder);
    }
    void TearDown() override { RemoveFolderTree(root); }

    static std::string MakeScratchFolder() {
        std::string tmpl = ::testing::TempDir() + "vorrik-test-XXXXXX";
        char* made = ::mkdtemp(tmpl.data());
        return std::string(made ? made : tmpl.c_str()) + "/";
    }
    std::string ReadAll(const std::string& path) {
        std::string bytes;
        ReadFileBytes(path, kSoundFileBytes, bytes);
        return bytes;
    }
    void WriteAll(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(WriteFileBytes(path, bytes)) << path;
    }

    // A designer's session: the builder's levels are read back from the user folder, where
    // it saves them.
    static void StartDesignerSession() {
        Settings.DeveloperMode = true;
        Def.GameCode = "";
        Def.UserLevelList = ",0,5,";
        Def.SaveSlotCount = 2;
        ReadSaveSlots();
        NewSaveRecord();
    }

    platform::HeadlessPlatform* hp = nullptr;
    std::string root;
};

}  // namespace vorrik::testing
