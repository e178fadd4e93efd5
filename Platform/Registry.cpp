#include "Platform/Registry.h"

#include "Platform/EqualsNoCase.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace Orvex::Platform {
namespace {

// A store this large is no settings file; refusing it bounds what a stray path can make us read.
constexpr off_t kMaxFileSize = 8 * 1024 * 1024;

// True when path lies below parent; rest then receives what follows the separator.
bool IsBelow(std::string_view path, std::string_view parent, std::string_view& rest) {
    if (path.size() <= parent.size() + 1 || path[parent.size()] != '\\' ||
        !EqualsNoCase(path.substr(0, parent.size()), parent)) {
        return false;
    }
    rest = path.substr(parent.size() + 1);
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool HasOuterBlanks(std::string_view text) {
    return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
}

bool IsValidKeyPath(std::string_view path) {
    if (path.empty() || HasOuterBlanks(path) || HasLineBreakOrNul(path) ||
        path.find_first_of("[]") != std::string_view::npos) {
        return false;
    }
    return path.front() != '\\' && path.back() != '\\' && path.find("\\\\") == std::string_view::npos;
}

bool IsValidName(std::string_view name) {
    return !name.empty() && !HasOuterBlanks(name) && !HasLineBreakOrNul(name) &&
           name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';' &&
           name.front() != '#';
}

// Quotes exactly when reading would otherwise lose blanks or a pair of quotes.
std::string FormatValueLine(std::string_view name, std::string_view data) {
    std::string line(name);
    line += '=';
    const bool quote = !data.empty() && (IsBlank(data.front()) || IsBlank(data.back()) ||
                                         data.front() == '"' || data.back() == '"');
    if (quote) {
        line += '"';
    }
    line += data;
    if (quote) {
        line += '"';
    }
    return line;
}

[[noreturn]] void ThrowSyntaxError(const std::string& path, std::size_t lineNumber, const char* reason) {
    throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": " + reason);
}

[[noreturn]] void ThrowFileError(int error, const std::string& what, const std::string& path) {
    throw std::system_error(error, std::generic_category(), what + " " + path);
}

// An unset or empty variable counts as absent; the secure form ignores variables in set-id programs,
// where they come from another user.
const char* GetVariable(const char* name) {
    const char* value = secure_getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

std::string GetHomeDirectory() {
    if (const char* home = GetVariable("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    passwd entry{};
    passwd* found = nullptr;
    std::string buffer(16384, '\0');
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return std::string();
}

// Returns false for a file that does not exist; throws for one that exists but cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content) {
    // Non-blocking so that a FIFO put in the file's place cannot hang the caller before the type check.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return false;
        }
        ThrowFileError(errno, "cannot open", path);
    }
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        ThrowFileError(errno, "cannot inspect", path);
    }
    if (!S_ISREG(info.st_mode)) {
        throw std::runtime_error(path + ": not a regular file");
    }
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowFileError(errno, "cannot read", path);
        }
        if (got == 0) {
            return true;
        }
        content.append(chunk, static_cast<std::size_t>(got));
        if (content.size() > static_cast<std::size_t>(kMaxFileSize)) {
            throw std::runtime_error(path + ": larger than a settings store may be");
        }
    }
}

// mkdir -p; what it creates gets exactly in_mode, whatever the umask.
void MakeDirectories(const std::string& directory, mode_t in_mode) {
    for (std::size_t end = 1; end <= directory.size(); ++end) {
        if (end != directory.size() && directory[end] != '/') {
            continue;
        }
        const std::string prefix = directory.substr(0, end);
        if (mkdir(prefix.c_str(), in_mode) == 0) {
            if (chmod(prefix.c_str(), in_mode) != 0) {
                ThrowFileError(errno, "cannot set permissions for", prefix);
            }
        } else if (errno != EEXIST) {
            ThrowFileError(errno, "cannot create directory", prefix);
        }
    }
}

// The directory a store file lives in.
std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

class RegistryFileCloser {
public:
    explicit RegistryFileCloser(int fd) : m_fd(fd) {}
    RegistryFileCloser(const RegistryFileCloser&) = delete;
    RegistryFileCloser& operator=(const RegistryFileCloser&) = delete;
    // Closing drops the lock as well.
    ~RegistryFileCloser() { close(m_fd); }

private:
    int m_fd;
};

// Removes the lock file while its lock is still held (it goes before the closer), whatever the change
// did, so that no lock file stays beside the store.
class RegistryLockRemover {
public:
    explicit RegistryLockRemover(std::string path) : m_path(std::move(path)) {}
    RegistryLockRemover(const RegistryLockRemover&) = delete;
    RegistryLockRemover& operator=(const RegistryLockRemover&) = delete;
    ~RegistryLockRemover() { unlink(m_path.c_str()); }

private:
    std::string m_path;
};

void WriteAll(int fd, const std::string& content, const std::string& path) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t wrote = write(fd, content.data() + done, content.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowFileError(errno, "cannot write", path);
        }
        done += static_cast<std::size_t>(wrote);
    }
}

}  // namespace

std::string Registry::GetHivePath(RegistryHive hive) {
    if (hive == RegistryHive::LocalMachine) {
        const char* path = GetVariable("ORVEX_SYSTEM_REGISTRY");
        return path != nullptr ? path : "/etc/orvex/registry.ini";
    }
    if (const char* path = GetVariable("ORVEX_USER_REGISTRY"); path != nullptr) {
        return path;
    }
    // A relative XDG_CONFIG_HOME is to be ignored, or the store would follow the working directory.
    if (const char* config = GetVariable("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
        return std::string(config) + "/orvex/registry.ini";
    }
    const std::string home = GetHomeDirectory();
    return home.empty() ? std::string() : home + "/.config/orvex/registry.ini";
}

Registry::Registry(std::string path, RegistryHive hive) : m_path(std::move(path)), m_hive(hive) {
    std::string content;
    if (m_path.empty() || !ReadWholeFile(m_path, content)) {
        return;
    }
    std::string_view rest(content);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        rest.remove_prefix(3);
    }
    bool inSection = false;
    std::size_t lineNumber = 0;
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        if (raw.find('\0') != std::string_view::npos) {
            ThrowSyntaxError(m_path, lineNumber, "NUL character");
        }
        const std::string_view text = TrimBlanks(raw);
        Line line{LineKind::Other, std::string(raw), std::string(), std::string()};
        if (text.empty() || text.front() == ';' || text.front() == '#') {
            // comment or blank: kept as it is
        } else if (text.front() == '[') {
            if (text.back() != ']') {
                ThrowSyntaxError(m_path, lineNumber, "section header without ']'");
            }
            const std::string_view keyPath = TrimBlanks(text.substr(1, text.size() - 2));
            if (!IsValidKeyPath(keyPath)) {
                ThrowSyntaxError(m_path, lineNumber, "malformed key path");
            }
            line.kind = LineKind::Section;
            line.key = keyPath;
            inSection = true;
        } else {
            const std::size_t equals = text.find('=');
            if (equals == std::string_view::npos) {
                ThrowSyntaxError(m_path, lineNumber, "expected name=value");
            }
            if (!inSection) {
                ThrowSyntaxError(m_path, lineNumber, "value outside any [key] section");
            }
            const std::string_view name = TrimBlanks(text.substr(0, equals));
            if (name.empty()) {
                ThrowSyntaxError(m_path, lineNumber, "value without a name");
            }
            std::string_view data = TrimBlanks(text.substr(equals + 1));
            if (data.size() >= 2 && data.front() == '"' && data.back() == '"') {
                data = data.substr(1, data.size() - 2);
            }
            line.kind = LineKind::Value;
            line.key = name;
            line.data = data;
        }
        m_lines.push_back(std::move(line));
    }
}

bool Registry::HasKey(std::string_view keyPath) const {
    if (!IsValidKeyPath(keyPath)) {
        return false;
    }
    std::string_view rest;
    for (const Line& line : m_lines) {
        if (line.kind == LineKind::Section &&
            (EqualsNoCase(line.key, keyPath) || IsBelow(line.key, keyPath, rest))) {
            return true;
        }
    }
    return false;
}

std::vector<Registry::Value> Registry::GetValues(std::string_view keyPath) const {
    std::vector<Value> values;
    if (!IsValidKeyPath(keyPath)) {
        return values;
    }
    bool inKey = false;
    for (const Line& line : m_lines) {
        if (line.kind == LineKind::Section) {
            inKey = EqualsNoCase(line.key, keyPath);
        } else if (line.kind == LineKind::Value && inKey) {
            bool replaced = false;
            for (Value& value : values) {
                if (EqualsNoCase(value.name, line.key)) {
                    value.data = line.data;
                    replaced = true;
                    break;
                }
            }
            if (!replaced) {
                values.push_back(Value{line.key, line.data});
            }
        }
    }
    return values;
}

bool Registry::GetValue(std::string_view keyPath, std::string_view name, std::string& data) const {
    for (const Value& value : GetValues(keyPath)) {
        if (EqualsNoCase(value.name, name)) {
            data = value.data;
            return true;
        }
    }
    return false;
}

std::vector<std::string> Registry::GetSubkeys(std::string_view keyPath) const {
    std::vector<std::string> subkeys;
    if (!IsValidKeyPath(keyPath)) {
        return subkeys;
    }
    for (const Line& line : m_lines) {
        std::string_view rest;
        if (line.kind != LineKind::Section || !IsBelow(line.key, keyPath, rest)) {
            continue;
        }
        const std::string_view child = rest.substr(0, rest.find('\\'));
        bool known = false;
        for (const std::string& subkey : subkeys) {
            known = known || EqualsNoCase(subkey, child);
        }
        if (!known) {
            subkeys.emplace_back(child);
        }
    }
    return subkeys;
}

void Registry::SetValue(std::string_view keyPath, std::string_view name, std::string_view data) {
    if (!IsValidKeyPath(keyPath)) {
        throw std::invalid_argument("registry key path cannot be stored: " + std::string(keyPath));
    }
    if (!IsValidName(name)) {
        throw std::invalid_argument("registry value name cannot be stored: " + std::string(name));
    }
    if (HasLineBreakOrNul(data)) {
        throw std::invalid_argument("registry value holds a line break or NUL: " + std::string(name));
    }
    // The last occurrence is the one readers see, so that is the one to change; a new value goes after
    // the last value of the key's last section, or straight after its header.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t found = kNone;
    std::size_t insertAt = kNone;
    bool inKey = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Section) {
            inKey = EqualsNoCase(line.key, keyPath);
            if (inKey) {
                insertAt = i + 1;
            }
        } else if (line.kind == LineKind::Value && inKey) {
            insertAt = i + 1;
            if (EqualsNoCase(line.key, name)) {
                found = i;
            }
        }
    }
    if (found != kNone) {
        // Keep the spelling of the name already in the file.
        Line& line = m_lines[found];
        line.text = FormatValueLine(line.key, data);
        line.data = data;
        return;
    }
    Line value{LineKind::Value, FormatValueLine(name, data), std::string(name), std::string(data)};
    if (insertAt != kNone) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(value));
        return;
    }
    AppendSection(keyPath);
    m_lines.push_back(std::move(value));
}

void Registry::AppendSection(std::string_view keyPath) {
    if (!m_lines.empty() && !TrimBlanks(m_lines.back().text).empty()) {
        m_lines.push_back(Line{LineKind::Other, std::string(), std::string(), std::string()});
    }
    m_lines.push_back(
        Line{LineKind::Section, "[" + std::string(keyPath) + "]", std::string(keyPath), std::string()});
}

bool Registry::CreateKey(std::string_view keyPath) {
    if (!IsValidKeyPath(keyPath)) {
        throw std::invalid_argument("registry key path cannot be stored: " + std::string(keyPath));
    }
    if (HasKey(keyPath)) {
        return false;
    }
    AppendSection(keyPath);
    return true;
}

bool Registry::DeleteValue(std::string_view keyPath, std::string_view name) {
    bool inKey = false;
    bool removed = false;
    for (auto line = m_lines.begin(); line != m_lines.end();) {
        if (line->kind == LineKind::Section) {
            inKey = EqualsNoCase(line->key, keyPath);
        } else if (line->kind == LineKind::Value && inKey && EqualsNoCase(line->key, name)) {
            line = m_lines.erase(line);
            removed = true;
            continue;
        }
        ++line;
    }
    return removed;
}

int Registry::Update(const std::string& path, RegistryHive hive,
                     const std::function<bool(Registry&)>& change) {
    if (path.empty()) {
        return ENOENT;
    }
    const bool shared = hive == RegistryHive::LocalMachine;
    try {
        MakeDirectories(DirectoryOf(path), shared ? 0755 : 0700);
        // Opened for writing although flock needs no more than reading: a user who may not write the
        // store is told so here, before anything is read or changed.
        const std::string lockPath = path + ".lock";
        for (;;) {
            const int fd =
                open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, shared ? 0644 : 0600);
            if (fd < 0) {
                return errno;
            }
            const RegistryFileCloser closer(fd);
            while (flock(fd, LOCK_EX) != 0) {
                if (errno != EINTR) {
                    return errno;
                }
            }
            // The holder before removed the lock file when it was done: a lock on that file guards
            // nothing any more, so it is taken again on the file now under the name.
            struct stat held {};
            struct stat named {};
            if (fstat(fd, &held) != 0 || stat(lockPath.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
                held.st_ino != named.st_ino) {
                continue;
            }
            const RegistryLockRemover remover(lockPath);
            Registry store(path, hive);
            if (change(store)) {
                store.Save();
            }
            return 0;
        }
    } catch (const std::system_error& error) {
        return error.code().value() != 0 ? error.code().value() : EIO;
    } catch (const std::invalid_argument&) {
        return EINVAL;
    } catch (const std::runtime_error&) {
        return EBADMSG;
    }
}

void Registry::Save() const {
    if (m_path.empty()) {
        ThrowFileError(ENOENT, "no file for this registry hive:", m_path);
    }
    std::string content;
    for (const Line& line : m_lines) {
        content += line.text;
        content += '\n';
    }
    const std::size_t slash = m_path.rfind('/');
    const std::string directory = DirectoryOf(m_path);
    const std::string base = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    const bool shared = m_hive == RegistryHive::LocalMachine;
    MakeDirectories(directory, shared ? 0755 : 0700);

    std::string temporary = directory + "/." + base + ".XXXXXX";
    // mkostemp creates the file exclusively and owner-only, so nothing planted under the name is used.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        ThrowFileError(errno, "cannot create a temporary file beside", m_path);
    }
    try {
        struct stat existing {};
        const bool exists = stat(m_path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
        if ((exists || shared) && fchmod(fd, exists ? existing.st_mode & 07777 : 0644) != 0) {
            ThrowFileError(errno, "cannot set permissions for", m_path);
        }
        WriteAll(fd, content, temporary);
        if (fsync(fd) != 0) {
            ThrowFileError(errno, "cannot flush", temporary);
        }
    } catch (...) {
        close(fd);
        unlink(temporary.c_str());
        throw;
    }
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        ThrowFileError(error, "cannot write", temporary);
    }
    if (rename(temporary.c_str(), m_path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        ThrowFileError(error, "cannot replace", m_path);
    }
    // Makes the rename itself durable; the data is already safe, so a failure here is not reported.
    const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

}  // namespace Orvex::Platform
