// TemporaryRegistry: points the user and system settings stores at files in a fresh temporary directory.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "ScopedEnvironmentVariable.h"

namespace Orvex::Support {

// The environment is restored when it goes out of scope; the files exist only once written.
class TemporaryRegistry {
public:
    TemporaryRegistry() {
        char pattern[] = "/tmp/orvex-settings-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            m_dir = pattern;
        }
        m_user.Set(UserPath());
        m_system.Set(SystemPath());
    }

    ~TemporaryRegistry() {
        if (!m_dir.empty()) {
            std::system(("rm -rf '" + m_dir + "'").c_str());
        }
    }

    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

    std::string UserPath() const { return m_dir + "/user.ini"; }
    std::string SystemPath() const { return m_dir + "/system.ini"; }
    void WriteUser(const std::string& content) const { Write(UserPath(), content); }
    void WriteSystem(const std::string& content) const { Write(SystemPath(), content); }

private:
    static void Write(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }
    std::string m_dir;
    Orvex::Testing::ScopedEnvironmentVariable m_user{"ORVEX_USER_REGISTRY"};
    Orvex::Testing::ScopedEnvironmentVariable m_system{"ORVEX_SYSTEM_REGISTRY"};
};

}  // namespace Orvex::Support
