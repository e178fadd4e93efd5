#include "Support/PathUtils.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "Support/ScratchDirectory.h"

namespace Orvex::Support {
namespace {

using Testing::Exists;
using Testing::ReadWholeFile;
using Testing::ScratchDirectory;
using Testing::WriteWholeFile;

// A null text stands for the NULL string.
orvex_wstring PathUtilsS(const char* in_text) {
    return in_text == nullptr ? orvex_wstring() : orvex_wstring(in_text);
}

struct SplitCase {
    const char* name;
    const char* input;
    const char* first;
    const char* second;
};

TEST(PathUtils, SplitDirectoryKeepsTheSeparatorWithTheDirectory) {
    const SplitCase cases[] = {
        {"Backslashes", "C:\\logs\\driver.log", "C:\\logs\\", "driver.log"},
        {"Slashes", "/var/log/driver.log", "/var/log/", "driver.log"},
        {"LastOfMixedSeparators", "a/b\\c", "a/b\\", "c"},
        {"TrailingSeparator", "/var/log/", "/var/log/", ""},
        {"NoSeparator", "driver.log", "driver.log", nullptr},
        {"Empty", "", "", nullptr},
        {"Null", nullptr, nullptr, nullptr},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        orvex_wstring directory(u"stale");
        orvex_wstring file(u"stale");
        PathUtils::SplitDirectory(PathUtilsS(c.input), directory, file);
        EXPECT_EQ(directory, PathUtilsS(c.first));
        EXPECT_EQ(file, PathUtilsS(c.second));
        EXPECT_EQ(file.IsNull(), c.second == nullptr);
    }
}

TEST(PathUtils, SplitExtensionNeedsADotAtIndexTwoOrLater) {
    const SplitCase cases[] = {
        {"Plain", "driver.log", "driver", ".log"},
        {"DotAtIndexOne", "a.log", "a.log", nullptr},
        {"DotAtIndexZero", ".profile", ".profile", nullptr},
        {"DotAtIndexTwo", "ab.c", "ab", ".c"},
        {"LastDotOnly", "archive.tar.gz", "archive.tar", ".gz"},
        {"TrailingDot", "name.", "name", "."},
        {"NoDot", "name", "name", nullptr},
        {"Null", nullptr, nullptr, nullptr},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        orvex_wstring base(u"stale");
        orvex_wstring extension(u"stale");
        PathUtils::SplitExtension(PathUtilsS(c.input), base, extension);
        EXPECT_EQ(base, PathUtilsS(c.first));
        EXPECT_EQ(extension, PathUtilsS(c.second));
        EXPECT_EQ(extension.IsNull(), c.second == nullptr);
    }
}

TEST(PathUtils, SplitMayWriteOverItsInput) {
    orvex_wstring path(u"/var/log/driver.log");
    orvex_wstring file;
    PathUtils::SplitDirectory(path, path, file);
    EXPECT_EQ(path, orvex_wstring("/var/log/"));
    EXPECT_EQ(file, orvex_wstring("driver.log"));
}

TEST(PathUtils, SeparatorsAndFindLastOf) {
    EXPECT_EQ(PathUtils::GetPathSeparator(), orvex_wstring("/"));
    EXPECT_TRUE(PathUtils::IsPathSeparator(u'/'));
    EXPECT_TRUE(PathUtils::IsPathSeparator(u'\\'));
    EXPECT_FALSE(PathUtils::IsPathSeparator(u':'));
    // A supplementary character is seen whole from either of its code units.
    const auto isClef = [](UChar32 c) { return c == 0x1D11E; };
    EXPECT_EQ(PathUtils::FindLastOf(orvex_wstring(u"a\U0001D11Eb"), isClef), 2);
    EXPECT_EQ(PathUtils::FindLastOf(orvex_wstring(u"ab"), isClef), -1);
    EXPECT_EQ(PathUtils::FindLastOf(orvex_wstring(), isClef), -1);
}

TEST(PathUtils, DeleteFileReportsAMissingFile) {
    ScratchDirectory dir;
    WriteWholeFile(dir / "f", "x");
    EXPECT_EQ(PathUtils::DeleteFile(orvex_wstring(dir / "f")), 0);
    EXPECT_FALSE(Exists(dir / "f"));
    EXPECT_EQ(PathUtils::DeleteFile(orvex_wstring(dir / "f")), -1);
    EXPECT_EQ(PathUtils::DeleteFile(orvex_wstring(dir / "no/such/f")), -1);
    EXPECT_EQ(PathUtils::DeleteFile(orvex_wstring()), -1);
}

TEST(PathUtils, MoveFileNeverReplacesAnExistingFile) {
    ScratchDirectory dir;
    WriteWholeFile(dir / "a", "A");
    WriteWholeFile(dir / "b", "B");
    EXPECT_EQ(PathUtils::MoveFile(orvex_wstring(dir / "a"), orvex_wstring(dir / "b")), -1);
    EXPECT_EQ(ReadWholeFile(dir / "a"), "A");
    EXPECT_EQ(ReadWholeFile(dir / "b"), "B");

    EXPECT_EQ(PathUtils::MoveFile(orvex_wstring(dir / "a"), orvex_wstring(dir / "c")), 0);
    EXPECT_FALSE(Exists(dir / "a"));
    EXPECT_EQ(ReadWholeFile(dir / "c"), "A");

    EXPECT_EQ(PathUtils::MoveFile(orvex_wstring(dir / "missing"), orvex_wstring(dir / "d")), -1);
    EXPECT_FALSE(Exists(dir / "d"));
}

TEST(PathUtils, CreateDirectoriesMakesOwnerOnlyParents) {
    ScratchDirectory dir;
    EXPECT_EQ(PathUtils::CreateDirectories(orvex_wstring(dir / "a/b/c/")), 0);
    EXPECT_EQ(Testing::PermissionsOf(dir / "a"), 0700);
    EXPECT_EQ(Testing::PermissionsOf(dir / "a/b/c"), 0700);
    EXPECT_EQ(PathUtils::CreateDirectories(orvex_wstring(dir / "a/b")), 0);

    WriteWholeFile(dir / "file", "x");
    EXPECT_EQ(PathUtils::CreateDirectories(orvex_wstring(dir / "file")), -1);
    EXPECT_EQ(PathUtils::CreateDirectories(orvex_wstring(dir / "file/sub")), -1);
}

}  // namespace
}  // namespace Orvex::Support
