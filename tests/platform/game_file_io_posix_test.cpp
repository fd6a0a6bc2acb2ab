#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "ordinary_user.h"
#include "platform/game_file_io.h"

namespace quarlton {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own; anything in it that could block (a pipe) ends
// the test by the alarm rather than hanging it.
class GameFileIo : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quarlton-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::permissions(dir, fs::perms::all);  // the ordinary user works here too
        alarm(20);
    }
    void TearDown() override {
        alarm(0);
        fs::remove_all(dir);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string contents(const std::string& name) const { return bytesOf(dir / name); }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(dir))
            result.push_back(entry.path().filename().string());
        std::sort(result.begin(), result.end());
        return result;
    }
    static mode_t modeOf(const fs::path& file) {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
        return st.st_mode & 07777;
    }

    fs::path dir;
};

std::string faultOfReading(const std::string& path, bool* missing = nullptr) {
    try {
        GameFile(path).read();
    } catch (const FileFault& fault) {
        if (missing) *missing = fault.missing;
        return fault.what();
    }
    return "";
}

TEST_F(GameFileIo, ReadsRegularFilesAndCountsAnythingElseAsMissing) {
    put("plain", "a\r\nb");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0666), 0);
    fs::create_symlink("plain", dir / "link");
    fs::create_symlink("nowhere", dir / "dangling");
    fs::create_symlink("loop", dir / "loop");
    fs::create_symlink("/dev/null", dir / "device");

    EXPECT_EQ(GameFile(path("plain")).read(), "a\r\nb");
    EXPECT_EQ(GameFile(path("link")).read(), "a\r\nb");
    for (const char* name : {"absent", "folder", "pipe", "dangling", "loop", "device"}) {
        bool missing = false;
        EXPECT_EQ(faultOfReading(path(name), &missing), "File not found") << name;
        EXPECT_TRUE(missing) << name;
    }
    put("empty", "");
    EXPECT_EQ(GameFile(path("empty")).read(), "");
}

// ".." is the system's: a folder before it must be there, and after a link
// to a folder it leads up from where the link led.
TEST_F(GameFileIo, DotDotIsTheSystems) {
    put("table", "scores");
    fs::create_directory(dir / "sub");
    EXPECT_EQ(GameFile(path("sub/../table")).read(), "scores");
    bool missing = false;
    EXPECT_EQ(faultOfReading(path("missing/../table"), &missing), "File not found");
    EXPECT_TRUE(missing);
    EXPECT_THROW(GameFile(path("missing/../table")).replace("new"), FileFault);
    EXPECT_FALSE(GameFile(path("missing/../table")).isRegular());
    fs::create_directories(dir / "far" / "inner");
    put("far/table", "far away");
    fs::create_directory_symlink(dir / "far" / "inner", dir / "near");
    EXPECT_EQ(GameFile(path("near/../table")).read(), "far away");
    GameFile(path("near/../table")).replace("written");
    EXPECT_EQ(contents("far/table"), "written");
    EXPECT_EQ(contents("table"), "scores");
}

TEST_F(GameFileIo, UnreadableFileIsToldAsSuch) {
    put("secret", "x");
    fs::permissions(dir / "secret", fs::perms::none);
    const int result = testing::runAsOrdinaryUser([&] {
        bool missing = true;
        return faultOfReading(path("secret"), &missing) == "Permission denied" && !missing ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(GameFileIo, WritesNewAndExistingFilesWithoutLeavingTemporaryFiles) {
    GameFile(path("new")).replace("one");
    EXPECT_EQ(contents("new"), "one");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(modeOf(dir / "new"), 0666 & ~mask);

    // Set-user-id, set-group-id and sticky bits are not taken on.
    put("old", "a much longer old text");
    for (const auto& [mode, kept] : {std::pair<mode_t, mode_t>{0600, 0600},
                                     {0640, 0640},
                                     {0604, 0604},
                                     {0755, 0755},
                                     {06755, 0755},
                                     {01644, 0644}}) {
        ASSERT_EQ(::chmod(path("old").c_str(), mode), 0);
        GameFile(path("old")).replace("two");
        EXPECT_EQ(contents("old"), "two");
        EXPECT_EQ(modeOf(dir / "old"), kept) << std::oct << mode;
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"new", "old"}));
}

TEST_F(GameFileIo, LinkedNameWritesItsTargetAndStaysALink) {
    fs::create_directory(dir / "shared");
    put("shared/table", "old");
    fs::permissions(dir / "shared" / "table", static_cast<fs::perms>(0660));
    struct Case {
        const char* name;
        std::string target;  // the link's text
    };
    const Case cases[] = {
        {"relative", "shared/table"},
        {"absolute", (dir / "shared" / "table").string()},
        {"chain", "relative"},
        {"up-and-down", "shared/../shared/table"},
    };
    for (const Case& c : cases) {
        fs::create_symlink(c.target, dir / c.name);
        GameFile(path(c.name)).replace(c.name);
        EXPECT_TRUE(fs::is_symlink(dir / c.name)) << c.name;
        EXPECT_EQ(fs::read_symlink(dir / c.name), c.target) << c.name;
        EXPECT_EQ(contents("shared/table"), c.name);
        EXPECT_EQ(modeOf(dir / "shared" / "table"), 0660u) << c.name;
    }
    // A link as a folder on the way.
    fs::create_directory_symlink("shared", dir / "via");
    GameFile(path("via/table")).replace("via");
    EXPECT_EQ(contents("shared/table"), "via");
    EXPECT_TRUE(fs::is_symlink(dir / "via"));
    // A link to nothing yet makes its target.
    fs::create_symlink("shared/fresh", dir / "dangling");
    GameFile(path("dangling")).replace("made");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(contents("shared/fresh"), "made");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "shared"), fs::directory_iterator()), 2);
}

TEST_F(GameFileIo, NameThatIsNoRegularFileIsLeftAsItIs) {
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0666), 0);
    fs::create_symlink("pipe", dir / "to-pipe");
    fs::create_symlink("loop", dir / "loop");
    fs::create_symlink(".", dir / "here");
    put(".tmp-Ab12Cd", "a file of the player's");  // shaped like a temporary name
    struct Case {
        const char* name;
        const char* fault;
    };
    for (const Case& c :
         {Case{"folder", "Is a directory"}, Case{"pipe", "Not a regular file"},
          Case{"to-pipe", "Not a regular file"}, Case{"loop", "Too many levels of symbolic links"},
          Case{"here", "Is a directory"}}) {
        std::string fault;
        try {
            GameFile(path(c.name)).replace("bytes");
        } catch (const FileFault& f) {
            fault = f.what();
            EXPECT_FALSE(f.missing);
        }
        EXPECT_EQ(fault, c.fault) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_EQ(names(), (std::vector<std::string>{".tmp-Ab12Cd", "folder", "here", "loop", "pipe",
                                                 "to-pipe"}));
}

TEST_F(GameFileIo, LinksPlantedAtTemporaryNamesAreNeverFollowed) {
    put("victim", "untouched");
    put("table", "old");
    const std::vector<std::string> planted = {"table.tmp", "table.tmp-AAAAAA", "table.tmp-zz9zz9"};
    for (const std::string& name : planted) fs::create_symlink(dir / "victim", dir / name);
    for (int i = 0; i < 20; ++i) GameFile(path("table")).replace("new " + std::to_string(i));
    EXPECT_EQ(contents("victim"), "untouched");
    EXPECT_EQ(contents("table"), "new 19");
    EXPECT_FALSE(fs::is_symlink(dir / "table"));
    for (const std::string& name : planted) EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
}

TEST_F(GameFileIo, LeftoversOfKilledWritesGoButNothingElse) {
    put("table", "old");
    const std::vector<std::string> leftovers = {"table.tmp-Ab12Cd", "table.tmp-000000"};
    const std::vector<std::string> kept = {"table.tmp",         "table.tmp-Ab12C",
                                           "table.tmp-Ab12Cd7", "table.tmp-Ab-2Cd",
                                           "other.tmp-Ab12Cd",  "table.tmp-held00"};
    for (const auto& name : leftovers) put(name, "half");
    for (const auto& name : kept) put(name, "keep");
    fs::create_directory(dir / "table.tmp-folder");
    // A write still going on holds its lock.
    const int held = ::open(path("table.tmp-held00").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    GameFile(path("table")).replace("new");
    ::close(held);
    EXPECT_EQ(contents("table"), "new");
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(contents(name), "keep") << name;
    EXPECT_TRUE(fs::is_directory(dir / "table.tmp-folder"));
}

TEST_F(GameFileIo, TemporaryNamesAreTheGamesOwnPatternOnly) {
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {"QUARLTON.SCR.tmp-a1B2c3", true},   {"QUARLTON.SCR.tmp-a1B2c", false},
        {"QUARLTON.SCR.tmp-a1B2c3d", false}, {"QUARLTON.SCR.tmp-a1B2c.", false},
        {"QUARLTON.SCR.tmp", false},         {"QUARLTON.SAV.tmp-a1B2c3", false},
        {"XQUARLTON.SCR.tmp-a1B2c3", false}, {"QUARLTON.SCR", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTemporaryNameOf(c.name, "QUARLTON.SCR"), c.temporary) << c.name;
}

TEST_F(GameFileIo, FailedWriteKeepsTheOldFileAndNoTemporaryFile) {
    put("table", "old");
    {
        const testing::FileSizeLimit noRoom(0);
        EXPECT_THROW(GameFile(path("table")).replace("new"), FileFault);
    }
    EXPECT_EQ(contents("table"), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"table"});
    EXPECT_THROW(GameFile(path("missing/table")).replace("new"), FileFault);
}

// A rewrite in place that the system stops where it writes beyond the old
// end (here a size limit, past the room it took) leaves the old bytes and
// length: it writes there before it overwrites an old byte.
TEST_F(GameFileIo, FailedRewriteInPlaceKeepsTheOldFile) {
    const std::string old = "an old table of forty bytes, give or take";
    put("table", old);
    fs::create_hard_link(dir / "table", dir / "other");  // written where it stands
    {
        const testing::FileSizeLimit roomForTheOldOnly(old.size());
        EXPECT_THROW(GameFile(path("table")).replace(std::string(old.size() * 2, 'n')), FileFault);
    }
    EXPECT_EQ(contents("table"), old);
    EXPECT_EQ(fs::file_size(dir / "table"), old.size());
    GameFile(path("table")).replace("shorter");
    EXPECT_EQ(contents("other"), "shorter");
}

// What the plain rewrite always did, where no new file can take the old
// one's place: a folder the player may not write to, or a file whose owner
// he may not give a new file.
TEST_F(GameFileIo, FileThatCannotBeReplacedIsRewrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files their owners";
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileMode;
    };
    const Case cases[] = {
        {"read-only folder", 0755, testing::kOrdinaryUser, 0600},
        {"somebody else's file", 0777, 0, 0666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir / "folder";
        fs::create_directory(folder);
        ::chmod(folder.c_str(), c.folderMode);
        const fs::path file = folder / "table";
        put("folder/table", "a longer old table");
        ASSERT_EQ(::chown(file.c_str(), c.fileOwner, c.fileOwner), 0);
        ::chmod(file.c_str(), c.fileMode);
        struct stat before {};
        ::stat(file.c_str(), &before);

        EXPECT_EQ(testing::runAsOrdinaryUser([&] {
                      try {
                          GameFile(file.string()).replace("new");
                      } catch (const FileFault&) {
                          return 1;
                      }
                      return 0;
                  }),
                  0);
        struct stat after {};
        ::stat(file.c_str(), &after);
        EXPECT_EQ(bytesOf(file), "new");
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, c.fileOwner);
        EXPECT_EQ(after.st_mode & 07777, c.fileMode);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        fs::remove_all(folder);
    }
}

// A new file of its own gets the bits the system gives any new file in its
// folder: there, from the folder's default access list rather than the umask.
TEST_F(GameFileIo, NewFileTakesTheFoldersDefaultAccessList) {
    struct Entry {
        uint16_t tag, permissions;
        uint32_t id;
    };
    struct {
        uint32_t version = 2;
        Entry entries[3] = {{0x01, 6, ~0u}, {0x04, 6, ~0u}, {0x20, 4, ~0u}};  // rw-rw-r--
    } defaults;
    if (::setxattr(dir.c_str(), "system.posix_acl_default", &defaults, sizeof defaults, 0) != 0)
        GTEST_SKIP() << "no access lists here";
    const mode_t mask = ::umask(022);
    GameFile(path("new")).replace("one");
    ::umask(mask);
    EXPECT_EQ(modeOf(dir / "new"), 0664u);
}

// A file the player made read-only is not his to replace, though the folder
// would let a new file take its place; nor is it root's.
TEST_F(GameFileIo, ReadOnlyFileIsRefused) {
    for (const bool asRoot : {false, true}) {
        SCOPED_TRACE(asRoot ? "as root" : "as the player");
        if (asRoot && ::geteuid() != 0) continue;
        put("table", "frozen");
        if (::geteuid() == 0) {
            ASSERT_EQ(
                ::chown(path("table").c_str(), testing::kOrdinaryUser, testing::kOrdinaryGroup), 0);
        }
        fs::permissions(dir / "table", static_cast<fs::perms>(0444));
        const auto refused = [&] {
            try {
                GameFile(path("table")).replace("new");
            } catch (const FileFault& fault) {
                return std::string(fault.what()) == "Permission denied" ? 0 : 2;
            }
            return 1;
        };
        EXPECT_EQ(asRoot ? refused() : testing::runAsOrdinaryUser(refused), 0);
        EXPECT_EQ(contents("table"), "frozen");
        EXPECT_EQ(modeOf(dir / "table"), 0444u);
        fs::remove(dir / "table");
    }
}

// Two updates cannot overlap, whether they reach the file by its name,
// through a link to it or through a second name in another folder; the
// next may go once the first is done.
TEST_F(GameFileIo, UpdateLockKeepsOthersOutUntilItGoes) {
    using Outcome = UpdateLock::Outcome;
    const auto outcome = [&](const std::string& name) {
        return GameFile(path(name)).tryLock().outcome();
    };
    put("table", "scores");
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink(dir / "table", dir / "elsewhere" / "link");
    fs::create_hard_link(dir / "table", dir / "elsewhere" / "second-name");
    std::optional<UpdateLock> first(GameFile(path("table")).tryLock());
    ASSERT_EQ(first->outcome(), Outcome::Locked);
    for (const char* name : {"table", "elsewhere/link", "elsewhere/second-name"})
        EXPECT_EQ(outcome(name), Outcome::Busy) << name;
    // Nor from another process.
    EXPECT_EQ(testing::runAsOrdinaryUser([&] { return outcome("table") == Outcome::Busy ? 0 : 1; }),
              0);
    first.reset();
    EXPECT_EQ(outcome("elsewhere/second-name"), Outcome::Locked);
    // Nothing is left behind, and a table not made yet keeps nobody waiting.
    EXPECT_EQ(names(), (std::vector<std::string>{"elsewhere", "table"}));
    EXPECT_EQ(outcome("not-yet"), Outcome::NothingToLock);
}

// The holder's write puts a new file in the old one's place: the next game
// locks the new file, and keeps everyone after it out in turn. (A file
// replaced between a game's open and its lock is the end-to-end test's,
// which can step in at that moment.)
TEST_F(GameFileIo, UpdateLockAfterAWriteIsTheNewFiles) {
    put("table", "scores");
    const UpdateLock first = GameFile(path("table")).tryLock();
    ASSERT_EQ(first.outcome(), UpdateLock::Outcome::Locked);
    GameFile(path("table")).replace("more scores");
    const UpdateLock next = GameFile(path("table")).tryLock();
    ASSERT_EQ(next.outcome(), UpdateLock::Outcome::Locked);
    EXPECT_TRUE(GameFile(path("table")).tryLock().busy());
}

// In a folder the player may not list the file itself is locked all the
// same, whether he may write to the folder or not.
TEST_F(GameFileIo, UpdateLockInAFolderThePlayerMayNotList) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can close a folder to the player";
    for (const mode_t folderMode : {0711, 0733}) {
        SCOPED_TRACE(folderMode);
        fs::create_directory(dir / "unlisted");
        put("unlisted/table", "scores");
        fs::permissions(dir / "unlisted" / "table", static_cast<fs::perms>(0666));
        ::chmod((dir / "unlisted").c_str(), folderMode);
        const std::string table = path("unlisted/table");
        EXPECT_EQ(testing::runAsOrdinaryUser([&] {
                      const UpdateLock first = GameFile(table).tryLock();
                      if (first.outcome() != UpdateLock::Outcome::Locked) return 1;
                      return GameFile(table).tryLock().busy() ? 0 : 2;
                  }),
                  0);
        fs::remove_all(dir / "unlisted");
    }
}

// Runs `body` in a child process with mounts of its own; 125 when the
// system gives it none.
int inMountsOfItsOwn(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A table shared with another player through its access list stays his:
// it is written where it stands, also where the system shows no /proc.
TEST_F(GameFileIo, TableSharedThroughAnAccessListIsWrittenInPlace) {
    struct Entry {
        uint16_t tag, permissions;
        uint32_t id;
    };
    struct {
        uint32_t version = 2;
        Entry entries[5] = {{0x01, 6, ~0u},
                            {0x02, 6, testing::kOrdinaryUser},
                            {0x04, 4, ~0u},
                            {0x10, 6, ~0u},
                            {0x20, 4, ~0u}};  // and the ordinary user: rw-
    } list;
    for (const bool withProc : {true, false}) {
        SCOPED_TRACE(withProc ? "with /proc" : "without /proc");
        put("table", "old");
        if (::setxattr(path("table").c_str(), "system.posix_acl_access", &list, sizeof list, 0) !=
            0)
            GTEST_SKIP() << "no access lists here";
        struct stat before {};
        ::stat(path("table").c_str(), &before);
        const int result = inMountsOfItsOwn([&] {
            if (!withProc && ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) return 125;
            try {
                GameFile(path("table")).replace("new");
            } catch (const FileFault&) {
                return 1;
            }
            return 0;
        });
        if (result == 125) GTEST_SKIP() << "no mounts of a process's own here";
        EXPECT_EQ(result, 0);
        struct stat after {};
        ::stat(path("table").c_str(), &after);
        EXPECT_EQ(contents("table"), "new");
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_GT(::getxattr(path("table").c_str(), "system.posix_acl_access", nullptr, 0), 0);
        fs::remove(dir / "table");
    }
}

// A folder that an automounter keeps on the way is mounted as the game
// comes to it, as a plain open would mount it: here the kernel's own, the
// trace file system in the debug file system.
TEST_F(GameFileIo, FolderOfAnAutomounterIsMountedOnTheWay) {
    fs::create_directory(dir / "debug");
    const std::string readme = path("debug/tracing/README");
    const int result = inMountsOfItsOwn([&] {
        if (::mount("none", path("debug").c_str(), "debugfs", 0, nullptr) != 0) return 125;
        try {
            return GameFile(readme).read().empty() ? 2 : 0;
        } catch (const FileFault&) {
            return 1;
        }
    });
    if (result == 125) GTEST_SKIP() << "no debug file system to mount here";
    EXPECT_EQ(result, 0);
}

// Another name for the same file keeps seeing what is written.
TEST_F(GameFileIo, HardLinkedTableStaysShared) {
    put("table", "old");
    fs::create_hard_link(dir / "table", dir / "other");
    GameFile(path("table")).replace("new");
    EXPECT_EQ(contents("other"), "new");
    EXPECT_TRUE(fs::equivalent(dir / "table", dir / "other"));
    EXPECT_EQ(names(), (std::vector<std::string>{"other", "table"}));
}

// In a folder others may write to (a group's, or anyone's, sticky or not),
// a link somebody else planted is neither read nor written through, be it
// the name itself or a folder on the way to it; the player's own and the
// folder owner's are.
TEST_F(GameFileIo, LinksOfOthersInASharedFolderAreNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    constexpr uid_t kStranger = 12345;
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);  // root's
    fs::create_directory(dir / "private");
    const std::string sharedPath = shared.string(), mine = path("private/mine");
    struct Case {
        const char* what;
        uid_t owner;  // of the link that leads out of the shared folder
        bool followed;
        std::string path;  // the path the game is given
        // A link of the player's own in the shared folder, on the way, if any.
        std::string ownLinkText;
    };
    const Case cases[] = {
        {"a stranger's link as the name", kStranger, false, sharedPath + "/name", ""},
        {"the player's own link as the name", testing::kOrdinaryUser, true, sharedPath + "/name",
         ""},
        {"the folder owner's link as the name", 0, true, sharedPath + "/name", ""},
        {"a stranger's link as a folder", kStranger, false, sharedPath + "/folder/mine", ""},
        {"the player's own link as a folder", testing::kOrdinaryUser, true,
         sharedPath + "/folder/mine", ""},
        {"a stranger's folder link behind the player's link", kStranger, false, sharedPath + "/own",
         "folder/mine"},
        {"a stranger's folder link behind the player's absolute link", kStranger, false,
         sharedPath + "/own", sharedPath + "/folder/mine"},
        {"the player's folder link behind his link", testing::kOrdinaryUser, true,
         sharedPath + "/own", "folder/mine"},
    };
    const auto link = [](const fs::path& text, const fs::path& at, uid_t owner) {
        fs::create_symlink(text, at);
        return ::lchown(at.c_str(), owner, owner) == 0;
    };
    for (const mode_t folderMode : {02775, 0777, 01777}) {
        ::chmod(shared.c_str(), folderMode);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in a folder of mode " +
                         std::to_string(folderMode));
            put("private/mine", "the player's own file");
            ASSERT_EQ(::chown(mine.c_str(), testing::kOrdinaryUser, testing::kOrdinaryGroup), 0);
            ASSERT_TRUE(link(mine, shared / "name", c.owner));
            ASSERT_TRUE(link(dir / "private", shared / "folder", c.owner));
            if (!c.ownLinkText.empty()) {
                ASSERT_TRUE(link(c.ownLinkText, shared / "own", testing::kOrdinaryUser));
            }
            const int result = testing::runAsOrdinaryUser([&] {
                if (GameFile(c.path).isRegular() != c.followed) return 3;
                const std::string reading = faultOfReading(c.path);
                std::string writing;
                try {
                    GameFile(c.path).replace("written");
                } catch (const FileFault& fault) {
                    writing = fault.what();
                }
                if (reading.empty() && writing.empty()) return 0;
                return reading == "Permission denied" && writing == "Permission denied" ? 1 : 2;
            });
            EXPECT_EQ(result, c.followed ? 0 : 1);
            EXPECT_EQ(contents("private/mine"), c.followed ? "written" : "the player's own file");
            for (const char* name : {"name", "folder", "own"}) {
                EXPECT_EQ(fs::is_symlink(shared / name),
                          name != std::string("own") || !c.ownLinkText.empty());
                fs::remove(shared / name);
            }
        }
    }
}

// A stranger who may write to the shared folder that holds the player's
// installation swaps it, over and over, with a link of his own to another
// folder (the player's private one, or the stranger's). Whatever the game
// finds on its way, it never writes into the other folder: the
// installation is followed once and then held, and the stranger's link is
// never followed.
TEST_F(GameFileIo, FolderSwappedForAStrangersLinkOnTheWayIsNeverWrittenThrough) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    constexpr uid_t kStranger = 12345;
    constexpr auto kPatience = std::chrono::seconds(30);
    alarm(static_cast<unsigned>(4 * kPatience.count()));  // three cases, and the rest
    const fs::path shared = dir / "shared", game = shared / "game", evil = shared / "evil";
    struct Case {
        const char* what;
        mode_t sharedMode;
        const char* elsewhere;  // the folder the stranger's link leads to
        uid_t elsewhereOwner;
        mode_t elsewhereMode;
    };
    const Case cases[] = {
        {"anyone's folder, link to the player's private folder", 0777, "private",
         testing::kOrdinaryUser, 0700},
        {"the group's folder, link to the player's private folder", 02775, "private",
         testing::kOrdinaryUser, 0700},
        {"anyone's folder, link to the stranger's folder", 0777, "strangers", kStranger, 0777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path elsewhere = dir / c.elsewhere;
        fs::create_directories(game);
        fs::create_directory(elsewhere);
        ASSERT_EQ(::chown(shared.c_str(), 0, testing::kOrdinaryGroup), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.sharedMode), 0);
        ASSERT_EQ(::chown(game.c_str(), testing::kOrdinaryUser, testing::kOrdinaryGroup), 0);
        put("shared/game/QUARLTON.SCR", "the game's table");
        ASSERT_EQ(::chown((game / "QUARLTON.SCR").c_str(), testing::kOrdinaryUser,
                          testing::kOrdinaryGroup),
                  0);
        if (c.elsewhereOwner == testing::kOrdinaryUser)
            put(std::string(c.elsewhere) + "/QUARLTON.SCR", "kept");
        fs::create_symlink(elsewhere, evil);
        ASSERT_EQ(::lchown(evil.c_str(), kStranger, kStranger), 0);
        for (const auto& entry : fs::recursive_directory_iterator(elsewhere))
            ASSERT_EQ(::chown(entry.path().c_str(), c.elsewhereOwner, c.elsewhereOwner), 0);
        ASSERT_EQ(::chown(elsewhere.c_str(), c.elsewhereOwner, c.elsewhereOwner), 0);
        ASSERT_EQ(::chmod(elsewhere.c_str(), c.elsewhereMode), 0);

        // The stranger is a process of his own: a thread would share the
        // memory allocator's locks with the player's forked process.
        const pid_t test = ::getpid();
        const pid_t stranger = ::fork();
        if (stranger == 0) {
            // Gone with the test, should its alarm end it.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test) ::_exit(1);
            for (;;) ::renameat2(AT_FDCWD, game.c_str(), AT_FDCWD, evil.c_str(), RENAME_EXCHANGE);
        }
        ASSERT_GT(stranger, 0);
        // At least 400 tries race the swaps, and more until one gets
        // through: on a busy machine that can take a while.
        const std::string table = (game / "QUARLTON.SCR").string();
        const int gotThrough = testing::runAsOrdinaryUser([&] {
            const auto giveUp = std::chrono::steady_clock::now() + kPatience;
            bool through = false;
            for (int i = 0; i < 400 || (!through && std::chrono::steady_clock::now() < giveUp);
                 ++i) {
                try {
                    GameFile(table).read();
                    GameFile(table).replace("written");
                    through = true;
                } catch (const FileFault&) {
                }
            }
            return through ? 1 : 0;
        });
        ::kill(stranger, SIGKILL);
        ::waitpid(stranger, nullptr, 0);
        EXPECT_EQ(gotThrough, 1) << "the game never got through";
        std::vector<std::string> there;
        for (const auto& entry : fs::directory_iterator(elsewhere))
            there.push_back(entry.path().filename().string() + ": " + bytesOf(entry.path()));
        EXPECT_EQ(there, c.elsewhereOwner == testing::kOrdinaryUser
                             ? std::vector<std::string>{"QUARLTON.SCR: kept"}
                             : std::vector<std::string>{});
        fs::remove_all(shared);
        fs::remove_all(elsewhere);
    }
}

// Root writes a player's file: it stays the player's.
TEST_F(GameFileIo, OwnerIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    put("table", "old");
    ASSERT_EQ(::chown(path("table").c_str(), testing::kOrdinaryUser, testing::kOrdinaryGroup), 0);
    GameFile(path("table")).replace("new");
    struct stat st {};
    ::stat(path("table").c_str(), &st);
    EXPECT_EQ(st.st_uid, testing::kOrdinaryUser);
    EXPECT_EQ(st.st_gid, testing::kOrdinaryGroup);
    EXPECT_EQ(contents("table"), "new");
}

}  // namespace
}  // namespace quarlton
