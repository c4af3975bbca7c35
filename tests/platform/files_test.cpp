/*
 * Checks how the engine finds, reads and writes files: names matched without regard to case or
 * held inside a folder, reads kept to a limit, and writes that refuse anything but a regular file.
 * The tests lay out small trees, with FIFOs and symbolic links where the kind of file matters, and
 * compare contents, error texts and what is left on disk. Tables keep each name beside its
 * expected outcome.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "bounded_child.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using FilesTest = testing::EngineTest;

TEST_F(FilesTest, NamesResolveWithoutRegardToCase) {
    MakeFolders(root + "Data/Levels");
    WriteAll(root + "Data/Saveslots.dm", "x");
    WriteAll(root + "Data/Levels/Level1.LVL", "y");
    // Backslashes count as separators, and each part that exists takes its real case; from the
    // first missing part on, the name stays as asked, so "DATA/new.txt" becomes "Data/new.txt".
    struct Case {
        std::string asked, resolved;
    } cases[] = {
        {root + "Data/SAVESLOTS.DM", root + "Data/Saveslots.dm"},
        {root + "data\\levels\\level1.lvl", root + "Data/Levels/Level1.LVL"},
        {root + "DATA/new.txt", root + "Data/new.txt"},  // to be created: kept as given
        {root + "Data/Missing/x.dm", root + "Data/Missing/x.dm"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.asked), c.resolved) << c.asked;
    EXPECT_TRUE(FileExists(root + "DATA\\SAVESLOTS.DM"));
    // The folder is found under this name, but FileExists answers for files only.
    EXPECT_FALSE(FileExists(root + "data"));
    EXPECT_TRUE(FolderExists(root + "data"));
}

// A script may name a file under any number of folders; the look-up costs one listing per
// folder that is there, not one per folder named.
TEST_F(FilesTest, AFileUnderThousandsOfMissingFoldersResolvesAtOnce) {
    MakeFolders(root + "Data");
    std::string asked = root + "DATA", resolved = root + "Data";
    // The names F0 to F1999 with their separators come to nearly 11,000 characters, beyond the
    // 4096 that Linux takes in one path; only Data is there to be listed.
    for (int i = 0; i < 2000; ++i) {
        asked += "\\F" + std::to_string(i);
        resolved += "/F" + std::to_string(i);
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ResolvePath(asked + "\\x.wav"), resolved + "/x.wav");
    EXPECT_FALSE(FileExists(asked + "/x.wav"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(FilesTest, NamesFromDataStayInsideTheirFolder) {
    WriteAll(Shell.Folders.GameFolder + "Sound.wav", "s");
    EXPECT_EQ(ResolveInFolder(Shell.Folders.GameFolder, "SOUND.WAV"),
              Shell.Folders.GameFolder + "Sound.wav");
    // An empty result is the refusal. "a\\..\\..\\b" goes down one folder and up two, so it ends
    // outside although it does not begin with dots.
    for (const char* bad : {"../user/x", "a\\..\\..\\b", "/etc/passwd", "C:\\x", ""})
        EXPECT_EQ(ResolveInFolder(Shell.Folders.GameFolder, bad), "") << bad;
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    std::string path = Shell.Folders.UserFolder + "Saveslots.dm";
    // 500 old bytes against 3 new ones: a write that did not shorten the file would leave 497 of
    // them behind.
    WriteAll(path, std::string(500, 'a'));
    ASSERT_TRUE(WriteFileAtomic(Shell.Folders.UserFolder + "SAVESLOTS.DM", "new"));
    EXPECT_EQ(ReadAll(path), "new");
    // A single entry shows two things: no temporary is left, and SAVESLOTS.DM replaced the
    // existing file instead of standing beside it.
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder), std::vector<std::string>{"Saveslots.dm"});
    // An unwritable folder fails and leaves the old file as it was.
    ::chmod(Shell.Folders.UserFolder.c_str(), 0500);
    // Mode 0500 lets the folder be listed but no entry be made or renamed in it. The result is
    // only kept here, so that the mode is restored before anything is checked.
    bool wrote = WriteFileAtomic(path, "lost");
    ::chmod(Shell.Folders.UserFolder.c_str(), 0700);
    if (::geteuid() != 0) {
        EXPECT_FALSE(wrote);  // root ignores the folder's mode
    }
    // Where the write went through, as it can for root, the file rightly holds "lost".
    if (!wrote) {
        EXPECT_EQ(ReadAll(path), "new");
    }
}

TEST_F(FilesTest, PrivateTempFolderIsOwnerOnly) {
    std::string t = MakePrivateTempFolder();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), '/');
    struct stat st;
    ASSERT_EQ(::stat(t.c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call hands back the same folder instead of making another.
    EXPECT_EQ(MakePrivateTempFolder(), t);
    RemovePrivateTempFolder();
    EXPECT_FALSE(FolderExists(t));
}

TEST_F(FilesTest, UserFolderFollowsXdgDataHome) {
    ::setenv("XDG_DATA_HOME", (root + "xdg").c_str(), 1);
    // Nothing here makes xdg/demo beforehand, so the call itself must create it.
    EXPECT_EQ(UserDataFolder("demo"), root + "xdg/demo/");
    EXPECT_TRUE(FolderExists(root + "xdg/demo"));
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, AWholeReadTakesOnlyARegularFileUpToItsLimit) {
    // 16 and 17 bytes lie on either side of the limit of 16 used below: the limit itself is still
    // allowed.
    WriteAll(root + "full.txt", std::string(16, 'x'));
    WriteAll(root + "over.txt", std::string(17, 'x'));
    WriteAll(root + "empty.txt", "");
    MakeFolders(root + "folder");
    ASSERT_EQ(::mkfifo((root + "fifo").c_str(), 0600), 0);  // no writer: an open would wait
    // The link is followed to judge the kind, so "zero" is refused as a device and "dangling" as
    // missing.
    ASSERT_EQ(::symlink("/dev/zero", (root + "zero").c_str()), 0);
    ASSERT_EQ(::symlink((root + "gone").c_str(), (root + "dangling").c_str()), 0);
    struct Case {
        const char* name;
        bool read;
        const char* bytes;
        const char* why;  // LastFileError after a refusal
        bool aFile;       // WhyNotAFile is ""
    } cases[] = {
        {"full.txt", true, "xxxxxxxxxxxxxxxx", "", true},
        {"FULL.TXT", true, "xxxxxxxxxxxxxxxx", "", true},
        {"empty.txt", true, "", "", true},
        {"over.txt", false, "", "File too large (over 16 bytes)", true},
        {"folder", false, "", "Is a directory", false},
        {"fifo", false, "", "Not a regular file (a named pipe)", false},
        {"zero", false, "", "Not a regular file (a device)", false},
        {"dangling", false, "", "No such file or directory", false},
        {"missing", false, "", "No such file or directory", false},
    };
    for (const Case& c : cases) {
        // Starts out filled, to show that a refusal empties the string, as does reading an empty
        // file, instead of leaving the old bytes in it.
        std::string bytes = "old";
        EXPECT_EQ(ReadFileBytes(root + c.name, 16, bytes), c.read) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
        if (!c.read) {
            EXPECT_EQ(LastFileError(), c.why) << c.name;
        }
        // Judges the kind and not the size: over.txt is refused by the read above, yet it is a
        // file.
        EXPECT_EQ(WhyNotAFile(root + c.name), c.aFile ? "" : c.why) << c.name;
    }
    std::string bytes;
    // The same 17 bytes pass once the limit is 17, so the refusal above hung on the limit alone.
    EXPECT_TRUE(ReadFileBytes(root + "over.txt", 17, bytes));
    EXPECT_EQ(bytes.size(), 17u);
    // A file whose size does not tell what it holds (as those of /proc) is cut at the limit
    // all the same.
    EXPECT_FALSE(ReadFileBytes("/proc/self/maps", 16, bytes));
    EXPECT_EQ(LastFileError(), "File too large (over 16 bytes)");
}

TEST_F(FilesTest, OnlyANameThatNothingHasIsFree) {
    WriteAll(root + "file.txt", "x");
    MakeFolders(root + "folder");
    ASSERT_EQ(::mkfifo((root + "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((root + "gone").c_str(), (root + "dangling").c_str()), 0);
    // A dangling link takes up its name although its target is missing, and another spelling of
    // file.txt counts as the same name.
    for (const char* taken : {"file.txt", "FILE.TXT", "folder", "fifo", "dangling"})
        EXPECT_FALSE(NameIsFree(root + taken)) << taken;
    // Nothing can stand below file.txt, as it is no folder, so a name there counts as free.
    for (const char* free : {"missing.txt", "missing/inside.txt", "file.txt/inside"})
        EXPECT_TRUE(NameIsFree(root + free)) << free;
}

// A FIFO without a reader would hold a plain open for writing forever; one with a reader, or
// a device, would swallow the bytes as though they were written. Every write refuses what
// is not a regular file with the readers' reason and leaves it standing as it was.
TEST_F(FilesTest, AWriteGoesOnlyIntoARegularFile) {
    MakeFolders(root + "folder");
    ASSERT_EQ(::mkfifo((root + "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root + "fifo-read").c_str(), 0600), 0);
    // O_NONBLOCK lets this open return without a writer. The reader stays open through all the
    // runs, so that bytes wrongly written to fifo-read could be taken out and noticed.
    const int reader = ::open((root + "fifo-read").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::symlink("/dev/null", (root + "null").c_str()), 0);
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {
        {"fifo", "Not a regular file (a named pipe)"},
        {"FIFO-READ", "Not a regular file (a named pipe)"},
        {"null", "Not a regular file (a device)"},
        {"folder", "Is a directory"},
    };
    using Write = bool (*)(const std::string&, std::string_view);
    // The lambda gives WriteFileAtomic the signature of the other two, so that one loop runs three
    // writes against four targets.
    const std::pair<const char*, Write> writes[] = {
        {"write", WriteFileBytes},
        {"append", AppendFileBytes},
        {"atomic write",
         [](const std::string& p, std::string_view b) { return WriteFileAtomic(p, b); }},
    };
    for (const auto& [how, write] : writes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(how) + " into " + c.name);
            const std::string path = root + c.name;
            struct stat before {};
            // ResolvePath is needed since FIFO-READ stands on disk as fifo-read; lstat looks at
            // the link "null" itself and not at the device behind it.
            ASSERT_EQ(::lstat(ResolvePath(path).c_str(), &before), 0);
            // The lambda joins the outcome and its reason into one report, such as "refused: Is a
            // directory", so a single comparison covers both.
            const testing::ChildRun run = testing::RunBounded(
                [&] { return write(path, "bytes") ? "written" : "refused: " + LastFileError(); },
                64, 10);
            EXPECT_EQ(run.stopped, "");
            EXPECT_EQ(run.report, std::string("refused: ") + c.why);
            char got[8];
            // With no bytes waiting, read gives 0 when no writer has the FIFO open and -1 when one
            // has; either will do.
            EXPECT_LE(::read(reader, got, sizeof got), 0) << "the reader was given bytes";
            struct stat after {};
            ASSERT_EQ(::lstat(ResolvePath(path).c_str(), &after), 0);
            // An atomic write that renamed its temporary over the target would leave another inode
            // under the name.
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
    }
    ::close(reader);
    // A refused atomic write must not leave its temporary behind either.
    for (const std::string& name : ListFolder(root))
        EXPECT_EQ(name.find(kAtomicTempMark), std::string::npos) << name;
}

}  // namespace
}  // namespace vorrik
