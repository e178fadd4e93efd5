// HDFSFileStatus: the fields of one WebHDFS FileStatus object.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::SparkODBC {

struct HDFSFileStatus {
    // Milliseconds since 1970, by the HDFS server's clock.
    int64_t accessTime = 0;
    int64_t blockSize = 0;
    std::string group;
    int64_t length = 0;
    // Milliseconds since 1970, by the HDFS server's clock.
    int64_t modificationTime = 0;
    std::string owner;
    // The file's name within its directory; empty in the status of a single file.
    std::string pathSuffix;
    std::string permission;
    int64_t replication = 0;
    std::string type;
};

}  // namespace Orvex::SparkODBC
