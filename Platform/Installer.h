// Installer: the ODBC installer library's profile and data-source calls, bound once for the process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex::Platform {

// Every call goes to the installer's narrow functions with UTF-8 text both ways: its wide functions
// keep only the low byte of each UTF-16 unit, so non-ASCII text would not survive them. The library
// is the one the Driver Manager loaded, else "libodbcinst.so.2" by name, never a path from
// configuration. A function the library lacks answers as a failed call (false, or 0 bytes).
class Installer {
public:
    // The installer's narrow profile reader: (section, key or null for the key list, default, buffer,
    // buffer size in bytes, file) -> bytes copied without the terminating NUL.
    using ProfileStringFunction = int (*)(const char* section, const char* key, const char* defaultValue,
                                          char* buffer, int bufferSize, const char* fileName);

    // Which odbc.ini "odbc.ini" stands for; writes in BOTH_DSN go to the user's file.
    enum ConfigMode : uint16_t { BOTH_DSN = 0, USER_DSN = 1, SYSTEM_DSN = 2 };

    // What the installer writes of a "key=value" line at most; a longer line is cut there and its
    // tail read back as another key.
    static constexpr std::size_t MAX_LINE_BYTES = 999;

    // Null when the library cannot be bound.
    static ProfileStringFunction GetProfileStringFunction();

    // Calls function until its answer fits buffer, which grows (from 4 KiB when empty) up to 64 KiB
    // and is kept for the next call; gives the bytes written, NUL-terminated in buffer. A longer text
    // comes back cut there. Null function or failed call: 0.
    static int ReadProfileString(ProfileStringFunction function, const char* section, const char* key,
                                 const char* defaultValue, const char* fileName, std::vector<char>& buffer);
    // The same through the bound library. A missing key gives the default.
    static std::string GetProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue, const std::string& fileName);

    // Whether a write of key=value into section keeps its meaning when read back: no CR, LF or NUL
    // anywhere; a key that is not empty, holds no "=", "[" or "]", does not start with ";" or "#"
    // and has no blanks at its ends; a section without brackets or blanks at its ends; a line of at most
    // MAX_LINE_BYTES.
    static bool IsStorableEntry(std::string_view section, std::string_view key, std::string_view value);

    // False without calling the installer when IsStorableEntry refuses the entry.
    static bool WriteProfileString(const std::string& section, const std::string& key,
                                   const std::string& value, const std::string& fileName);
    // Deleting a key the section lacks succeeds.
    static bool DeleteProfileKey(const std::string& section, const std::string& key,
                                 const std::string& fileName);

    // Whether the file holds a section of that name, the installer's way (ASCII case ignored).
    static bool HasSection(const std::string& section, const std::string& fileName);
    // The keys the section holds, as the installer lists them; none for a missing section.
    static std::vector<std::string> GetKeyNames(const std::string& section, const std::string& fileName);

    // The library's check, no line break or NUL, and no blank at either end, which the library would
    // trim away.
    static bool IsValidDsn(const std::string& dsn);

    // What the library trims from the ends of names it reads back: every character isspace() takes in
    // the C locale (space, \t, \n, \v, \f, \r).
    static bool IsTrimmedBlank(char32_t c);
    // Removes the data source's section from the odbc.ini of the configuration mode.
    static bool RemoveDsnFromIni(const std::string& dsn);
    // Adds an error to the list the installer's caller reads with SQLInstallerError.
    static bool PostError(uint32_t code, const std::string& message);
    // Adds the data source with its driver, or replaces the driver of an existing one.
    static bool WriteDsnToIni(const std::string& dsn, const std::string& driver);

    static bool GetConfigMode(ConfigMode& mode);
    static bool SetConfigMode(ConfigMode mode);

    // The user's odbc.ini as the installer finds it: $ODBCINI, else ".odbc.ini" in the home directory
    // of the user database (not $HOME). Empty when there is neither.
    static std::string GetUserIniPath();

    Installer() = delete;
};

}  // namespace Orvex::Platform
