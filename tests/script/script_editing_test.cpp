/*
 * Runs the two edit commands under changing VISUAL and EDITOR settings and compares every recorded
 * program start, as an argument list, with the expected one. The starts pile up in one list, so
 * the order of the calls matters.
 */
#include "engine/script/script_editing.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/shell/shell_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class ScriptEditingTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The environment belongs to the whole process, and a setting from the user's own shell
        // would change the expected commands.
        unsetenv("VISUAL");
        unsetenv("EDITOR");
        Shell.Game.CurrentLevel = 12;
    }
    void TearDown() override {
        unsetenv("VISUAL");
        unsetenv("EDITOR");
        EngineTest::TearDown();
    }
    using Argv = std::vector<std::string>;
};

TEST_F(ScriptEditingTest, TheEditorOpensTheCompiledScriptAndTheListingWithoutAShell) {
    const std::string game = Shell.Folders.GameFolder;
    const std::string user = Shell.Folders.UserFolder;
    WriteAll(user + "SCRIPT12.TXT", "GOTO A\r\n");
    WriteAll(game + "script12.txt", "GOTO B\r\n");  // not the one the loader compiles
    EditScriptFile("");
    EditListFile("");
    // The value is split at blanks into separate arguments. EDITOR stays set from here on, yet
    // VISUAL wins once it is given.
    setenv("EDITOR", "nano -w", 1);
    EditScriptFile("Door");
    setenv("VISUAL", "vim", 1);
    EditListFile("error");
    setenv("VISUAL", "code --wait", 1);  // no search on its command line
    EditListFile("error");
    // The editor is recognised behind its folder path, and the slash in the label is escaped
    // because it would end the search pattern.
    setenv("VISUAL", "/usr/bin/vi", 1);
    EditScriptFile("a/b");
    EXPECT_EQ(hp->programs.started, (std::vector<Argv>{
                                        {"xdg-open", user + "SCRIPT12.TXT"},
                                        {"xdg-open", game + "script12.lst"},
                                        {"nano", "-w", "+/Door:", user + "SCRIPT12.TXT"},
                                        {"vim", "+/\\Verror:", game + "script12.lst"},
                                        {"code", "--wait", game + "script12.lst"},
                                        {"/usr/bin/vi", "+/\\Va\\/b:", user + "SCRIPT12.TXT"},
                                    }));
    EXPECT_TRUE(hp->window.boxes.empty());
}

}  // namespace
}  // namespace vorrik
