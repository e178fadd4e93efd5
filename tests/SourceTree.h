#pragma once

// Where the source tree is, for tests that read its files (message texts, scripts). CTest names it in
// ORVEX_SOURCE_DIR; a test program started by hand finds it above its own executable. The path is never
// compiled in, so objects do not depend on where the tree was checked out and the compiler cache serves
// any clone.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Orvex::Testing {

inline std::filesystem::path SourceRoot() {
    if (const char* root = std::getenv("ORVEX_SOURCE_DIR"); root != nullptr && root[0] != '\0') {
        return root;
    }
    std::error_code error;
    std::filesystem::path directory = std::filesystem::read_symlink("/proc/self/exe", error);
    for (; !error && directory.has_relative_path(); directory = directory.parent_path()) {
        if (std::filesystem::exists(directory / "messages" / "en-US", error)) {
            return directory;
        }
    }
    throw std::runtime_error("source tree not found: set ORVEX_SOURCE_DIR");
}

// The script that makes the throw-away certificate authority and certificates of the TLS tests.
inline std::string MakeTestCertsCommand() {
    return (SourceRoot() / "tests/TestServer/make-test-certs").string();
}

}  // namespace Orvex::Testing
