// Registry: one hive of the settings store that stands in for the system registry, kept as an INI file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex::Platform {

enum class RegistryHive { LocalMachine, CurrentUser };

// The file holds a section per key path below the hive ("[SOFTWARE\Orvex\Driver]") and "name=value"
// lines of text. Lines starting with ';' or '#' are comments; blanks around names and values are not
// part of them, so a value that must keep them is written in double quotes, of which one pair is
// removed on reading. A name given twice in one key takes its last value, as in most INI readers.
//
// Key paths and value names are matched ignoring the case of ASCII letters only, as the system
// registry does, and whatever the process locale. A parent key exists as soon as one of its
// subkeys does. Edits change this copy only; Save puts them in the file and keeps every other
// line, comments included, as it was.
class Registry {
public:
    struct Value {
        std::string name;
        std::string data;
    };

    // The variable ORVEX_SYSTEM_REGISTRY or ORVEX_USER_REGISTRY when set, else /etc/orvex/registry.ini
    // or $XDG_CONFIG_HOME/orvex/registry.ini (~/.config when that is unset or relative). Empty when
    // the user has no home directory to hold one.
    static std::string GetHivePath(RegistryHive hive);

    // Reads the file. One that does not exist (or an empty path) is an empty hive, so every key is
    // absent. Throws std::runtime_error naming the file, and the line for a syntax error, when it
    // cannot be read or is not a well-formed store. The hive decides who may read what Save creates.
    explicit Registry(std::string path, RegistryHive hive = RegistryHive::CurrentUser);

    const std::string& GetPath() const { return m_path; }

    // A malformed path (empty parts, stray blanks) names no key, so it is absent.
    bool HasKey(std::string_view keyPath) const;

    // In the order of the file; empty when the key is absent or holds no values.
    std::vector<Value> GetValues(std::string_view keyPath) const;

    // False, leaving data alone, when the key or the value is absent.
    bool GetValue(std::string_view keyPath, std::string_view name, std::string& data) const;

    // Names of the direct subkeys, each once, spelled as first found in the file.
    std::vector<std::string> GetSubkeys(std::string_view keyPath) const;

    // Adds or replaces a value, creating the key when needed. Throws std::invalid_argument for a
    // path, name or value the file cannot hold (line breaks, NUL, brackets in a path, a name with
    // blanks around it or starting like a comment or section).
    void SetValue(std::string_view keyPath, std::string_view name, std::string_view data);

    // Adds the key's section when the key is absent; true when it did. Throws std::invalid_argument
    // for a path the file cannot hold.
    bool CreateKey(std::string_view keyPath);

    // Removes the value (every line of it, in every section of the key); false when it was absent.
    bool DeleteValue(std::string_view keyPath, std::string_view name);

    // Replaces the file in one step (a temporary file in the same directory, flushed to disk, then
    // renamed over it), so readers never see half a file. A new file and missing directories are
    // made owner-only for the per-user hive, and readable by everyone (0644, directories 0755) for
    // the machine-wide one, which every user's driver reads; a file that existed keeps its permission
    // bits. Throws std::system_error.
    void Save() const;

    // One change of the file that no other process's Update can interleave with: an exclusive flock on
    // "<path>.lock" (made beside the file, with the file's directories, and removed again before the
    // lock is let go), then a fresh read, the change, and Save when change returns true. Gives 0, or an
    // errno: the system's for a file operation (EACCES for a store this user may not write), EINVAL for what
    // the file cannot hold, EBADMSG for a file that is not a well-formed store.
    static int Update(const std::string& path, RegistryHive hive,
                      const std::function<bool(Registry&)>& change);

private:
    enum class LineKind { Other, Section, Value };
    struct Line {
        LineKind kind;
        std::string text;  // as read; rewritten only when the value changes
        std::string key;   // Section: the key path; Value: the name
        std::string data;  // Value only
    };

    // A new section at the end of the file, a blank line before it.
    void AppendSection(std::string_view keyPath);

    std::string m_path;
    std::vector<Line> m_lines;
    RegistryHive m_hive;
};

}  // namespace Orvex::Platform
