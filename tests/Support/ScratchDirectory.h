// ScratchDirectory: a fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Orvex::Support::Testing {

class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/orvex-test-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& in_name) const { return m_path + "/" + in_name; }

private:
    std::string m_path;
};

inline std::string ReadWholeFile(const std::string& in_path) {
    std::ifstream in(in_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& in_path, const std::string& in_bytes) {
    std::ofstream out(in_path, std::ios::binary | std::ios::trunc);
    out << in_bytes;
}

inline bool Exists(const std::string& in_path) {
    struct stat info {};
    return ::lstat(in_path.c_str(), &info) == 0;
}

// Permission bits of a file or directory, -1 when it is missing.
inline int PermissionsOf(const std::string& in_path) {
    struct stat info {};
    return ::lstat(in_path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

}  // namespace Orvex::Support::Testing
