#include "ODBC/ReadOdbcIniSection.h"

#include <dlfcn.h>

namespace Orvex::ODBC {

namespace {

// Bound once per load of the driver. The Driver Manager has normally loaded the installer library
// already; otherwise only its fixed name is tried, never a path from configuration.
class ProfileBinding {
public:
    ProfileBinding() {
        void* symbol = dlsym(RTLD_DEFAULT, "SQLGetPrivateProfileString");
        if (symbol == nullptr) {
            m_library = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_LOCAL);
            if (m_library != nullptr) {
                symbol = dlsym(m_library, "SQLGetPrivateProfileString");
            }
        }
        m_function = reinterpret_cast<ProfileStringFunction>(symbol);
    }
    ProfileBinding(const ProfileBinding&) = delete;
    ProfileBinding& operator=(const ProfileBinding&) = delete;
    ~ProfileBinding() {
        if (m_library != nullptr) {
            dlclose(m_library);
        }
    }

    ProfileStringFunction Get() const { return m_function; }

private:
    void* m_library = nullptr;
    ProfileStringFunction m_function = nullptr;
};

}  // namespace

ProfileStringFunction GetProfileStringFunction() {
    static const ProfileBinding s_binding;
    return s_binding.Get();
}

void ReadOdbcIniSection(bool odbcIni, const Support::orvex_wstring& section,
                        Support::DSIConnSettingRequestMap& result) {
    ReadProfileSection(GetProfileStringFunction(), section,
                       Support::orvex_wstring(odbcIni ? "odbc.ini" : "odbcinst.ini"), result);
}

}  // namespace Orvex::ODBC
