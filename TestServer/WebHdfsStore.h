// WebHdfsStore: the test server's HDFS: files in memory by absolute path, written through the WebHDFS
// endpoint and moved into tables by LOAD DATA. Directories exist only as the parents of files.
// Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::TestServer {

class WebHdfsStore {
public:
    struct File {
        std::string content;
        std::string owner;
        std::string permission;
        // Milliseconds since 1970.
        int64_t modificationTime = 0;
        int64_t accessTime = 0;
    };

    // Replaces any file of that path with an empty one.
    void Create(const std::string& path, const std::string& owner, const std::string& permission);
    // False when there is no such file.
    bool Append(const std::string& path, const std::string& data);
    // Removes the file, or every file below the path when it names a directory; false when nothing
    // was there.
    bool Delete(const std::string& path);
    std::optional<File> Status(const std::string& path) const;
    // The files directly in the directory with their names, in name order; nothing when the
    // directory holds no file.
    std::vector<std::pair<std::string, File>> List(const std::string& directory) const;
    // Removes the file and gives its content, as a load moves a file into a table.
    std::optional<std::string> Take(const std::string& path);
    // Sets both times of a file, so that a test can age it.
    void Touch(const std::string& path, int64_t milliseconds);
    bool Exists(const std::string& path) const;
    std::vector<std::string> Paths() const;

    static int64_t NowMilliseconds();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, File> m_files;
};

}  // namespace Orvex::TestServer
