// Runs a Python script over an input text and returns what it prints: the reference results of the
// aggregate tests come from Python's decimal, statistics and float arithmetic, computed at test time.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace Orvex::SQLEngine::Testing {

inline std::string RunPython(const std::string& script, const std::string& input) {
    const char* tmp = std::getenv("TMPDIR");
    std::string directory =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/orvex-oracle-XXXXXX";
    if (mkdtemp(directory.data()) == nullptr) {
        ADD_FAILURE() << "no temporary directory";
        return {};
    }
    const std::string scriptPath = directory + "/oracle.py";
    const std::string inputPath = directory + "/input.txt";
    std::ofstream(scriptPath) << script;
    std::ofstream(inputPath) << input;
    std::string output;
    FILE* pipe = popen(("python3 '" + scriptPath + "' < '" + inputPath + "'").c_str(), "r");
    if (pipe != nullptr) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, n);
        }
        EXPECT_EQ(pclose(pipe), 0) << "python3 failed";
    } else {
        ADD_FAILURE() << "python3 could not be started";
    }
    std::remove(scriptPath.c_str());
    std::remove(inputPath.c_str());
    rmdir(directory.c_str());
    return output;
}

}  // namespace Orvex::SQLEngine::Testing
