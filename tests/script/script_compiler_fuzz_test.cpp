// The fuzz target's harness on every build: random and damaged script text compiles or is
// refused cleanly, and a load that found errors leaves no trigger row to run.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine_test.h"
#include "fuzz/script_compiler_input.h"

namespace vorrik {
namespace {

// The undamaged script: comments, an include, labels, nested block IFs, a quoted label, a bare
// assignment and rows after ENDSCRIPT, so that one small damage lands close to some special
// syntax.
const char* const kSeed =
    "' a level\r\nCOPYFILE part.txt\r\n/* block\r\nGOTO X\r\n*/\r\nStart:\r\n"
    "IFTRIGGEREDBY TRIGGERINGMONSTER ASLEEP THEN\r\n  IFTRIGGEREDBY #KEY THEN\r\n"
    "CALL SUB\r\n  ELSE\r\nDEBUG NEW\r\n  ENDIF\r\nELSE\r\nGOTO \"A B\"\r\nENDIF\r\n"
    "IFTRIGGEREDBY MONSTER-1001 THEN START ELSE EXIT\r\nX = X + 1\r\nLeave:\r\nEXIT\r\n"
    "ENDSCRIPT\r\nSub:\r\nRETURN\r\nENDIF\r\n";
// Joined to kSeed behind a zero byte to make a single input text.
const char* const kPart = "Part:\r\nDEBUG APPEND\r\nGOTO START\r\n";

// One damage of the kinds a hand-written script meets.
std::string Damage(std::string text, std::mt19937& random) {
    // An index below n, or 0 when n is 0, since an empty text would otherwise mean a modulo by
    // zero.
    auto pick = [&](std::size_t n) { return n ? random() % n : 0; };
    static const char* kPieces[] = {
        "\"",       "'",         "\t",       " ",
        ":",        "ENDIF\r\n", "ELSE\r\n", "IFTRIGGEREDBY TRIGGERINGOBJECT THEN\r\n",
        "\r\n",     "/*",        "*/",       "99999999999",
        "MONSTER-", "@",         "#"};
    switch (random() % 4) {
        case 0:
            return text.substr(0, pick(text.size()));
        case 1:
            if (!text.empty()) text[pick(text.size())] = static_cast<char>(random());
            return text;
        case 2:
            // The 15 is the number of entries in kPieces and has to change with it.
            return text.insert(pick(text.size()), kPieces[random() % 15]);
        default: {
            std::size_t at = pick(text.size());
            // Removes 0 to 39 characters; erase clips a length that runs past the end, and
            // position 0 is valid even in an empty text.
            return text.erase(at, pick(40));
        }
    }
}

class ScriptCompilerFuzzTest : public testing::EngineTest {
  protected:
    void Feed(uint8_t choice, const std::string& text) {
        // The choice goes in as the first byte, the same layout that the corpus files have.
        const std::string bytes = std::string(1, static_cast<char>(choice)) + text;
        fuzz::FeedScriptCompiler(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 root);
        // A bound below 0 is taken as 0, so a table without rows must come with a count of 0.
        EXPECT_LE(Data.TriggerCount, std::max<int32_t>(Data.TriggerTable.UpperBound(), 0));
        const bool failed =
            ReadAll(Shell.Folders.GameFolder + "Script1.LST").find("Error:") != std::string::npos;
        // Only an even choice ties an error in the listing to an empty trigger count; with the low
        // bit set, just the bound above is checked.
        if ((choice & 1) == 0 && failed) {
            EXPECT_EQ(Data.TriggerCount, 0);
        }
    }
};

TEST_F(ScriptCompilerFuzzTest, DamagedScriptsCompileOrAreRefusedCleanly) {
    const std::string seed = std::string(kSeed) + std::string(1, '\0') + kPart;
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(29);
    for (uint8_t choice : {0, 1, 2, 3, 4, 5, 6, 7}) {
        Feed(choice, seed);
        for (int round = 0; round < 40; ++round) {
            std::string text = seed;
            // Stacks one to four damages: a draw of 3 runs d through 3, 2, 1 and 0.
            for (int d = random() % 4; d >= 0; --d) text = Damage(text, random);
            Feed(choice, text);
        }
    }
    for (int round = 0; round < 40; ++round) {
        std::string noise(random() % 400, '\0');
        // About two characters in three are capital letters, so that words form, and the rest are
        // arbitrary bytes.
        for (char& c : noise) c = static_cast<char>(random() % 3 ? 'A' + random() % 26 : random());
        Feed(static_cast<uint8_t>(random()), noise);
    }
}

// The fuzz target's corpus, kept with the sources, runs on every build.
TEST_F(ScriptCompilerFuzzTest, TheFuzzCorpusRunsCleanly) {
    const std::string folder = std::string(VORRIK_SOURCE_DIR) + "/fuzz/corpus/script_compiler/";
    const std::vector<std::string> names = ListFolder(folder);
    // Without this, an empty or misplaced folder would let the loop below pass without feeding
    // anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(folder + name, kTextFileBytes, bytes)) << name;
        // An empty file has no choice byte to split off.
        if (bytes.empty()) continue;
        Feed(static_cast<uint8_t>(bytes[0]), bytes.substr(1));
    }
}

}  // namespace
}  // namespace vorrik
