/*
 * Checks ReadWeaponTable, which fills Data.WeaponTable and Data.WeaponCount from guns.dm in the
 * game folder. The tests write plain comma-separated lines, have ScrambleFile put them under the
 * key held in Data.DataKey, and then look at the rows. Files that are missing, damaged or too long
 * are covered too, through the table, error.log and the message boxes that the test window
 * recorded. Settings.DeveloperMode decides whether an overlong file is logged, but not whether an
 * unreadable one is.
 */
#include "engine/data/weapon_table.h"

#include <functional>
#include <string>

#include "engine/data/data_state.h"
#include "engine/data/scrambler.h"
#include "engine/shell/engine_settings.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class WeaponTableTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The key has to be set before WriteScrambled, which passes it to ScrambleFile.
        Data.DataKey = SplitScrambleKey(4321);
    }
    // guns.dm in the engine's checked scrambled form, under the data key.
    void WriteScrambled(const std::string& plain, const std::string& name = "guns.dm") {
        WriteAll(root + "plain.txt", plain);
        ASSERT_TRUE(
            ScrambleFile(root + "plain.txt", Shell.Folders.GameFolder + name, Data.DataKey.Key));
    }
    bool TempCopyLeft() { return FileExists(Shell.Folders.TempFolder + "temp.tmp"); }
    bool TableEmpty() {
        for (const WeaponRecord& w : Data.WeaponTable)
            if (!(w == WeaponRecord{})) return false;
        return Data.WeaponCount == 0;
    }
};

TEST_F(WeaponTableTest, EveryLineDefinesAWeaponWithDefaultsForMissingFields) {
    // The file is written as GUNS.DM and still found, so the case of its name does not matter.
    WriteScrambled(
        "1,Pistol,\"bang, loud.wav\",9,0.5,10,2.5,30,1,pistol.wav,4097,hit.wav,miss.wav,0.2,"
        "1.5,wall.wav,45\r\n"
        "2,Knife,stab.wav\r\n"
        "\r\n"
        ":3,Note,x.wav\r\n"
        "5,Big,b.wav,0,1,1,1,1,1,,1e12,h.wav\r\n",
        "GUNS.DM");
    ReadWeaponTable();

    // Blank lines and lines starting with ":" take up a row as well, so five lines give a count of
    // 5 and the rows follow line order.
    ASSERT_EQ(Data.WeaponCount, 5);
    // The fourth column of the line is 9 but 0 is expected, so the file's value there is not kept.
    // The quotes let the sound name contain a comma.
    WeaponRecord pistol{
        1,    "Pistol",  "bang, loud.wav", 0,    0.5f, 10,         2.5f, 30, 1, "pistol.wav",
        4097, "hit.wav", "miss.wav",       0.2f, 1.5f, "wall.wav", 45};
    EXPECT_EQ(Data.WeaponTable[1], pistol);
    WeaponRecord knife;
    knife.Number = 2;
    knife.Label = "Knife";
    knife.FireSound = "stab.wav";
    // Of the missing fields, FiringArc alone gets a value other than the record's own: 360.
    knife.FiringArc = 360;
    EXPECT_EQ(Data.WeaponTable[2], knife);
    EXPECT_EQ(Data.WeaponTable[3], WeaponRecord{.FiringArc = 360});
    EXPECT_EQ(Data.WeaponTable[4], WeaponRecord{});  // a ":" line takes no default at all
    // A number too large for its column is passed over; the fields after it still read.
    EXPECT_EQ(Data.WeaponTable[5].Flags, 0);
    EXPECT_EQ(Data.WeaponTable[5].Sound2, "h.wav");
    EXPECT_EQ(Data.WeaponTable[5].FiringArc, 360);
    EXPECT_FALSE(TempCopyLeft());
}

TEST_F(WeaponTableTest, AFileWithoutHeaderIsReadWithTheTopBitFlipped) {
    std::string flipped = "7,Bow,twang.wav";
    // Flipping the top bit twice gives the byte back, so '7', 0x37, is stored as 0xB7. The line
    // end is added unflipped and still ends the line.
    for (char& c : flipped) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x80);
    WriteAll(Shell.Folders.GameFolder + "guns.dm", flipped + "\r\n");
    ReadWeaponTable();
    ASSERT_EQ(Data.WeaponCount, 1);
    EXPECT_EQ(Data.WeaponTable[1].Number, 7);
    EXPECT_EQ(Data.WeaponTable[1].FireSound, "twang.wav");

    // So a plain text file is not read as plain text.
    Data = {};
    WriteAll(Shell.Folders.GameFolder + "guns.dm", "7,Bow,twang.wav\r\n");
    ReadWeaponTable();
    // The line is still counted, but flipping turns the digit 7 into 0xB7, which is no digit, so
    // Number is 0.
    EXPECT_EQ(Data.WeaponCount, 1);
    EXPECT_EQ(Data.WeaponTable[1].Number, 0);
    EXPECT_NE(Data.WeaponTable[1].Label, "Bow");
}

TEST_F(WeaponTableTest, MoreThanThirtyLinesFillTheThirtyRowsAndLogInDesignerMode) {
    std::string plain;
    for (int k = 1; k <= 31; ++k) plain += std::to_string(k) + ",w" + std::to_string(k) + "\r\n";
    for (bool designer : {false, true}) {
        Settings.DeveloperMode = designer;
        // The log is removed and the count cleared so that each pass sees its own results, not
        // those of the one before.
        DeleteFile(Shell.Folders.UserFolder + "error.log");
        Data.WeaponCount = 0;
        WriteScrambled(plain);
        ReadWeaponTable();
        EXPECT_EQ(Data.WeaponCount, 30);
        EXPECT_EQ(Data.WeaponTable[30].Label, "w30");
        EXPECT_EQ(Data.WeaponTable.UpperBound(), 30);
        std::string log = ReadAll(Shell.Folders.UserFolder + "error.log");
        if (designer)
            EXPECT_NE(log.find("guns.dm holds 31 weapons; only the first 30 are read."),
                      std::string::npos);
        else
            EXPECT_EQ(log, "");
    }
}

TEST_F(WeaponTableTest, AMissingFileLeavesTheTableEmptySilently) {
    ReadWeaponTable();
    EXPECT_TRUE(TableEmpty());
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "error.log"));
    EXPECT_TRUE(hp->window.boxes.empty());
}

// A weapon table that is there but cannot be read leaves the game without weapons, which a
// box says with the file and what was wrong, in designer mode and out of it, and error.log
// keeps.
TEST_F(WeaponTableTest, AFileThatCannotBeReadIsShownAndLoggedAndTheGameGoesOnWithoutWeapons) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        const char* why;
    };
    const std::string path = Shell.Folders.GameFolder + "guns.dm";
    for (bool designer : {false, true}) {
        for (const Case& c :
             {Case{"a changed byte",
                   [this](const std::string& p) {
                       std::string bytes = ReadAll(p);
                       // One byte is raised by one while the length stays the same, so the damage
                       // shows in the check and not in a missing line.
                       bytes[5] = static_cast<char>(bytes[5] + 1);
                       WriteAll(p, bytes);
                   },
                   "it is damaged (its check does not match its lines)"},
              Case{"cut short",
                   [this](const std::string& p) { WriteAll(p, ReadAll(p).substr(0, 8)); },
                   "it is cut short (its check line is missing)"},
              Case{"a folder",
                   [](const std::string& p) {
                       // The file has to go before a folder can take its name.
                       DeleteFile(p);
                       MakeFolders(p + "/");
                   },
                   "it cannot be read (Is a directory)"}}) {
            SCOPED_TRACE(std::string(c.what) + (designer ? ", designer mode" : ""));
            Settings.DeveloperMode = designer;
            DeleteFile(Shell.Folders.UserFolder + "error.log");
            hp->window.boxes.clear();
            // The folder case leaves a folder at this path, and the next pass could not write a
            // file over it.
            RemoveFolderTree(path);
            WriteScrambled("1,Pistol,bang.wav\r\n");
            c.damage(path);
            ReadWeaponTable();
            EXPECT_TRUE(TableEmpty());
            EXPECT_FALSE(TempCopyLeft());
            const std::string said = "Weapon table not read. " + path + ": " + c.why;
            EXPECT_NE(ReadAll(Shell.Folders.UserFolder + "error.log").find(said),
                      std::string::npos);
            ASSERT_EQ(hp->window.boxes.size(), 1u);
            EXPECT_NE(hp->window.boxes[0].text.find(said), std::string::npos);
        }
    }
}

TEST_F(WeaponTableTest, AnUnclosedQuoteIsLoggedWithTheWeaponsLine) {
    WriteScrambled("1,a\r\n2,\"Spear,s.wav\r\n");
    ReadWeaponTable();
    EXPECT_EQ(Data.WeaponCount, 2);
    // Without its closing quote the label comes out empty and the text up to the comma moves into
    // FireSound, yet the weapon still counts.
    EXPECT_EQ(Data.WeaponTable[2].Label, "");
    EXPECT_EQ(Data.WeaponTable[2].FireSound, "Spear");
    EXPECT_NE(ReadAll(Shell.Folders.UserFolder + "error.log")
                  .find("on line number  2.\r\nUnmatching quotes in Spear,s.wav"),
              std::string::npos);
}

}  // namespace
}  // namespace vorrik
