#include "Support/FileHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Support/ProductException.h"
#include "Support/ScratchDirectory.h"

namespace Orvex::Support {
namespace {

using Testing::Exists;
using Testing::ReadWholeFile;
using Testing::ScratchDirectory;

constexpr int kThreads = 8;
constexpr int kLinesPerThread = 400;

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

// Every line is "thread <t> line <i> " followed by a filler whose length depends on both, so that a
// line cut or mixed with another one cannot parse back.
std::string Filler(int in_thread, int in_line) {
    return std::string(1 + (in_thread * 7 + in_line) % 40, 'a' + in_thread);
}

void WriteLines(FileHandler& in_handler, int in_thread) {
    for (int i = 0; i < kLinesPerThread; ++i) {
        Log(in_handler, "thread %d line %d %s", in_thread, i, Filler(in_thread, i).c_str());
    }
}

// Reads the files oldest first and checks that each thread's lines are all there, whole, once and in
// the order written.
void ExpectEveryLineOnceInOrder(const std::vector<std::string>& in_pathsOldestFirst) {
    std::map<int, int> nextLine;
    for (const std::string& path : in_pathsOldestFirst) {
        std::istringstream lines(ReadWholeFile(path));
        std::string line;
        while (std::getline(lines, line)) {
            int thread = -1;
            int index = -1;
            char filler[64] = {};
            ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d %63s", &thread, &index, filler), 3)
                << line;
            ASSERT_TRUE(thread >= 0 && thread < kThreads) << line;
            ASSERT_EQ(std::string(filler), Filler(thread, index)) << line;
            ASSERT_EQ(index, nextLine[thread]) << line;
            ++nextLine[thread];
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(nextLine[t], kLinesPerThread) << "thread " << t;
    }
}

TEST(FileHandlerThreaded, ConcurrentWritersNeverSplitOrLoseLinesAcrossRollOvers) {
    ScratchDirectory dir;
    // Small files and more of them than the writers fill, so nothing is dropped at the far end.
    constexpr uint64_t kMaxSize = 4096;
    constexpr uint32_t kCount = 1000;
    FileHandler handler(orvex_wstring(dir / "mt.log"), kMaxSize, kCount);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back(WriteLines, std::ref(handler), t);
    }
    for (std::thread& writer : writers) {
        writer.join();
    }

    std::vector<std::string> oldestFirst;
    uint32_t rolled = 1;
    while (Exists(dir / ("mt." + std::to_string(rolled) + ".log"))) {
        ++rolled;
    }
    ASSERT_GT(rolled, 10u) << "the test should roll over many times";
    ASSERT_LT(rolled, kCount);
    for (uint32_t k = rolled - 1; k >= 1; --k) {
        const std::string path = dir / ("mt." + std::to_string(k) + ".log");
        const std::string content = ReadWholeFile(path);
        // A roll-over happens between two lines: the file reached the maximum with its last line.
        EXPECT_GE(content.size(), kMaxSize) << path;
        EXPECT_LT(content.size(), kMaxSize + 80) << path;
        oldestFirst.push_back(path);
    }
    oldestFirst.push_back(dir / "mt.log");
    ExpectEveryLineOnceInOrder(oldestFirst);
}

TEST(FileHandlerThreaded, RenamingAndClosingWhileOthersWriteIsSafe) {
    ScratchDirectory dir;
    FileHandler handler(orvex_wstring(dir / "first.log"), 0, 1);
    constexpr int kHalf = kLinesPerThread / 2;
    std::atomic<int> written{0};
    std::atomic<int> refused{0};
    std::atomic<int> atHalf{0};
    std::atomic<bool> closed{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLinesPerThread; ++i) {
                if (i == kHalf) {
                    ++atHalf;
                    while (!closed) {
                        std::this_thread::yield();
                    }
                }
                try {
                    Log(handler, "thread %d line %d %s", t, i, Filler(t, i).c_str());
                    ++written;
                } catch (const ProductException&) {
                    ++refused;
                }
                handler.HasOpenFile();
            }
        });
    }
    threads.emplace_back([&] {
        while (written < kThreads * kHalf / 2) {
            handler.IsOpen();
        }
        handler.SetFileName(orvex_wstring(dir / "second.log"));
        handler.IsOpen();
        while (atHalf < kThreads) {
            std::this_thread::yield();
        }
        handler.CloseFile();
        closed = true;
    });
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(written, kThreads * kHalf);
    EXPECT_EQ(refused, kThreads * (kLinesPerThread - kHalf));
    EXPECT_FALSE(handler.HasOpenFile());
    EXPECT_TRUE(Exists(dir / "second.log"));

    // Every line that was reported written is in one of the two files, whole.
    std::istringstream lines(ReadWholeFile(dir / "first.log") + ReadWholeFile(dir / "second.log"));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        int thread = -1;
        int index = -1;
        char filler[64] = {};
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d %63s", &thread, &index, filler), 3) << line;
        ASSERT_EQ(std::string(filler), Filler(thread, index)) << line;
        ++count;
    }
    EXPECT_EQ(count, written.load());
}

}  // namespace
}  // namespace Orvex::Support
