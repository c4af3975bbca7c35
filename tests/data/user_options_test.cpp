#include "engine/data/user_options.h"

#include <cstddef>
#include <vector>

#include "engine/data/definition.h"
#include "engine_test.h"
#include "kinded_values.h"

namespace vorrik {
namespace {

class UserOptionsTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Def.GameCode = "TST";
    }
};

// The ten variables a game keeps from one run to the next come back as they were, value
// and kind, so that a script reading them takes the same branches in the next run.
TEST_F(UserOptionsTest, KeptVariablesComeBackWithTheirValueAndKind) {
    const std::vector<Variant> values = testing::KindedValues();
    for (std::size_t first = 0; first < values.size(); first += 10) {
        UserOptionValues written;
        for (std::size_t i = 0; i < 10 && first + i < values.size(); ++i)
            written.KeptVariables[i] = values[first + i];
        ASSERT_TRUE(WriteUserOptionsFile(written));
        UserOptionValues read;
        read.KeptVariables.fill(Variant("other"));
        ReadUserOptionsFile(read);
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_EQ(read.KeptVariables[i], written.KeptVariables[i]) << first + i;
    }
}

// A file written before the kinds were kept holds plain numbers: each still loads, as the
// kind its text is written in now.
TEST_F(UserOptionsTest, PlainNumbersOfAnOlderFileLoad) {
    WriteAll(UserOptionsPath(),
             "0,0,0,0,0,#FALSE#,0,0\r\n#FALSE#,0,0,0,0\r\n"
             "5\r\n-7\r\n0.1\r\n2.7\r\n0.3333333333333333\r\n3000000000\r\n1E-05\r\n\"0.1\"\r\n"
             "#TRUE#\r\n\r\n"
             "0,0,0,0\r\n1\r\n1,0,0,0,0\r\n");
    UserOptionValues read;
    ReadUserOptionsFile(read);
    const Variant expected[] = {Variant::Integer(5),    Variant::Integer(-7),
                                Variant::Single(0.1f),  Variant::Single(2.7f),
                                Variant(1.0 / 3),       Variant(3e9),
                                Variant::Single(1e-5f), Variant("0.1"),
                                Variant::Boolean(true), Variant()};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(read.KeptVariables[i], expected[i]) << i;
}

}  // namespace
}  // namespace vorrik
