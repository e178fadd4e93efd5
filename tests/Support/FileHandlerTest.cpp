#include "Support/FileHandler.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Support/InvalidArgumentException.h"
#include "Support/ProductException.h"
#include "Support/ScratchDirectory.h"

namespace Orvex::Support {
namespace {

using Testing::Exists;
using Testing::ReadWholeFile;
using Testing::ScratchDirectory;
using Testing::WriteWholeFile;

void Log(FileHandler& in_handler, const char* in_format, ...) __attribute__((format(printf, 2, 3)));
void Log(FileHandler& in_handler, const char* in_format, ...) {
    va_list args;
    va_start(args, in_format);
    try {
        in_handler.Write(in_format, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

std::string KeyOf(const ErrorException& in_error) {
    return in_error.GetMessageKeyOrText().GetAsEncodedString(ENC_UTF8);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* in_name, const std::string& in_value) : m_name(in_name) {
        const char* old = std::getenv(in_name);
        m_hadValue = old != nullptr;
        if (m_hadValue) {
            m_old = old;
        }
        ::setenv(in_name, in_value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (m_hadValue) {
            ::setenv(m_name, m_old.c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    bool m_hadValue = false;
    std::string m_old;
};

TEST(FileHandler, FileCountZeroIsAnInvalidArgument) {
    try {
        FileHandler handler(orvex_wstring("/tmp/never-opened.log"), 0, 0);
        ADD_FAILURE() << "no exception";
    } catch (const InvalidArgumentException& e) {
        EXPECT_EQ(KeyOf(e), "InvalidArgument");
        EXPECT_EQ(e.GetDiagState(), 63);
        ASSERT_EQ(e.GetMessageParams().size(), 2u);
        EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring("FileHandler"));
        EXPECT_GT(e.GetMessageParams()[1].GetLength(), 0);
    }
}

TEST(FileHandler, AppendsWholeLinesToExistingContent) {
    ScratchDirectory dir;
    WriteWholeFile(dir / "driver.log", "old\n");
    FileHandler handler(orvex_wstring(dir / "driver.log"), 0, 3);
    EXPECT_FALSE(handler.HasOpenFile());
    EXPECT_TRUE(handler.IsOpen());
    EXPECT_TRUE(handler.HasOpenFile());
    Log(handler, "%s %d", "line", 1);
    Log(handler, "line %d", 2);
    const std::string longLine(600, 'y');
    Log(handler, "%s", longLine.c_str());
    EXPECT_EQ(ReadWholeFile(dir / "driver.log"), "old\nline 1\nline 2\n" + longLine + "\n");
}

TEST(FileHandler, LineReachingTheMaximumRollsOverAndOldestFilesAreDropped) {
    ScratchDirectory dir;
    // Each line is exactly the maximum size, so every write rolls over.
    FileHandler handler(orvex_wstring(dir / "driver.log"), 10, 3);
    Log(handler, "line %04d", 1);
    EXPECT_EQ(ReadWholeFile(dir / "driver.log"), "");
    EXPECT_EQ(ReadWholeFile(dir / "driver.1.log"), "line 0001\n");
    for (int i = 2; i <= 5; ++i) {
        Log(handler, "line %04d", i);
    }
    Log(handler, "short");
    EXPECT_EQ(ReadWholeFile(dir / "driver.log"), "short\n");
    EXPECT_EQ(ReadWholeFile(dir / "driver.1.log"), "line 0005\n");
    EXPECT_EQ(ReadWholeFile(dir / "driver.2.log"), "line 0004\n");
    EXPECT_FALSE(Exists(dir / "driver.3.log"));
    EXPECT_EQ(Testing::PermissionsOf(dir / "driver.log"), 0600);
}

// A roll-over moves the files there are, not every number the count allows.
TEST(FileHandler, HugeFileCountRollsOverInBoundedWork) {
    ScratchDirectory dir;
    FileHandler handler(orvex_wstring(dir / "driver.log"), 10, UINT32_MAX);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 3; ++i) {
        Log(handler, "line %04d", i);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ReadWholeFile(dir / "driver.1.log"), "line 0003\n");
    EXPECT_EQ(ReadWholeFile(dir / "driver.2.log"), "line 0002\n");
    EXPECT_EQ(ReadWholeFile(dir / "driver.3.log"), "line 0001\n");
    EXPECT_FALSE(Exists(dir / "driver.4.log"));

    // A gap ends the chain: what lies beyond it is not moved over the newer files.
    WriteWholeFile(dir / "driver.5.log", "stale\n");
    Log(handler, "line %04d", 4);
    EXPECT_EQ(ReadWholeFile(dir / "driver.4.log"), "line 0001\n");
    EXPECT_EQ(ReadWholeFile(dir / "driver.1.log"), "line 0004\n");
    EXPECT_EQ(ReadWholeFile(dir / "driver.5.log"), "stale\n");
}

TEST(FileHandler, SingleFileRollsOverIntoItselfAndZeroSizeNeverRolls) {
    ScratchDirectory dir;
    FileHandler single(orvex_wstring(dir / "one.log"), 12, 1);
    Log(single, "first line");
    Log(single, "second line");
    EXPECT_EQ(ReadWholeFile(dir / "one.log"), "");
    Log(single, "third");
    EXPECT_EQ(ReadWholeFile(dir / "one.log"), "third\n");
    EXPECT_FALSE(Exists(dir / "one.1.log"));

    FileHandler unlimited(orvex_wstring(dir / "big.log"), 0, 2);
    for (int i = 0; i < 1000; ++i) {
        Log(unlimited, "%0100d", i);
    }
    EXPECT_EQ(ReadWholeFile(dir / "big.log").size(), 101000u);
    EXPECT_FALSE(Exists(dir / "big.1.log"));
}

TEST(FileHandler, RotationNamesInsertTheNumberBeforeTheExtension) {
    ScratchDirectory dir;
    FileHandler handler(orvex_wstring(dir / "trace"), 1, 3);
    Log(handler, "a");
    Log(handler, "b");
    EXPECT_EQ(ReadWholeFile(dir / "trace.1"), "b\n");
    EXPECT_EQ(ReadWholeFile(dir / "trace.2"), "a\n");
}

TEST(FileHandler, BareNameGoesToTheOwnerOnlyStateDirectory) {
    ScratchDirectory dir;
    ScopedEnvironment state("XDG_STATE_HOME", dir / "state");
    FileHandler handler(orvex_wstring("driver.log"), 1, 2);
    EXPECT_TRUE(handler.IsOpen());
    EXPECT_EQ(Testing::PermissionsOf(dir / "state/orvex"), 0700);
    Log(handler, "rolled");
    EXPECT_EQ(ReadWholeFile(dir / "state/orvex/driver.1.log"), "rolled\n");
    EXPECT_EQ(Testing::PermissionsOf(dir / "state/orvex/driver.log"), 0600);
}

TEST(FileHandler, BareNameFallsBackToHomeWhenStateHomeIsRelative) {
    ScratchDirectory dir;
    ScopedEnvironment state("XDG_STATE_HOME", "relative/state");
    ScopedEnvironment home("HOME", dir.Path());
    FileHandler handler(orvex_wstring("driver.log"), 0, 1);
    Log(handler, "x");
    EXPECT_EQ(ReadWholeFile(dir / ".local/state/orvex/driver.log"), "x\n");
}

// The log path setting defaults to the state directory and names it with the file: a fresh account
// has no such directory yet, and it is made as for a bare name.
TEST(FileHandler, DefaultDirectoryGivenAsAPathIsMadeToo) {
    ScratchDirectory dir;
    ScopedEnvironment state("XDG_STATE_HOME", dir / "state");
    for (const char* separator : {"/", "//"}) {
        SCOPED_TRACE(separator);
        const std::string path = dir / "state/orvex" + separator + "driver.log";
        FileHandler handler(orvex_wstring(path), 0, 1);
        EXPECT_TRUE(handler.IsOpen());
        EXPECT_EQ(Testing::PermissionsOf(dir / "state/orvex"), 0700);
        Log(handler, "x");
        EXPECT_EQ(ReadWholeFile(dir / "state/orvex/driver.log"), "x\n");
        ASSERT_EQ(::unlink((dir / "state/orvex/driver.log").c_str()), 0);
        ASSERT_EQ(::rmdir((dir / "state/orvex").c_str()), 0);
    }
}

TEST(FileHandler, MissingDirectoryFailsUntilTheNameIsSetAgain) {
    ScratchDirectory dir;
    const std::string path = dir / "logs/driver.log";
    FileHandler handler(orvex_wstring(path), 0, 2);
    EXPECT_FALSE(handler.IsOpen());
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Log(handler, "lost");
            ADD_FAILURE() << "no exception";
        } catch (const ProductException& e) {
            EXPECT_EQ(KeyOf(e), "CannotOpenFile");
            ASSERT_EQ(e.GetMessageParams().size(), 1u);
            EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(path));
        }
        ASSERT_EQ(::mkdir((dir / "logs").c_str(), 0700) == 0, attempt == 0);
    }
    EXPECT_FALSE(handler.IsOpen());
    handler.SetFileName(orvex_wstring(path));
    EXPECT_TRUE(handler.IsOpen());
    Log(handler, "kept");
    EXPECT_EQ(ReadWholeFile(path), "kept\n");
}

TEST(FileHandler, SymbolicLinkAtTheLogNameIsNotFollowed) {
    ScratchDirectory dir;
    WriteWholeFile(dir / "elsewhere", "precious\n");
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "driver.log").c_str()), 0);
    FileHandler handler(orvex_wstring(dir / "driver.log"), 0, 1);
    EXPECT_FALSE(handler.IsOpen());
    EXPECT_THROW(Log(handler, "x"), ProductException);
    EXPECT_EQ(ReadWholeFile(dir / "elsewhere"), "precious\n");
}

TEST(FileHandler, SetFileNameKeepsTheOldFileUntilTheNextOpen) {
    ScratchDirectory dir;
    FileHandler handler(orvex_wstring(dir / "a.log"), 0, 1);
    Log(handler, "one");
    handler.SetFileName(orvex_wstring(dir / "b.log"));
    EXPECT_FALSE(handler.HasOpenFile());
    Log(handler, "two");
    EXPECT_EQ(ReadWholeFile(dir / "a.log"), "one\n");
    EXPECT_EQ(ReadWholeFile(dir / "b.log"), "two\n");
}

TEST(FileHandler, ClosedFileIsNotReopenedByItself) {
    ScratchDirectory dir;
    FileHandler handler(orvex_wstring(dir / "a.log"), 0, 1);
    Log(handler, "one");
    handler.CloseFile();
    EXPECT_FALSE(handler.HasOpenFile());
    EXPECT_FALSE(handler.IsOpen());
    EXPECT_THROW(Log(handler, "two"), ProductException);
    EXPECT_EQ(ReadWholeFile(dir / "a.log"), "one\n");
}

struct CountCase {
    const char* text;
    uint32_t expected;
};

TEST(FileHandler, ParseFileCountFallsBackToTheDefault) {
    const CountCase cases[] = {
        {"7", 7},    {"+7", 7},   {"4294967295", 4294967295u}, {"0", 50},  {"", 50},
        {"12x", 50}, {" 12", 50}, {"4294967296", 50},          {"-1", 50},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileHandler::ParseFileCount(c.text, 50), c.expected);
    }
}

struct FileHandlerSizeCase {
    const char* text;
    uint64_t expected;
};

constexpr uint64_t kDefault = 20971520;

TEST(FileHandler, ParseFileSizeReadsMultipliersAndClampsHugeValues) {
    const FileHandlerSizeCase cases[] = {
        {"10M", 10485760},
        {"10 kb", 10240},
        {"1.5G", 1610612736},
        {"512b", 512},
        {"512", 512},
        {" 12 \t", 12},
        {"2g", 2147483648u},
        {"7K B", kDefault},
        {"", kDefault},
        {" \t ", kDefault},
        {"K", kDefault},
        {"b", kDefault},
        {"-5", kDefault},
        {"-1K", kDefault},
        {"abc", kDefault},
        {"nan", kDefault},
        {"1e30", UINT64_MAX},
        {"inf", UINT64_MAX},
        // 2^64 exactly: the quotient test alone lets it through to an undefined conversion.
        {"18446744073709551616", UINT64_MAX},
        {"18446744073709551615", UINT64_MAX},
        {"17179869184G", UINT64_MAX},
        {"18014398509481984K", UINT64_MAX},
        // The largest double below 2^64 still converts.
        {"18446744073709549568", 18446744073709549568u},
        {"17179869183G", 18446744072635809792u},
    };
    for (const FileHandlerSizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileHandler::ParseFileSize(c.text, kDefault), c.expected);
    }
}

}  // namespace
}  // namespace Orvex::Support
