// PrivateOdbcIni: a user and a system odbc.ini of the test's own, which the real installer library
// reads and writes while the object lives.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Installer.h"
#include "ScopedEnvironmentVariable.h"

namespace Orvex::Platform::Testing {

// The installer caches what it reads for a while under the section and key alone, whatever file they
// came from: a test that writes a file by hand gives its data sources names of its own (Unique). It
// also fixes the system directory at its first use in a process, so every object of a process shares
// one (emptied for each) and only the user's file is the object's own.
class PrivateOdbcIni {
public:
    PrivateOdbcIni() {
        char pattern[] = "/tmp/orvex-odbcini-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            m_dir = pattern;
        }
        m_ini.Set(UserPath());
        m_sysIni.Set(SystemDirectory());
        Write(SystemDirectory() + "/odbcinst.ini", "");
        // The installer adds to a system file but never makes one; the user's it makes when needed.
        Write(SystemPath(), "");
        Installer::SetConfigMode(Installer::BOTH_DSN);
    }
    ~PrivateOdbcIni() {
        Installer::SetConfigMode(Installer::BOTH_DSN);
        if (!m_dir.empty()) {
            std::system(("rm -rf '" + m_dir + "'").c_str());
        }
    }
    PrivateOdbcIni(const PrivateOdbcIni&) = delete;
    PrivateOdbcIni& operator=(const PrivateOdbcIni&) = delete;

    const std::string& Directory() const { return m_dir; }
    std::string UserPath() const { return m_dir + "/user-odbc.ini"; }
    std::string SystemPath() const { return SystemDirectory() + "/odbc.ini"; }

    static void Write(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }
    // "<absent>" when the file does not exist.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return "<absent>";
        }
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static mode_t Mode(const std::string& path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
    // base followed by a number no other call in this process gave.
    static std::string Unique(const std::string& base) {
        static int s_next = 0;
        return base + std::to_string(getpid()) + "x" + std::to_string(++s_next);
    }

private:
    static std::string SystemDirectory() {
        static char s_directory[] = "/tmp/orvex-odbcsys-XXXXXX";
        static const bool s_made = [] {
            const bool made = mkdtemp(s_directory) != nullptr;
            if (made) {
                std::atexit([] { std::system((std::string("rm -rf '") + s_directory + "'").c_str()); });
            }
            return made;
        }();
        return s_made ? std::string(s_directory) : std::string();
    }

    std::string m_dir;
    Orvex::Testing::ScopedEnvironmentVariable m_ini{"ODBCINI"};
    Orvex::Testing::ScopedEnvironmentVariable m_sysIni{"ODBCSYSINI"};
};

}  // namespace Orvex::Platform::Testing
