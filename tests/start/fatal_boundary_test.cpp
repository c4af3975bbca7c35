/*
 * Passes functions that throw, and one that returns, to RunWithinFatalBoundary and checks how each
 * ends. A throw has to come out as platform::ProgramExit with code 1, after one error box and a
 * record in error.log that both carry the exception's text; a plain return has to give 0 and no
 * box.
 */
#include "engine/start/fatal_boundary.h"

#include <new>
#include <stdexcept>
#include <string>

#include "engine/base/engine_error.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class FatalBoundaryTest : public testing::EngineTest {};

TEST_F(FatalBoundaryTest, AnyFailureEndsWithTheErrorBoxAndALogRecord) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string what;
    } cases[] = {
        {"memory exhausted", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
        {"a library's exception", [] { throw std::length_error("vector::reserve"); },
         "vector::reserve"},
        {"an engine error no boundary caught",
         [] { throw EngineError(9, "Subscript out of range"); }, "Subscript out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes and user folder start empty for each case, or the box count of 1 and the search in
        // error.log could be met by the case before.
        hp->window.boxes.clear();
        RemoveFolderTree(Shell.Folders.UserFolder);
        MakeFolders(Shell.Folders.UserFolder);
        try {
            RunWithinFatalBoundary(c.fail);
            ADD_FAILURE() << "the program went on";
        } catch (const platform::ProgramExit& exit) {
            EXPECT_EQ(exit.code, 1);
        }
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        EXPECT_EQ(hp->window.boxes[0].title, "ERROR! ");
        EXPECT_NE(hp->window.boxes[0].text.find(c.what), std::string::npos);
        std::string log = ReadAll(Shell.Folders.UserFolder + "error.log");
        EXPECT_NE(log.find(c.what), std::string::npos) << log;
    }
}

TEST_F(FatalBoundaryTest, AProgramThatReturnsEndsWithStatusZero) {
    bool ran = false;
    EXPECT_EQ(RunWithinFatalBoundary([&] { ran = true; }), 0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(hp->window.boxes.empty());
}

}  // namespace
}  // namespace vorrik
