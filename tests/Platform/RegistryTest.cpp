#include "Platform/Registry.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/FormatSystemError.h"

namespace Orvex::Platform {
namespace {

class RegistryFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvex-registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir + "/registry.ini";
    }
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

    void Write(const std::string& content) const { std::ofstream(m_path, std::ios::binary) << content; }

    std::string Read() const {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> DirectoryEntries(const std::string& dir) const {
        std::vector<std::string> names;
        DIR* handle = opendir(dir.c_str());
        while (dirent* entry = readdir(handle)) {
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") {
                names.push_back(entry->d_name);
            }
        }
        closedir(handle);
        return names;
    }

    std::string m_dir;
    std::string m_path;
};

std::string Get(const Registry& registry, const char* key, const char* name) {
    std::string data = "<absent>";
    registry.GetValue(key, name, data);
    return data;
}

TEST_F(RegistryFile, ReadsValuesOfAKeyIgnoringAsciiCaseAndLayout) {
    Write(
        "\xEF\xBB\xBF; leading comment\r\n"
        "[SOFTWARE\\Orvex\\Driver]\r\n"
        "  LogLevel = 4  \r\n"
        "# another comment\n"
        "ErrorMessagesPath=/usr/share/orvex; not a comment\n"
        "Padded=\"  two blanks  \"\n"
        "Empty=\n"
        "Equals=a=b\n"
        "loglevel=5\n"
        "\n"
        "[ software\\ORVEX\\driver ]\n"
        "Later=x");
    const Registry registry(m_path);

    const std::vector<Registry::Value> values = registry.GetValues("Software\\Orvex\\Driver");
    std::vector<std::string> names;
    for (const Registry::Value& value : values) {
        names.push_back(value.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LogLevel", "ErrorMessagesPath", "Padded", "Empty", "Equals",
                                               "Later"}));
    EXPECT_EQ(Get(registry, "SOFTWARE\\Orvex\\Driver", "LOGLEVEL"), "5");
    EXPECT_EQ(Get(registry, "SOFTWARE\\Orvex\\Driver", "errormessagespath"),
              "/usr/share/orvex; not a comment");
    EXPECT_EQ(Get(registry, "SOFTWARE\\Orvex\\Driver", "Padded"), "  two blanks  ");
    EXPECT_EQ(Get(registry, "SOFTWARE\\Orvex\\Driver", "Empty"), "");
    EXPECT_EQ(Get(registry, "SOFTWARE\\Orvex\\Driver", "Equals"), "a=b");
    EXPECT_EQ(Get(registry, "SOFTWARE\\Orvex\\Driver", "Missing"), "<absent>");
    EXPECT_EQ(Get(registry, "SOFTWARE\\Orvex\\Other", "LogLevel"), "<absent>");
}

TEST_F(RegistryFile, ParentKeysExistThroughTheirSubkeys) {
    Write(
        "[SOFTWARE\\ODBC\\ODBC.INI\\Sales]\nHost=a\n"
        "[SOFTWARE\\ODBC\\ODBC.INI\\Test DSN\\Options]\n"
        "[software\\odbc\\odbc.ini\\SALES]\nPort=1\n"
        "[SOFTWARE\\ODBC\\ODBC.INI]\nDefault=Sales\n");
    const Registry registry(m_path);

    EXPECT_TRUE(registry.HasKey("SOFTWARE"));
    EXPECT_TRUE(registry.HasKey("software\\odbc"));
    EXPECT_TRUE(registry.HasKey("SOFTWARE\\ODBC\\ODBC.INI\\Test DSN"));
    EXPECT_FALSE(registry.HasKey("SOFTWARE\\OD"));
    EXPECT_FALSE(registry.HasKey("SOFTWARE\\ODBC\\"));
    EXPECT_EQ(registry.GetSubkeys("SOFTWARE\\ODBC\\ODBC.INI"),
              (std::vector<std::string>{"Sales", "Test DSN"}));
    EXPECT_EQ(registry.GetSubkeys("SOFTWARE"), (std::vector<std::string>{"ODBC"}));
    EXPECT_TRUE(registry.GetSubkeys("SOFTWARE\\ODBC\\ODBC.INI\\Sales").empty());
    EXPECT_EQ(registry.GetValues("SOFTWARE\\ODBC\\ODBC.INI\\Sales").size(), 2u);
    EXPECT_TRUE(registry.GetValues("SOFTWARE\\ODBC").empty());
}

TEST_F(RegistryFile, MissingFileIsAnEmptyHive) {
    for (const std::string& path : {m_path, m_dir + "/no/such/dir/registry.ini", std::string()}) {
        SCOPED_TRACE(path);
        const Registry registry(path);
        EXPECT_FALSE(registry.HasKey("SOFTWARE"));
        EXPECT_TRUE(registry.GetValues("SOFTWARE\\Orvex\\Driver").empty());
    }
}

TEST_F(RegistryFile, MalformedFileIsRejectedNamingTheLine) {
    struct Case {
        const char* name;
        std::string content;
        const char* where;
    };
    const Case cases[] = {
        {"ValueBeforeAnySection", "A=1\n", ":1:"},
        {"LineWithoutEquals", "[K]\nA=1\njust words\n", ":3:"},
        {"UnclosedHeader", "[K]\n[K\\Sub\n", ":2:"},
        {"EmptyKeyPathPart", "[K\\\\Sub]\n", ":1:"},
        {"LeadingSeparator", "[\\K]\n", ":1:"},
        {"EmptyName", "[K]\n = 1\n", ":2:"},
        {"NulInLine", std::string("[K]\nA=\0\n", 7), ":2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.content);
        try {
            Registry registry(m_path);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(m_path + c.where), std::string::npos) << error.what();
        }
    }
}

TEST_F(RegistryFile, SomethingOtherThanAFileIsAnError) {
    ASSERT_EQ(mkdir(m_path.c_str(), 0700), 0);
    EXPECT_THROW(Registry registry(m_path), std::runtime_error);
}

TEST_F(RegistryFile, SaveKeepsCommentsAndRoundTripsAwkwardValues) {
    Write("; hand-written\n[SOFTWARE\\Orvex\\Driver]\nlogLevel = 2 ; trailing\n\n# tail comment\n");
    Registry registry(m_path);
    const std::vector<std::string> awkward = {"", " lead", "trail\t", "\"quoted\"", "\"", "a\"b", "x=y;#[z]"};
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        registry.SetValue("SOFTWARE\\Orvex\\Driver", "V" + std::to_string(i), awkward[i]);
    }
    registry.SetValue("SOFTWARE\\ORVEX\\DRIVER", "LOGLEVEL", "6");
    registry.SetValue("SOFTWARE\\ODBC\\ODBC.INI\\New DSN", "Host", "h");
    registry.Save();

    const std::string text = Read();
    EXPECT_EQ(text.rfind("; hand-written\n[SOFTWARE\\Orvex\\Driver]\nlogLevel=6\nV0=\n", 0), 0u) << text;
    EXPECT_NE(text.find("\n\n# tail comment\n\n[SOFTWARE\\ODBC\\ODBC.INI\\New DSN]\nHost=h\n"),
              std::string::npos)
        << text;
    const Registry reread(m_path);
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        SCOPED_TRACE(awkward[i]);
        EXPECT_EQ(Get(reread, "SOFTWARE\\Orvex\\Driver", ("V" + std::to_string(i)).c_str()), awkward[i]);
    }
    EXPECT_EQ(Get(reread, "SOFTWARE\\Orvex\\Driver", "LogLevel"), "6");
    EXPECT_EQ(DirectoryEntries(m_dir), std::vector<std::string>{"registry.ini"});
}

TEST_F(RegistryFile, RejectsWhatTheFileCannotHoldAndChangesNothing) {
    Registry registry(m_path);
    struct Case {
        const char* key;
        const char* name;
        std::string data;
    };
    const Case cases[] = {
        {"K\\", "A", "1"},
        {"K]x", "A", "1"},
        {" K", "A", "1"},
        {"K", "", "1"},
        {"K", "A=B", "1"},
        {"K", " A", "1"},
        {"K", "[A", "1"},
        {"K", ";A", "1"},
        {"K", "A", "two\nlines"},
        {"K", "A", "cr\r"},
        {"K", "A", std::string("n\0l", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "|" + c.name);
        EXPECT_THROW(registry.SetValue(c.key, c.name, c.data), std::invalid_argument);
    }
    EXPECT_FALSE(registry.HasKey("K"));
}

TEST_F(RegistryFile, SaveCreatesOwnerOnlyFileAndDirectoriesButKeepsExistingMode) {
    const std::string nested = m_dir + "/config/orvex/registry.ini";
    Registry fresh(nested);
    fresh.SetValue("SOFTWARE\\Orvex\\Driver", "LogLevel", "1");
    fresh.Save();
    struct stat info {};
    ASSERT_EQ(stat(nested.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((m_dir + "/config/orvex").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(Get(Registry(nested), "SOFTWARE\\Orvex\\Driver", "LogLevel"), "1");

    Write("[K]\nA=1\n");
    ASSERT_EQ(chmod(m_path.c_str(), 0644), 0);
    Registry shared(m_path);
    shared.SetValue("K", "A", "2");
    shared.Save();
    ASSERT_EQ(stat(m_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// Every user's driver reads the machine-wide store: what its save creates is readable by all.
TEST_F(RegistryFile, MachineWideSaveCreatesReadableFileAndDirectories) {
    // Even a saving process whose umask hides everything from others.
    const mode_t previous = umask(077);
    const std::string nested = m_dir + "/etc/orvex/registry.ini";
    Registry system(nested, RegistryHive::LocalMachine);
    system.SetValue("SOFTWARE\\Orvex\\Driver", "LogLevel", "1");
    system.Save();
    umask(previous);
    struct stat info {};
    ASSERT_EQ(stat(nested.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    ASSERT_EQ(stat((m_dir + "/etc/orvex").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    ASSERT_EQ(stat((m_dir + "/etc").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);

    // A file that exists keeps its bits, whichever hive saves it.
    ASSERT_EQ(chmod(nested.c_str(), 0640), 0);
    Registry again(nested, RegistryHive::LocalMachine);
    again.SetValue("SOFTWARE\\Orvex\\Driver", "LogLevel", "2");
    again.Save();
    ASSERT_EQ(stat(nested.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(RegistryFile, FailedSaveLeavesTheOldFile) {
    Write("[K]\nA=1\n");
    const std::string blocker = m_dir + "/plain";
    std::ofstream(blocker) << "x";
    Registry unwritable(blocker + "/registry.ini");
    unwritable.SetValue("K", "A", "2");
    EXPECT_THROW(unwritable.Save(), std::system_error);
    EXPECT_THROW(Registry(std::string()).Save(), std::system_error);
    EXPECT_EQ(Read(), "[K]\nA=1\n");
}

TEST_F(RegistryFile, LockedUpdatesCreateKeysAndSetAndDeleteValues) {
    Write("; kept\n[K]\nA=1\nB=2\n[k]\na=3\n");
    EXPECT_EQ(0, Registry::Update(m_path, RegistryHive::LocalMachine,
                                  [](Registry& store) { return store.DeleteValue("K", "a"); }));
    EXPECT_EQ("; kept\n[K]\nB=2\n[k]\n", Read());
    EXPECT_EQ(0, Registry::Update(m_path, RegistryHive::LocalMachine, [](Registry& store) {
                  const bool created = store.CreateKey("SOFTWARE\\New");
                  return store.CreateKey("k") || created;
              }));
    EXPECT_EQ("; kept\n[K]\nB=2\n[k]\n\n[SOFTWARE\\New]\n", Read());
    // A change that changes nothing writes nothing, and a delete of what is absent is no error.
    EXPECT_EQ(0, Registry::Update(m_path, RegistryHive::LocalMachine,
                                  [](Registry& store) { return store.DeleteValue("K", "missing"); }));
    EXPECT_EQ(0, Registry::Update(m_path, RegistryHive::LocalMachine, [](Registry& store) {
                  store.SetValue("SOFTWARE\\New", "V", "x");
                  return true;
              }));
    EXPECT_EQ("x", Get(Registry(m_path), "SOFTWARE\\New", "V"));
    // The lock file goes with the lock: nothing but the store stays in its folder.
    EXPECT_EQ(std::vector<std::string>({"registry.ini"}), [&] {
        std::vector<std::string> names = DirectoryEntries(m_dir);
        std::sort(names.begin(), names.end());
        return names;
    }());
}

TEST_F(RegistryFile, FailedUpdatesGiveTheirErrnoAndLeaveTheFile) {
    Write("[K]\nA=1\n");
    const std::string blocker = m_dir + "/plain";
    std::ofstream(blocker) << "x";
    const std::string malformed = m_dir + "/malformed.ini";
    std::ofstream(malformed) << "no section\n";
    const auto setValue = [](const char* name) {
        return [name](Registry& store) {
            store.SetValue("K", name, "2");
            return true;
        };
    };
    const struct {
        const char* name;
        std::string path;
        const char* valueName;
        int error;
    } cases[] = {
        {"below a regular file", blocker + "/registry.ini", "A", ENOTDIR},
        {"no file for the hive", "", "A", ENOENT},
        {"a name the file cannot hold", m_path, "A=B", EINVAL},
        {"not a store", malformed, "A", EBADMSG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error, Registry::Update(c.path, RegistryHive::LocalMachine, setValue(c.valueName)));
    }
    EXPECT_EQ("[K]\nA=1\n", Read());
    // A failed change leaves no lock file behind either.
    std::vector<std::string> names = DirectoryEntries(m_dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::vector<std::string>({"malformed.ini", "plain", "registry.ini"}), names);
}

TEST(FormatSystemError, GivesTheSystemTextOrUnknownError) {
    EXPECT_EQ("Permission denied", FormatSystemError(EACCES));
    EXPECT_EQ("Not a directory", FormatSystemError(ENOTDIR));
    EXPECT_EQ("Unknown error", FormatSystemError(99999));
    EXPECT_EQ("Unknown error", FormatSystemError(-1));
}

class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : m_name(name) {
        const char* value = std::getenv(name);
        m_had = value != nullptr;
        m_value = m_had ? value : "";
    }
    ~EnvironmentGuard() {
        if (m_had) {
            setenv(m_name, m_value.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    bool m_had;
    std::string m_value;
};

TEST(Registry, HivePathsFollowTheEnvironment) {
    EnvironmentGuard system("ORVEX_SYSTEM_REGISTRY");
    EnvironmentGuard user("ORVEX_USER_REGISTRY");
    EnvironmentGuard config("XDG_CONFIG_HOME");
    EnvironmentGuard home("HOME");

    unsetenv("ORVEX_SYSTEM_REGISTRY");
    unsetenv("ORVEX_USER_REGISTRY");
    setenv("HOME", "/home/someone", 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Registry::GetHivePath(RegistryHive::LocalMachine), "/etc/orvex/registry.ini");
    EXPECT_EQ(Registry::GetHivePath(RegistryHive::CurrentUser), "/home/someone/.config/orvex/registry.ini");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(Registry::GetHivePath(RegistryHive::CurrentUser), "/home/someone/.config/orvex/registry.ini");
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(Registry::GetHivePath(RegistryHive::CurrentUser), "/xdg/orvex/registry.ini");

    setenv("ORVEX_SYSTEM_REGISTRY", "/tmp/s.ini", 1);
    setenv("ORVEX_USER_REGISTRY", "/tmp/u.ini", 1);
    EXPECT_EQ(Registry::GetHivePath(RegistryHive::LocalMachine), "/tmp/s.ini");
    EXPECT_EQ(Registry::GetHivePath(RegistryHive::CurrentUser), "/tmp/u.ini");
    setenv("ORVEX_USER_REGISTRY", "", 1);
    EXPECT_EQ(Registry::GetHivePath(RegistryHive::CurrentUser), "/xdg/orvex/registry.ini");
}

}  // namespace
}  // namespace Orvex::Platform
