#include "TestServer/WebHdfsStore.h"

#include <chrono>

namespace Orvex::TestServer {

namespace {

std::string WebHdfsDirectoryPrefix(const std::string& directory) {
    if (!directory.empty() && directory.back() == '/') {
        return directory;
    }
    return directory + "/";
}

}  // namespace

int64_t WebHdfsStore::NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WebHdfsStore::Create(const std::string& path, const std::string& owner, const std::string& permission) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int64_t now = NowMilliseconds();
    m_files[path] = File{std::string(), owner, permission, now, now};
}

bool WebHdfsStore::Append(const std::string& path, const std::string& data) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_files.find(path);
    if (it == m_files.end()) {
        return false;
    }
    it->second.content += data;
    it->second.modificationTime = NowMilliseconds();
    return true;
}

bool WebHdfsStore::Delete(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_files.erase(path) > 0) {
        return true;
    }
    const std::string prefix = WebHdfsDirectoryPrefix(path);
    auto it = m_files.lower_bound(prefix);
    bool removed = false;
    while (it != m_files.end() && it->first.compare(0, prefix.size(), prefix) == 0) {
        it = m_files.erase(it);
        removed = true;
    }
    return removed;
}

std::optional<WebHdfsStore::File> WebHdfsStore::Status(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_files.find(path);
    if (it == m_files.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::pair<std::string, WebHdfsStore::File>> WebHdfsStore::List(
    const std::string& directory) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string prefix = WebHdfsDirectoryPrefix(directory);
    std::vector<std::pair<std::string, File>> files;
    for (auto it = m_files.lower_bound(prefix);
         it != m_files.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        const std::string name = it->first.substr(prefix.size());
        if (name.find('/') == std::string::npos) {
            files.emplace_back(name, it->second);
        }
    }
    return files;
}

std::optional<std::string> WebHdfsStore::Take(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_files.find(path);
    if (it == m_files.end()) {
        return std::nullopt;
    }
    std::string content = std::move(it->second.content);
    m_files.erase(it);
    return content;
}

void WebHdfsStore::Touch(const std::string& path, int64_t milliseconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_files.find(path);
    if (it != m_files.end()) {
        it->second.modificationTime = milliseconds;
        it->second.accessTime = milliseconds;
    }
}

bool WebHdfsStore::Exists(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files.count(path) > 0;
}

std::vector<std::string> WebHdfsStore::Paths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> paths;
    for (const auto& entry : m_files) {
        paths.push_back(entry.first);
    }
    return paths;
}

}  // namespace Orvex::TestServer
