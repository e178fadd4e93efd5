#include "Platform/Installer.h"

#include "Platform/EqualsNoCase.h"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Orvex::Platform {
namespace {

using ValidDsnFunction = int (*)(const char* dsn);
using WriteProfileFunction = int (*)(const char* section, const char* key, const char* value,
                                     const char* fileName);
using WriteDsnFunction = int (*)(const char* dsn, const char* driver);
using RemoveDsnFunction = int (*)(const char* dsn);
using PostErrorFunction = int16_t (*)(uint32_t code, const char* message);
using GetConfigModeFunction = int (*)(uint16_t* mode);
using SetConfigModeFunction = int (*)(uint16_t mode);

constexpr int INSTALLER_FIRST_BUFFER = 4096;
// Past any line the installer keeps, and past any key list a data source needs.
constexpr int INSTALLER_BUFFER_LIMIT = 65536;

class InstallerBinding {
public:
    InstallerBinding() {
        // The library that already serves the process's installer calls, so that both share one set
        // of caches and one configuration mode.
        void* library = nullptr;
        Dl_info info{};
        if (void* probe = dlsym(RTLD_DEFAULT, "SQLWritePrivateProfileString");
            probe != nullptr && dladdr(probe, &info) != 0 && info.dli_fname != nullptr) {
            library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        if (library == nullptr) {
            // The installer keeps caches in its own memory; unmapping it at exit would strand them.
            library = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        }
        if (library == nullptr) {
            return;
        }
        getProfile =
            reinterpret_cast<Installer::ProfileStringFunction>(dlsym(library, "SQLGetPrivateProfileString"));
        writeProfile = reinterpret_cast<WriteProfileFunction>(dlsym(library, "SQLWritePrivateProfileString"));
        validDsn = reinterpret_cast<ValidDsnFunction>(dlsym(library, "SQLValidDSN"));
        writeDsn = reinterpret_cast<WriteDsnFunction>(dlsym(library, "SQLWriteDSNToIni"));
        removeDsn = reinterpret_cast<RemoveDsnFunction>(dlsym(library, "SQLRemoveDSNFromIni"));
        postError = reinterpret_cast<PostErrorFunction>(dlsym(library, "SQLPostInstallerError"));
        getConfigMode = reinterpret_cast<GetConfigModeFunction>(dlsym(library, "SQLGetConfigMode"));
        setConfigMode = reinterpret_cast<SetConfigModeFunction>(dlsym(library, "SQLSetConfigMode"));
    }

    Installer::ProfileStringFunction getProfile = nullptr;
    WriteProfileFunction writeProfile = nullptr;
    ValidDsnFunction validDsn = nullptr;
    WriteDsnFunction writeDsn = nullptr;
    RemoveDsnFunction removeDsn = nullptr;
    PostErrorFunction postError = nullptr;
    GetConfigModeFunction getConfigMode = nullptr;
    SetConfigModeFunction setConfigMode = nullptr;
};

const InstallerBinding& Bound() {
    static const InstallerBinding s_binding;
    return s_binding;
}

bool HasLineBreakOrNulByte(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The installer trims a name it reads back, so a blank at either end would name another entry.
bool HasBlankAtAnEnd(std::string_view text) {
    return !text.empty() && (Installer::IsTrimmedBlank(static_cast<unsigned char>(text.front())) ||
                             Installer::IsTrimmedBlank(static_cast<unsigned char>(text.back())));
}

}  // namespace

bool Installer::IsTrimmedBlank(char32_t c) {
    // Spelled out: isspace() would follow the application's locale.
    return c == U' ' || (c >= U'\t' && c <= U'\r');
}

Installer::ProfileStringFunction Installer::GetProfileStringFunction() {
    return Bound().getProfile;
}

int Installer::ReadProfileString(ProfileStringFunction function, const char* section, const char* key,
                                 const char* defaultValue, const char* fileName, std::vector<char>& buffer) {
    if (buffer.empty()) {
        buffer.assign(INSTALLER_FIRST_BUFFER, '\0');
    }
    buffer[0] = '\0';
    if (function == nullptr) {
        return 0;
    }
    for (;;) {
        buffer[0] = '\0';
        const int size = static_cast<int>(std::min<std::size_t>(buffer.size(), INSTALLER_BUFFER_LIMIT));
        int result = function(section, key, defaultValue, buffer.data(), size, fileName);
        if (result < 0) {
            buffer[0] = '\0';
            return 0;
        }
        // Never trust a count beyond what the buffer can hold.
        result = std::min(result, size - 1);
        if (result < size - 1 || size >= INSTALLER_BUFFER_LIMIT) {
            buffer[static_cast<std::size_t>(result)] = '\0';
            return result;
        }
        buffer.assign(static_cast<std::size_t>(size) * 2, '\0');
    }
}

std::string Installer::GetProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue, const std::string& fileName) {
    std::vector<char> buffer;
    const int length = ReadProfileString(Bound().getProfile, section.c_str(), key.c_str(),
                                         defaultValue.c_str(), fileName.c_str(), buffer);
    // A single value ends at its first NUL, whatever count the call gave.
    return std::string(buffer.data(), strnlen(buffer.data(), static_cast<std::size_t>(length)));
}

bool Installer::IsStorableEntry(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreakOrNulByte(section) || section.find_first_of("[]") != std::string_view::npos ||
        HasBlankAtAnEnd(section) || HasLineBreakOrNulByte(key) || HasLineBreakOrNulByte(value)) {
        return false;
    }
    if (key.empty() || key.find_first_of("=[]") != std::string_view::npos || key.front() == ';' ||
        key.front() == '#' || HasBlankAtAnEnd(key)) {
        return false;
    }
    return key.size() + 1 + value.size() <= MAX_LINE_BYTES;
}

bool Installer::WriteProfileString(const std::string& section, const std::string& key,
                                   const std::string& value, const std::string& fileName) {
    const WriteProfileFunction write = Bound().writeProfile;
    return write != nullptr && IsStorableEntry(section, key, value) &&
           write(section.c_str(), key.c_str(), value.c_str(), fileName.c_str()) != 0;
}

bool Installer::DeleteProfileKey(const std::string& section, const std::string& key,
                                 const std::string& fileName) {
    const WriteProfileFunction write = Bound().writeProfile;
    return write != nullptr && IsStorableEntry(section, key, std::string_view()) &&
           write(section.c_str(), key.c_str(), nullptr, fileName.c_str()) != 0;
}

namespace {

// The names the installer lists without a section (the sections) or without a key (the section's keys),
// each ended by a NUL.
std::vector<std::string> ListInstallerNames(const char* section, const std::string& fileName) {
    std::vector<char> buffer;
    const int length = Installer::ReadProfileString(Installer::GetProfileStringFunction(), section, nullptr,
                                                    "", fileName.c_str(), buffer);
    const std::string_view names(buffer.data(), static_cast<std::size_t>(length));
    std::vector<std::string> listed;
    std::size_t start = 0;
    while (start < names.size()) {
        const std::size_t end = std::min(names.find('\0', start), names.size());
        if (end > start) {
            listed.emplace_back(names.substr(start, end - start));
        }
        start = end + 1;
    }
    return listed;
}

}  // namespace

bool Installer::HasSection(const std::string& section, const std::string& fileName) {
    const std::vector<std::string> names = ListInstallerNames(nullptr, fileName);
    return std::any_of(names.begin(), names.end(),
                       [&section](const std::string& name) { return EqualsNoCase(name, section); });
}

std::vector<std::string> Installer::GetKeyNames(const std::string& section, const std::string& fileName) {
    return ListInstallerNames(section.c_str(), fileName);
}

bool Installer::RemoveDsnFromIni(const std::string& dsn) {
    const RemoveDsnFunction remove = Bound().removeDsn;
    return remove != nullptr && dsn.find('\0') == std::string::npos && remove(dsn.c_str()) != 0;
}

bool Installer::PostError(uint32_t code, const std::string& message) {
    const PostErrorFunction post = Bound().postError;
    return post != nullptr && post(code, message.c_str()) == 0;
}

bool Installer::IsValidDsn(const std::string& dsn) {
    const ValidDsnFunction valid = Bound().validDsn;
    return valid != nullptr && !HasLineBreakOrNulByte(dsn) && !HasBlankAtAnEnd(dsn) &&
           valid(dsn.c_str()) != 0;
}

bool Installer::WriteDsnToIni(const std::string& dsn, const std::string& driver) {
    const WriteDsnFunction write = Bound().writeDsn;
    return write != nullptr && IsStorableEntry(dsn, "Driver", driver) &&
           write(dsn.c_str(), driver.c_str()) != 0;
}

bool Installer::GetConfigMode(ConfigMode& mode) {
    const GetConfigModeFunction get = Bound().getConfigMode;
    uint16_t value = 0;
    if (get == nullptr || get(&value) == 0) {
        return false;
    }
    mode = static_cast<ConfigMode>(value);
    return true;
}

bool Installer::SetConfigMode(ConfigMode mode) {
    const SetConfigModeFunction set = Bound().setConfigMode;
    return set != nullptr && set(mode) != 0;
}

std::string Installer::GetUserIniPath() {
    if (const char* path = std::getenv("ODBCINI"); path != nullptr && *path != '\0') {
        return path;
    }
    passwd entry{};
    passwd* found = nullptr;
    std::string buffer(16384, '\0');
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
        return std::string();
    }
    return std::string(found->pw_dir) + "/.odbc.ini";
}

}  // namespace Orvex::Platform
