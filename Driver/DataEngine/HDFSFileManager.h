// HDFSFileManager: the connection's WebHDFS client: creates, appends to and deletes HDFS files and
// reads their status, for the temporary tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Driver/DataEngine/HDFSFileStatus.h"
#include "Driver/DataEngine/HDFSHttpRequest.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class HDFSAppendStream;
struct SOConnectionSettings;

// Every path given is already URL-encoded (UrlEncodeHdfsPath). Requests are serialised by the
// manager's lock; errors are ErrorException "QuarnWebHFDSErr" (transport, status, or a redirect the
// manager will not follow) and "JSONParseError" (a status reply it cannot read).
class HDFSFileManager {
public:
    // baseUrl: the name node, "host:port" or with an http(s) scheme. Settings and log must outlive
    // the manager.
    HDFSFileManager(const std::string& baseUrl, const SOConnectionSettings& settings, Support::ILogger& log);
    ~HDFSFileManager();
    HDFSFileManager(const HDFSFileManager&) = delete;
    HDFSFileManager& operator=(const HDFSFileManager&) = delete;

    // Creates the file empty, replacing any file of that name; only its owner may read or write it.
    void CreateHDFSFile(const std::string& path);
    // The caller owns the stream and must flush or discard it before deleting it.
    Support::AutoPtr<HDFSAppendStream> OpenHDFSFile(const std::string& path);
    // Deletes the file or directory (recursively) as user, or as the default user when user is empty.
    void Delete(const std::string& path, const std::string& user);
    HDFSFileStatus GetHDFSFileStatus(const std::string& path);
    std::vector<HDFSFileStatus> GetStatusOfFilesInDirectory(const std::string& directory);

    // Percent-encodes each part between "/" (all but letters, digits and "-._~"), keeping every
    // separator. An empty path leaves result unchanged.
    static void UrlEncodeHdfsPath(const std::string& path, std::string& result);

    // The location a name node's redirect names, when the manager may send data there: an http or
    // https URL, and https when the name node was reached over https. Throws "QuarnWebHFDSErr"
    // otherwise, and when the reply had no Location.
    static const std::string& CheckRedirect(const std::string& baseUrl, const std::string& location);

private:
    // "/webhdfs/v1" + path + query, with the "/" between them that the path may lack.
    static std::string RequestPath(const std::string& path, const std::string& query);
    // The body of a GET, under the manager's lock.
    std::string GetReply(const std::string& path, const char* query);
    // HDFSUser, or the connection's user name when that is empty.
    const std::string& DefaultUser() const;
    // "&user.name=" and the encoded name; nothing for an empty name.
    static std::string UserParameter(const std::string& user);

    Support::CriticalSection m_section;
    HDFSHttpRequest m_request;
    const SOConnectionSettings& m_settings;
    Support::ILogger& m_log;
};

}  // namespace Orvex::SparkODBC
