#include "Support/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "Support/ProductException.h"
#include "Support/ScratchDirectory.h"

namespace Orvex::Support {
namespace {

using Testing::ReadWholeFile;
using Testing::ScratchDirectory;
using Testing::WriteWholeFile;

bool PrintfTo(TextFile& in_file, const char* in_format, ...) __attribute__((format(printf, 2, 3)));
bool PrintfTo(TextFile& in_file, const char* in_format, ...) {
    va_list args;
    va_start(args, in_format);
    const bool result = in_file.Printf(in_format, args);
    va_end(args);
    return result;
}

std::vector<std::string> ReadAllLines(const std::string& in_path) {
    TextFile file(orvex_wstring(in_path), FILE_OPEN_READ);
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line)) {
        lines.push_back(line);
    }
    EXPECT_TRUE(line.empty());
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(TextFile, ReadLineSplitsAtLineFeedsAndKeepsEveryOtherByte) {
    const LineCase cases[] = {
        {"CrLfThenEndOfFile", "ab\r\ncd", {"ab", "cd"}},
        {"LoneCarriageReturnIsDropped", "a\rb\n", {"ab"}},
        {"EmptyLines", "\n\r\n\n", {"", "", ""}},
        {"ByteFFIsData",
         "a\xff"
         "b\nc",
         {"a\xff"
          "b",
          "c"}},
        {"FirstByteFF", "\xff\xff", {"\xff\xff"}},
        {"NulIsData", std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
        {"EmptyFile", "", {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        WriteWholeFile(dir / "f", c.bytes);
        EXPECT_EQ(ReadAllLines(dir / "f"), c.lines);
    }
}

TEST(TextFile, PrintfWritesExactlyTheFormattedBytesAroundTheStackBufferSize) {
    for (size_t length : {0u, 1u, 255u, 256u, 257u, 5000u}) {
        SCOPED_TRACE(length);
        ScratchDirectory dir;
        const std::string text(length, 'x');
        {
            TextFile file(orvex_wstring(dir / "f"), FILE_OPEN_WRITE_NEW);
            EXPECT_TRUE(PrintfTo(file, "%s", text.c_str()));
        }
        EXPECT_EQ(ReadWholeFile(dir / "f"), text);
    }
}

TEST(TextFile, WriteFormsAddLineFeedOnlyInWriteLine) {
    ScratchDirectory dir;
    {
        TextFile file(orvex_wstring(dir / "f"), FILE_OPEN_WRITE_NEW);
        EXPECT_TRUE(file.Write("a"));
        EXPECT_TRUE(file.Write(std::string("b")));
        EXPECT_TRUE(file.Write(orvex_wstring(u"\u00e9")));
        EXPECT_TRUE(PrintfTo(file, "%d-%s", 42, "z"));
        EXPECT_TRUE(file.WriteLine());
        EXPECT_TRUE(file.WriteLine("c"));
        EXPECT_TRUE(file.WriteLine("dXX", 1));
        EXPECT_TRUE(file.WriteLine(std::string("e")));
        EXPECT_TRUE(file.WriteLine(orvex_wstring("f")));
    }
    EXPECT_EQ(ReadWholeFile(dir / "f"),
              "ab\xc3\xa9"
              "42-z\nc\nd\ne\nf\n");
}

TEST(TextFile, SeekOriginsThreeAndFourAreAbsoluteOthersAreRelative) {
    ScratchDirectory dir;
    WriteWholeFile(dir / "f", "0123456789");
    TextFile file(orvex_wstring(dir / "f"), FILE_OPEN_READ);
    EXPECT_EQ(file.Seek(4, FILE_SEEK_START), 4);
    for (int32_t origin : {0, 1, 2, 5}) {
        SCOPED_TRACE(origin);
        const int64_t before = file.GetPosition();
        EXPECT_EQ(file.Seek(1, origin), before + 1);
    }
    EXPECT_EQ(file.Seek(-3, FILE_SEEK_END), 7);
    EXPECT_EQ(file.GetPosition(), 7);
    EXPECT_EQ(file.Seek(-1, FILE_SEEK_START), -1);
    char byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, '7');
}

TEST(TextFile, AppendModePositionsAtEndOnlyInTheConstructor) {
    ScratchDirectory dir;
    WriteWholeFile(dir / "f", "0123456789");
    TextFile file(orvex_wstring(dir / "f"), FILE_OPEN_APPEND);
    EXPECT_EQ(file.GetPosition(), 10);
    EXPECT_TRUE(file.Open(FILE_OPEN_APPEND));
    EXPECT_EQ(file.GetPosition(), 0);
}

TEST(TextFile, OpenWithBadModeClosesFirstThenThrows) {
    ScratchDirectory dir;
    TextFile file(orvex_wstring(dir / "f"), FILE_OPEN_WRITE_NEW);
    try {
        file.Open(static_cast<FileOpenMode>(7));
        ADD_FAILURE() << "no exception";
    } catch (const ProductException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("UnrecognizedOpenMode"));
    }
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Write("x", 1), 0u);
    EXPECT_EQ(file.GetPosition(), -1);
}

TEST(TextFile, OpenReportsAMissingFileByItsResult) {
    ScratchDirectory dir;
    TextFile file(orvex_wstring(dir / "f"), FILE_OPEN_WRITE_NEW);
    ::unlink((dir / "f").c_str());
    EXPECT_FALSE(file.Open(FILE_OPEN_READ));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Open(FILE_OPEN_MODE_6));
}

TEST(TextFile, ClearAndSetEndOfFileCutTheFile) {
    ScratchDirectory dir;
    TextFile file(orvex_wstring(dir / "f"), FILE_OPEN_MODE_5);
    file.Write("0123456789");
    EXPECT_EQ(file.GetSize(), 10u);
    file.Seek(4, FILE_SEEK_START);
    EXPECT_TRUE(file.SetEndOfFile());
    EXPECT_EQ(file.GetSize(), 4u);
    EXPECT_TRUE(file.Clear());
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.GetPosition(), 0);
    file.Close();
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_FALSE(file.Clear());
}

// Whether some other open file description holds a lock over [start, start + length).
bool IsLockedByOthers(const std::string& in_path, int64_t in_start, int64_t in_length) {
    const int fd = ::open(in_path.c_str(), O_RDWR | O_CLOEXEC);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = in_start;
    probe.l_len = in_length;
    const bool ok = ::fcntl(fd, F_OFD_GETLK, &probe) == 0;
    ::close(fd);
    return ok && probe.l_type != F_UNLCK;
}

TEST(TextFile, UnlockReleasesTheRangeThatWasLockedAfterTheFileShrank) {
    ScratchDirectory dir;
    TextFile file(orvex_wstring(dir / "f"), FILE_OPEN_MODE_5);
    file.Write(std::string(100, 'x'));
    EXPECT_TRUE(file.Lock());
    EXPECT_TRUE(IsLockedByOthers(dir / "f", 0, 100));
    EXPECT_FALSE(IsLockedByOthers(dir / "f", 100, 1));
    file.Clear();
    EXPECT_TRUE(file.Unlock());
    EXPECT_FALSE(IsLockedByOthers(dir / "f", 0, 100));
    EXPECT_FALSE(file.Unlock());
}

TEST(TextFile, EmptyFileLocksOneByteAndDestructorUnlocks) {
    ScratchDirectory dir;
    {
        TextFile file(orvex_wstring(dir / "f"), FILE_OPEN_MODE_5);
        EXPECT_TRUE(file.Lock());
        EXPECT_TRUE(IsLockedByOthers(dir / "f", 0, 1));
        EXPECT_FALSE(IsLockedByOthers(dir / "f", 1, 10));
        // Another object over the same file is another holder, even in this process.
        TextFile other(orvex_wstring(dir / "f"), FILE_OPEN_READ_WRITE);
        EXPECT_TRUE(IsLockedByOthers(dir / "f", 0, 1));
    }
    EXPECT_FALSE(IsLockedByOthers(dir / "f", 0, 1));
}

TEST(TextFile, ConstructorInMissingDirectoryThrowsCannotOpenFile) {
    ScratchDirectory dir;
    const std::string path = dir / "no/such/dir/f.log";
    try {
        TextFile file(orvex_wstring(path), FILE_OPEN_APPEND);
        ADD_FAILURE() << "no exception";
    } catch (const ProductException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("CannotOpenFile"));
        ASSERT_EQ(e.GetMessageParams().size(), 2u);
        EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(path));
        EXPECT_NE(e.GetMessageParams()[1].GetAsEncodedString(ENC_UTF8).find("No such file"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace Orvex::Support
