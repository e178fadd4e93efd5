#include "Support/TemporaryFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Support/ErrorException.h"
#include "Support/ScratchDirectory.h"

namespace Orvex::Support {
namespace {

using Testing::Exists;
using Testing::PermissionsOf;
using Testing::ScratchDirectory;
using Testing::WriteWholeFile;

std::string NameOf(const TemporaryFile& in_file) {
    return in_file.GetFileName().GetAsEncodedString(ENC_UTF8);
}

TEST(TemporaryFile, TwoFilesInOneDirectoryGetDistinctPrivateNamesAndAreGoneAfterwards) {
    ScratchDirectory dir;
    std::string first;
    std::string second;
    {
        TemporaryFile a(orvex_wstring(dir.Path()));
        TemporaryFile b(orvex_wstring(dir.Path() + "/"));
        first = NameOf(a);
        second = NameOf(b);
        EXPECT_NE(first, second);
        for (const std::string& name : {first, second}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(name.rfind(dir.Path() + "/swp", 0), 0u);
            EXPECT_EQ(name.find("//"), std::string::npos);
            EXPECT_EQ(PermissionsOf(name), 0600);
        }
        EXPECT_TRUE(a.IsOpen());
    }
    EXPECT_FALSE(Exists(first));
    EXPECT_FALSE(Exists(second));
}

TEST(TemporaryFile, MissingDirectoryIsCreatedOwnerOnly) {
    ScratchDirectory dir;
    TemporaryFile file(orvex_wstring(dir / "swap/space"));
    EXPECT_EQ(PermissionsOf(dir / "swap"), 0700);
    EXPECT_EQ(PermissionsOf(dir / "swap/space"), 0700);
    EXPECT_EQ(NameOf(file).rfind(dir / "swap/space/swp", 0), 0u);
}

TEST(TemporaryFile, DotAndNoDirectoryMeanTheSystemTemporaryDirectory) {
    ScratchDirectory dir;
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("TMPDIR", dir.Path().c_str(), 1);
    {
        TemporaryFile dot(orvex_wstring(u"."));
        TemporaryFile none;
        EXPECT_EQ(NameOf(dot).rfind(dir.Path() + "/swp", 0), 0u);
        EXPECT_EQ(NameOf(none).rfind(dir.Path() + "/swp", 0), 0u);
    }
    if (old != nullptr) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

TEST(TemporaryFile, DirectoryThatCannotBeMadeThrowsCannotGenerateTempFileName) {
    ScratchDirectory dir;
    WriteWholeFile(dir / "plain", "x");
    for (const std::string& bad : {dir / "plain", dir / "plain/sub"}) {
        SCOPED_TRACE(bad);
        try {
            TemporaryFile file{orvex_wstring(bad)};
            ADD_FAILURE() << "no exception";
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"CannotGenerateTempFileName"));
            EXPECT_EQ(e.GetDiagState(), DIAG_GENERAL_ERROR);
            EXPECT_EQ(e.GetSourceComponentId(), SUPPORT_COMPONENT_ID);
            EXPECT_EQ(e.GetRowNumber(), -1);
            EXPECT_EQ(e.GetColumnNumber(), -1);
        }
    }
}

TEST(TemporaryFile, ClearEmptiesTheFileForReuse) {
    ScratchDirectory dir;
    TemporaryFile file(orvex_wstring(dir.Path()));
    EXPECT_EQ(file.Write("0123456789", 10), 10u);
    EXPECT_EQ(file.Seek(0, FILE_SEEK_START), 0);
    char bytes[16] = {};
    EXPECT_EQ(file.Read(bytes, sizeof(bytes)), 10u);
    EXPECT_EQ(std::string(bytes, 10), "0123456789");

    file.Clear();
    EXPECT_EQ(file.GetPosition(), 0);
    EXPECT_EQ(file.Seek(0, FILE_SEEK_END), 0);
    EXPECT_EQ(file.Write("ab", 2), 2u);
    EXPECT_EQ(file.Seek(0, FILE_SEEK_START), 0);
    EXPECT_EQ(file.Read(bytes, sizeof(bytes)), 2u);

    file.Close();
    EXPECT_THROW(file.Clear(), ErrorException);
}

TEST(TemporaryFile, ClosedOrReopenedFileIsStillDeleted) {
    ScratchDirectory dir;
    std::string name;
    {
        TemporaryFile file(orvex_wstring(dir.Path()));
        name = NameOf(file);
        EXPECT_TRUE(file.Close());
        EXPECT_FALSE(file.Close());
        EXPECT_TRUE(file.Open(FILE_OPEN_READ_WRITE));
    }
    EXPECT_FALSE(Exists(name));
}

}  // namespace
}  // namespace Orvex::Support
