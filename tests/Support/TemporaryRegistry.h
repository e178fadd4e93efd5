// TemporaryRegistry: points the user and system settings stores at files in a fresh temporary directory.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace Orvex::Support {

// The environment is restored when it goes out of scope; the files exist only once written.
class TemporaryRegistry {
public:
    TemporaryRegistry() {
        char pattern[] = "/tmp/orvex-settings-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            m_dir = pattern;
        }
        Remember("ORVEX_USER_REGISTRY", m_oldUser, m_hadUser);
        Remember("ORVEX_SYSTEM_REGISTRY", m_oldSystem, m_hadSystem);
        setenv("ORVEX_USER_REGISTRY", UserPath().c_str(), 1);
        setenv("ORVEX_SYSTEM_REGISTRY", SystemPath().c_str(), 1);
    }

    ~TemporaryRegistry() {
        Restore("ORVEX_USER_REGISTRY", m_oldUser, m_hadUser);
        Restore("ORVEX_SYSTEM_REGISTRY", m_oldSystem, m_hadSystem);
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
    static void Remember(const char* name, std::string& value, bool& had) {
        const char* current = std::getenv(name);
        had = current != nullptr;
        value = had ? current : "";
    }
    static void Restore(const char* name, const std::string& value, bool had) {
        if (had) {
            setenv(name, value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::string m_dir;
    std::string m_oldUser;
    std::string m_oldSystem;
    bool m_hadUser = false;
    bool m_hadSystem = false;
};

}  // namespace Orvex::Support
