// The open-mode tables of the two disk files, side by side: where they agree and where they differ.
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Support/BinaryFile.h"
#include "Support/ProductException.h"
#include "Support/ScratchDirectory.h"
#include "Support/TextFile.h"

namespace Orvex::Support {
namespace {

using Testing::ReadWholeFile;
using Testing::ScratchDirectory;
using Testing::WriteWholeFile;

using Opener = std::function<std::unique_ptr<IBinaryFile>(const orvex_wstring&, FileOpenMode)>;

std::unique_ptr<IBinaryFile> OpenText(const orvex_wstring& in_path, FileOpenMode in_mode) {
    return std::make_unique<TextFile>(in_path, in_mode);
}

std::unique_ptr<IBinaryFile> OpenBinary(const orvex_wstring& in_path, FileOpenMode in_mode) {
    return std::make_unique<BinaryFile>(in_path, in_mode);
}

struct ModeCase {
    const char* name;
    Opener open;
    int mode;
    const char* afterWritingAb;  // existing content "0123456789", then "ab" written
    bool createsMissing;
};

const ModeCase kModeCases[] = {
    {"TextRead", OpenText, 1, "0123456789", false},
    {"TextWriteNew", OpenText, 2, "ab", true},
    {"TextAppend", OpenText, 3, "0123456789ab", true},
    {"TextReadWrite", OpenText, 4, "ab23456789", false},
    {"TextReadWriteNew", OpenText, 5, "ab", true},
    {"TextReadWriteAlways", OpenText, 6, "ab23456789", true},
    {"BinaryRead", OpenBinary, 1, "0123456789", false},
    {"BinaryWriteNew", OpenBinary, 2, "ab", true},
    {"BinaryAppend", OpenBinary, 3, "0123456789ab", true},
    {"BinaryReadWrite", OpenBinary, 4, "ab23456789", false},
    {"BinaryReadWriteKeepsContent", OpenBinary, 5, "ab23456789", true},
    {"BinaryReadOnlyAlways", OpenBinary, 6, "0123456789", true},
};

TEST(FileOpenMode, EachModeKeepsEmptiesOrExtendsExistingContent) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        const std::string path = dir / "data";
        WriteWholeFile(path, "0123456789");
        {
            auto file = c.open(orvex_wstring(path), static_cast<FileOpenMode>(c.mode));
            ASSERT_TRUE(file->IsOpen());
            file->Write("ab", 2);
        }
        EXPECT_EQ(ReadWholeFile(path), c.afterWritingAb);
    }
}

TEST(FileOpenMode, MissingFileIsCreatedOrReportedByMode) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        const std::string path = dir / "missing";
        if (c.createsMissing) {
            EXPECT_TRUE(c.open(orvex_wstring(path), static_cast<FileOpenMode>(c.mode))->IsOpen());
            EXPECT_EQ(Testing::PermissionsOf(path), 0600);
            continue;
        }
        try {
            c.open(orvex_wstring(path), static_cast<FileOpenMode>(c.mode));
            ADD_FAILURE() << "no exception";
        } catch (const ProductException& e) {
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("CannotOpenFile"));
            ASSERT_EQ(e.GetMessageParams().size(), 2u);
            EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(path));
            EXPECT_GT(e.GetMessageParams()[1].GetLength(), 0);
        }
        EXPECT_FALSE(Testing::Exists(path));
    }
}

TEST(FileOpenMode, ReadOnlyModesRefuseWrites) {
    for (const ModeCase& c : kModeCases) {
        if (c.afterWritingAb != std::string("0123456789")) {
            continue;
        }
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        const std::string path = dir / "data";
        WriteWholeFile(path, "0123456789");
        auto file = c.open(orvex_wstring(path), static_cast<FileOpenMode>(c.mode));
        EXPECT_EQ(file->Write("ab", 2), 0u);
        char bytes[4] = {};
        EXPECT_EQ(file->Read(bytes, 4), 4u);
        EXPECT_EQ(std::string(bytes, 4), "0123");
    }
}

TEST(FileOpenMode, OnlyReadingFollowsASymbolicLink) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        WriteWholeFile(dir / "target", "0123456789");
        ASSERT_EQ(::symlink((dir / "target").c_str(), (dir / "link").c_str()), 0);
        if (c.mode == FILE_OPEN_READ) {
            EXPECT_TRUE(c.open(orvex_wstring(dir / "link"), FILE_OPEN_READ)->IsOpen());
        } else {
            EXPECT_THROW(c.open(orvex_wstring(dir / "link"), static_cast<FileOpenMode>(c.mode)),
                         ProductException);
        }
        EXPECT_EQ(ReadWholeFile(dir / "target"), "0123456789");
    }
}

struct BadNameCase {
    const char* name;
    orvex_wstring fileName;
    int mode;
    const char* key;
};

TEST(FileOpenMode, NameIsCheckedBeforeModeInBothClasses) {
    ScratchDirectory dir;
    const BadNameCase cases[] = {
        {"NullName", orvex_wstring(), 1, "InvalidFileName"},
        {"EmptyNameWithBadMode", orvex_wstring(""), 7, "InvalidFileName"},
        {"NameWithNulCharacter", orvex_wstring(u"a\0b", 3), 2, "InvalidFileName"},
        {"ModeZero", orvex_wstring(dir / "x"), 0, "UnrecognizedOpenMode"},
        {"ModeSeven", orvex_wstring(dir / "x"), 7, "UnrecognizedOpenMode"},
    };
    for (const BadNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Opener& open : {Opener(OpenText), Opener(OpenBinary)}) {
            try {
                open(c.fileName, static_cast<FileOpenMode>(c.mode));
                ADD_FAILURE() << "no exception";
            } catch (const ProductException& e) {
                EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(c.key));
                EXPECT_TRUE(e.GetMessageParams().empty());
            }
        }
    }
    EXPECT_FALSE(Testing::Exists(dir / "x"));
}

}  // namespace
}  // namespace Orvex::Support
