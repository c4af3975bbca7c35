// The demo played by the README's directions alone, as a player who cannot see the map
// reads them. Each step of the walk is a stretch of the directions' own words, which must
// stand in the README in that order, and the keys pressed are the ones the README's key
// table gives those words: "walk" is Up, "walk back" is Down (walking backward), "turn
// about" is Ctrl+Down. From the start into every region, each heard by its name, out of the
// alcove and out of the vault in one try (no wall met on the way out), and on to the
// daylight; the help's way through (topic 1.4) as far as the great hall; and the designer's
// switch of the main voice, as its words give the keys.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/level_map.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell_state.h"
#include "engine/start/game_loop.h"
#include "engine/world/world_state.h"
#include "start/demo_fixture.h"

namespace vorrik {
namespace {

// What a player does on reading a phrase.
enum class Act {
    TurnAbout,
    TurnLeft,
    TurnRight,
    FaceEast,          // the arrow that turns the player to face east, whichever way they face
    Walk,              // walks until the walk ends, or until the sound of a StopWhenHeard
    WalkBack,          // the same, walking backward
    RightAtOnce,       // pressed as the walk before it sets out
    NorthArrowAtOnce,  // the arrow toward the north, pressed as the walk before it sets out
    StopWhenHeard,     // Space, once the phrase's sound is heard
    WaitUntilHeard,    // nothing, until the phrase's sound is heard
    Inventory,
    ChooseCharge,  // Down until the inventory is at the charge
    Use,
    Throw,  // a stone at a time, until the guardian falls
};

struct Phrase {
    const char* words;
    std::vector<Act> acts;
    const char* sound = "";  // what StopWhenHeard and WaitUntilHeard listen for
};

// The key table's reading of the directions' phrases. A longer phrase comes before one it
// starts with.
const std::vector<Phrase> kPhrases = {
    {"turn about", {Act::TurnAbout}},
    {"turn left", {Act::TurnLeft}},
    {"turn right", {Act::TurnRight}},
    {"walk toward its middle", {Act::FaceEast, Act::Walk}},
    {"walk back", {Act::WalkBack}},
    {"walk", {Act::Walk}},
    {"press Right at once", {Act::RightAtOnce}},
    {"press the arrow toward the north at once", {Act::NorthArrowAtOnce}},
    {"stop (Space) when the wall speaks", {Act::StopWhenHeard}, "cracked.wav"},
    {"When the wall has fallen", {Act::WaitUntilHeard}, "collapse.wav"},
    {"open the inventory (I)", {Act::Inventory}},
    {"choose the charge with Down", {Act::ChooseCharge}},
    {"set it down with U", {Act::Use}},
    {"(F, held a moment)", {Act::Throw}},
};

struct Step {
    Act act;
    std::string sound;
};

// The acts of a stretch of the directions, phrase by phrase as they come, whether or not
// the phrase begins a sentence.
std::vector<Step> Read(const std::string& stretch) {
    const std::string words = LCase(stretch);
    std::vector<Step> steps;
    for (std::size_t at = 0; at < words.size();) {
        const Phrase* found = nullptr;
        for (const Phrase& p : kPhrases) {
            if (words.compare(at, std::string(p.words).size(), LCase(p.words)) == 0) {
                found = &p;
                break;
            }
        }
        if (!found) {
            ++at;
            continue;
        }
        for (Act a : found->acts) steps.push_back({a, found->sound});
        at += std::string(found->words).size();
    }
    return steps;
}

// A text's lines joined, so that a phrase may run across a line end.
std::string Joined(const std::string& bytes) {
    std::string text;
    bool blank = false;
    for (char c : bytes) {
        const bool space = c == ' ' || c == '\n' || c == '\r';
        if (space && blank) continue;
        text += space ? ' ' : c;
        blank = space;
    }
    return text;
}

std::string ReadmeText() {
    std::string bytes;
    ReadFileBytes(std::string(VORRIK_SOURCE_DIR) + "/README.md", kTextFileBytes, bytes);
    return Joined(bytes);
}

// The text of one topic of the demo's help file, its lines joined.
std::string HelpTopic(const std::string& number) {
    std::string bytes;
    ReadFileBytes(std::string(VORRIK_SOURCE_DIR) + "/games/demo/ECHO.txt", kTextFileBytes, bytes);
    const std::size_t heading = bytes.find("++" + number + " ");
    if (heading == std::string::npos) return "";
    const std::size_t from = bytes.find('\n', heading) + 1;
    const std::size_t next = bytes.find("\n+", from);
    return Joined(bytes.substr(from, next == std::string::npos ? next : next - from));
}

class DemoDirectionsTest : public testing::DemoPlayTest {
  protected:
    // Follows a stretch of the directions: it must stand in the README after the stretch
    // before it, and the player presses what its words say.
    void Follow(const std::string& words) {
        SCOPED_TRACE(words);
        const std::size_t at = readme.find(words, readmeAt);
        ASSERT_NE(at, std::string::npos) << "the README does not say this (here)";
        readmeAt = at + words.size();
        const std::size_t before = stretchMark;
        stretchMark = mark = hp->sound.calls.size();
        const std::vector<Step> steps = Read(words);
        ASSERT_FALSE(steps.empty());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            switch (s.act) {
                case Act::TurnAbout:
                    Key(kDown, kCtrl);
                    break;
                case Act::TurnLeft:
                    Key(kLeft);
                    break;
                case Act::TurnRight:
                    Key(kRight);
                    break;
                case Act::FaceEast:
                    if (World.DirectionFacing == 90) Key(kRight);
                    if (World.DirectionFacing == 270) Key(kLeft);
                    if (World.DirectionFacing == 180) Key(kDown, kCtrl);
                    break;
                case Act::Walk:
                case Act::WalkBack: {
                    hp->window.PressAt(hp->clock.now + 0.1, s.act == Act::Walk ? kUp : kDown);
                    const Step* next = i + 1 < steps.size() ? &steps[i + 1] : nullptr;
                    if (next && next->act == Act::RightAtOnce)
                        hp->window.PressAt(hp->clock.now + 0.3, kRight);
                    if (next && next->act == Act::NorthArrowAtOnce)
                        hp->window.PressAt(hp->clock.now + 0.3,
                                           World.DirectionFacing == 0 ? kLeft : kRight);
                    if (next && next->act == Act::StopWhenHeard) {
                        RunWhile([&] { return Played(next->sound) == 0; }, 12);
                        ASSERT_GT(Played(next->sound), 0) << next->sound << " was not heard";
                    } else {
                        WalkToItsEnd();
                    }
                    break;
                }
                case Act::RightAtOnce:
                case Act::NorthArrowAtOnce:
                    break;  // pressed with the walk
                case Act::StopWhenHeard:
                    Key(kSpace);
                    break;
                case Act::WaitUntilHeard:
                    // Heard while the stretch before was followed, it needs no waiting for.
                    mark = before;
                    RunWhile([&] { return Played(s.sound) == 0; }, 15);
                    ASSERT_GT(Played(s.sound), 0) << s.sound << " was not heard";
                    mark = stretchMark;
                    break;
                case Act::Inventory:
                    Key('I', 0, 1.5);
                    break;
                case Act::ChooseCharge:
                    for (int n = 0; n < 4 && Object(Input.InventoryItem).Name != "Charge"; ++n)
                        Key(kDown);
                    ASSERT_EQ(Object(Input.InventoryItem).Name, "Charge");
                    break;
                case Act::Use:
                    Key('U');
                    break;
                case Act::Throw:
                    Press({}, 6);  // the level's welcome
                    for (int n = 0; n < 7 && Data.MonsterTable[1].HitPoints > 0; ++n)
                        Hold('F', 1.6);
                    Press({}, 3);
                    break;
            }
        }
    }
    // A key, and the game runs on for `seconds`.
    void Key(int key, int shift = 0, double seconds = 1) {
        hp->window.PressAt(hp->clock.now + 0.1, key, shift);
        RunFor(seconds);
    }
    void RunFor(double seconds) {
        const double end = hp->clock.now + seconds;
        RunWhile([&] { return hp->clock.now <= end; }, seconds + 1);
    }
    // The walk set out on ends by itself: at a wall, or where the level takes the player.
    void WalkToItsEnd() {
        RunWhile([] { return !World.Walking; }, 1);
        RunWhile([] { return World.Walking; }, 30);
        RunFor(0.5);
    }
    // The game loop runs while `going` holds, for at most `seconds`, and not on once the
    // game has ended.
    template <class Going>
    void RunWhile(Going going, double seconds) {
        const double end = hp->clock.now + seconds;
        while (exit == LoopExit::Stay && going() && hp->clock.now <= end) exit = GameLoopTurn();
    }

    std::string readme = ReadmeText();
    std::size_t readmeAt = 0;
    std::size_t stretchMark = 0;  // where the sounds of the stretch being followed begin
    LoopExit exit = LoopExit::Stay;
};

TEST_F(DemoDirectionsTest, TheReadmeDirectionsLeadToEveryRegionAndOutOfTheAlcoveAndTheVault) {
    Start();
    ASSERT_FLOAT_EQ(World.DirectionFacing, 0) << "the start faces east along the tunnel";

    Follow("walk (Up) and press Right at once");
    EXPECT_GE(Played("nvpr.wav"), 1) << "the opening's cue";
    EXPECT_GE(Played("alcove.wav"), 1) << "the alcove says its name";
    EXPECT_EQ(World.WeaponCarried[2], -1) << "the crossbow, picked up in the alcove";
    EXPECT_FLOAT_EQ(World.DirectionFacing, 270) << "came straight in";

    Follow("turn about and walk if you came straight in");
    EXPECT_EQ(Played("wallbump.wav"), 0) << "out of the alcove in one try";
    EXPECT_GE(Played("tunnel.wav"), 1) << "back in the tunnel, by its name";
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    EXPECT_FLOAT_EQ(World.PlayerY, 3.5f);

    Follow("Back in the tunnel, turn right (east) and walk.");
    EXPECT_FLOAT_EQ(World.PlayerX, 8.5f) << "at the tunnel's east end";
    EXPECT_FLOAT_EQ(World.DirectionFacing, 0);
    Follow("At the tunnel's east end turn left (north) and walk");
    EXPECT_GE(Played("key.wav"), 1);
    EXPECT_GE(Played("dooropen.wav"), 1);
    EXPECT_GE(Played("hall.wav"), 1) << "the great hall says its name";

    Follow("turn right and walk east");
    EXPECT_GE(Played("den.wav"), 1) << "the rat den says its name";
    EXPECT_GE(Played("stairs.wav"), 1) << "the stairway says its name";
    ASSERT_EQ(Shell.Game.CurrentLevel, 2) << "down the stairway";
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90) << "level 2 starts facing north";

    Follow("a few thrown stones (F, held a moment) fell it");
    ASSERT_LE(Data.MonsterTable[1].HitPoints, 0) << "the guardian still stands";

    Follow(
        "turn about, walk to the cistern's south wall, turn left (east) and walk along the "
        "gallery");
    EXPECT_GE(Played("gallery.wav"), 1) << "the gallery says its name";
    EXPECT_GE(Played("cracked.wav"), 1) << "the cracked wall speaks as the player passes";
    ASSERT_GT(ObjectNamed("Charge"), 0);
    ASSERT_TRUE(Carried(ObjectNamed("Charge"))) << "the charge at the gallery's end";

    Follow("turn about and walk west, stop (Space) when the wall speaks");
    Follow("open the inventory (I), choose the charge with Down and set it down with U");
    EXPECT_FALSE(Carried(ObjectNamed("Charge"))) << "the charge set down";
    Follow("then turn about and walk east to the gallery's end while it counts down");
    Follow("When the wall has fallen, turn about, walk west and press Right at once");
    ASSERT_FALSE(Data.LevelMap(12, 3) & kWallBit) << "the wall fell";
    ASSERT_GT(World.HitPoints, 0);
    EXPECT_GE(Played("vault.wav"), 1) << "the vault says its name";
    ASSERT_TRUE(Carried(ObjectNamed("Gems")))
        << "at " << World.PlayerX << ", " << World.PlayerY << " facing " << World.DirectionFacing;
    EXPECT_GE(Played("victory.wav"), 1);

    Follow("To leave the vault, turn about and walk south through the broken wall");
    EXPECT_EQ(Played("wallbump.wav"), 0) << "out of the vault in one try";
    EXPECT_GE(Played("gallery.wav"), 1);
    EXPECT_FLOAT_EQ(World.PlayerY, 1.0f) << "at the gallery's south wall";
    Follow("at the gallery's wall turn right (west) and walk into the cistern");
    EXPECT_GE(Played("cistern.wav"), 1) << "the cistern says its name";

    Follow(
        "walk to the cistern's west wall, turn right (north) and walk into the passage; at its "
        "end turn right (east) and walk,");
    EXPECT_GE(Played("passage.wav"), 1) << "the long passage says its name";
    EXPECT_FLOAT_EQ(World.PlayerX, 18.5f) << "at the passage's far end";
    // The end asks for the initials and reads out the list: the player's answers wait for
    // the questions, which come once the daylight is reached.
    const double now = hp->clock.now;
    for (int i = 0; i < 3; ++i) hp->window.PressAt(now + 40 + i, 'Z');
    hp->window.PressAt(now + 60, kEscape);
    Follow("and at its far end turn right again (south) and walk, into the daylight");
    EXPECT_GE(Played("daylight.wav"), 1) << "the daylight says its name";
    EXPECT_GE(Played("escaped.wav"), 1);
    RunWhile([] { return true; }, 70);
    EXPECT_EQ(exit, LoopExit::TitleMenu);
    EXPECT_NE(readme.find("type your initials: three letters", readmeAt), std::string::npos);
    EXPECT_NE(readme.find("(Escape leaves it)", readmeAt), std::string::npos);
}

// The alcove's other way out, from anywhere in it but where the player came in.
TEST_F(DemoDirectionsTest, FromTheAlcovesEndTheArrowTowardTheNorthLeadsOut) {
    Start();
    Follow("walk (Up) and press Right at once");
    // Away to the alcove's west end, as a player looking round it does.
    Key(kRight);
    hp->window.PressAt(hp->clock.now + 0.1, kUp);
    WalkToItsEnd();
    ASSERT_LT(World.PlayerX, 4.0f);
    ASSERT_FLOAT_EQ(World.DirectionFacing, 180);
    Follow("walk toward its middle and press the arrow toward the north at once");
    EXPECT_EQ(Played("wallbump.wav"), 0) << "out of the alcove in one try";
    EXPECT_GE(Played("tunnel.wav"), 1) << "back in the tunnel, by its name";
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    EXPECT_FLOAT_EQ(World.PlayerY, 3.5f);
}

// Help topic 1.4 tells the way in fewer words: followed as it says, from the start into the
// alcove, out of it and through the door into the great hall.
TEST_F(DemoDirectionsTest, TheHelpsWayThroughLeadsThroughTheAlcoveIntoTheGreatHall) {
    readme = HelpTopic("1.4");  // the directions followed
    ASSERT_FALSE(readme.empty());
    Start();
    Follow("Walk and press Right at once");
    EXPECT_GE(Played("alcove.wav"), 1) << "the alcove says its name";
    Follow("Turn about and walk to leave it");
    EXPECT_EQ(Played("wallbump.wav"), 0) << "out of the alcove in one try";
    EXPECT_FLOAT_EQ(World.PlayerY, 3.5f) << "at the tunnel's north wall";
    Follow("Turn right (east) and walk.");
    EXPECT_FLOAT_EQ(World.PlayerX, 8.5f) << "at the tunnel's east end";
    Follow("At the tunnel's east end turn left and walk");
    EXPECT_GE(Played("key.wav"), 1);
    EXPECT_GE(Played("dooropen.wav"), 1);
    EXPECT_GE(Played("hall.wav"), 1) << "the great hall says its name";
}

// The designer's way to the main voice, key by key as the README's words give the keys:
// afterwards the game's words go to the screen reader as text, and the choice is kept.
TEST_F(DemoDirectionsTest, TheReadmesVoiceSwitchHandsTheWordsToTheScreenReader) {
    Start();
    struct Stretch {
        const char* words;
        std::vector<int> keys;
    };
    const Stretch stretches[] = {
        {"press O,", {'O'}},
        {"then Down and Enter for the Speech menu,", {kDown, kEnter}},
        {"and Enter on \"Main voice\": it says \"Screen reader\"", {kEnter}},
    };
    // The menus run while the keys come, each once the words before it have been said.
    double at = hp->clock.now;
    for (const Stretch& s : stretches) {
        const std::size_t found = readme.find(s.words, readmeAt);
        ASSERT_NE(found, std::string::npos) << "the README does not say this here: " << s.words;
        readmeAt = found + std::string(s.words).size();
        for (int key : s.keys) hp->window.PressAt(at += 1.5, key);
    }
    Press({}, at - hp->clock.now + 2);
    EXPECT_TRUE(std::any_of(hp->speech.spoken.begin(), hp->speech.spoken.end(), [](const auto& s) {
        return s.text == "Screen reader";
    })) << "Enter said the new voice in its own words";
    EXPECT_FALSE(Input.InMenu) << "out of the options";
    EXPECT_TRUE(Audio.WordListActive);
    EXPECT_EQ(Audio.TTSPrimaryMode, 1);
    EXPECT_NE(ReadAll(Shell.Folders.UserFolder + "ECHO.ini").find("#TRUE#"), std::string::npos)
        << "the choice saved";
    const std::size_t spoken = hp->speech.spoken.size();
    Key('C');  // the facing, now in words
    ASSERT_GT(hp->speech.spoken.size(), spoken);
    EXPECT_EQ(hp->speech.spoken.back().text, "East");
    EXPECT_EQ(hp->speech.spoken.back().route, "reader");
}

}  // namespace
}  // namespace vorrik
