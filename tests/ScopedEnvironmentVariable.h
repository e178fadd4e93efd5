// ScopedEnvironmentVariable: sets or unsets one environment variable and puts back what it was.
#pragma once

#include <cstdlib>
#include <string>

namespace Orvex::Testing {

class ScopedEnvironmentVariable {
public:
    explicit ScopedEnvironmentVariable(const char* name) : m_name(name) {
        const char* current = std::getenv(name);
        m_had = current != nullptr;
        m_old = m_had ? current : "";
    }
    ScopedEnvironmentVariable(const char* name, const std::string& value) : ScopedEnvironmentVariable(name) {
        Set(value);
    }
    ~ScopedEnvironmentVariable() {
        if (m_had) {
            setenv(m_name.c_str(), m_old.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

    void Set(const std::string& value) const { setenv(m_name.c_str(), value.c_str(), 1); }
    void Unset() const { unsetenv(m_name.c_str()); }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

}  // namespace Orvex::Testing
