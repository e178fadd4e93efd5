#include "Driver/DataEngine/HDFSFileManager.h"

#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/DataEngine/HDFSAppendStream.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kFileManagerNamespace = "Orvex::SparkODBC";
constexpr const char* kFileManagerClass = "HDFSFileManager";
constexpr int32_t kFileManagerComponentId = 100;

[[noreturn]] void FileManagerThrowJsonError(const std::string& parameter) {
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kFileManagerComponentId, u"JSONParseError",
                                  {Support::orvex_wstring(parameter)});
}

bool FileManagerStartsWithoutCase(const std::string& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    if (text.size() < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + ('a' - 'A')) : text[i];
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

const rapidjson::Value& FileManagerJsonMember(const rapidjson::Value& object, const char* name) {
    if (object.IsObject()) {
        const auto member = object.FindMember(name);
        if (member != object.MemberEnd()) {
            return member->value;
        }
    }
    FileManagerThrowJsonError(std::string(name) + " member not found.");
}

void FileManagerParseJson(const std::string& reply, rapidjson::Document& document) {
    document.Parse(reply.data(), reply.size());
    if (document.HasParseError()) {
        FileManagerThrowJsonError(rapidjson::GetParseError_En(document.GetParseError()));
    }
}

// All ten members are looked for before any is read, so a missing one is reported whatever the
// others hold; a member of the wrong type is refused rather than read.
HDFSFileStatus FileManagerReadFileStatus(const rapidjson::Value& object) {
    static constexpr const char* kFileStatusMembers[] = {
        "accessTime", "blockSize",  "group",      "length",      "modificationTime",
        "owner",      "pathSuffix", "permission", "replication", "type",
    };
    static_assert(sizeof kFileStatusMembers / sizeof kFileStatusMembers[0] == 10);
    const rapidjson::Value* values[10];
    for (size_t i = 0; i < 10; ++i) {
        values[i] = &FileManagerJsonMember(object, kFileStatusMembers[i]);
    }
    auto number = [&](size_t i) {
        if (!values[i]->IsInt64()) {
            FileManagerThrowJsonError(std::string(kFileStatusMembers[i]) + " member has the wrong type.");
        }
        return values[i]->GetInt64();
    };
    auto text = [&](size_t i) {
        if (!values[i]->IsString()) {
            FileManagerThrowJsonError(std::string(kFileStatusMembers[i]) + " member has the wrong type.");
        }
        return std::string(values[i]->GetString(), values[i]->GetStringLength());
    };
    HDFSFileStatus status;
    status.accessTime = number(0);
    status.blockSize = number(1);
    status.group = text(2);
    status.length = number(3);
    status.modificationTime = number(4);
    status.owner = text(5);
    status.pathSuffix = text(6);
    status.permission = text(7);
    status.replication = number(8);
    status.type = text(9);
    return status;
}

void FileManagerPercentEncode(const std::string& part, std::string& out) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (unsigned char c : part) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0x0F];
        }
    }
}

}  // namespace

HDFSFileManager::HDFSFileManager(const std::string& baseUrl, const SOConnectionSettings& settings,
                                 Support::ILogger& log)
    : m_request(baseUrl, settings.m_socketTimeout), m_settings(settings), m_log(log) {
    m_log.LogFunctionEntrance(kFileManagerNamespace, kFileManagerClass, "HDFSFileManager");
}

HDFSFileManager::~HDFSFileManager() {
    m_log.LogFunctionEntrance(kFileManagerNamespace, kFileManagerClass, "~HDFSFileManager");
}

std::string HDFSFileManager::RequestPath(const std::string& path, const std::string& query) {
    std::string requestPath = "/webhdfs/v1";
    if (path.empty() || path[0] != '/') {
        requestPath += '/';
    }
    return requestPath + path + query;
}

std::string HDFSFileManager::UserParameter(const std::string& user) {
    if (user.empty()) {
        return std::string();
    }
    std::string parameter = "&user.name=";
    FileManagerPercentEncode(user, parameter);
    return parameter;
}

const std::string& HDFSFileManager::CheckRedirect(const std::string& baseUrl, const std::string& location) {
    const bool secureBase = FileManagerStartsWithoutCase(baseUrl, "https://");
    const bool secureTarget = FileManagerStartsWithoutCase(location, "https://");
    if (!secureTarget && (secureBase || !FileManagerStartsWithoutCase(location, "http://"))) {
        throw Support::ErrorException(
            Support::DIAG_GENERAL_ERROR, kFileManagerComponentId, u"QuarnWebHDFSRedirectError",
            {Support::orvex_wstring(location.empty() ? std::string("(no Location)") : location)});
    }
    return location;
}

const std::string& HDFSFileManager::DefaultUser() const {
    return m_settings.m_hdfsUser.empty() ? m_settings.m_userName : m_settings.m_hdfsUser;
}

void HDFSFileManager::CreateHDFSFile(const std::string& path) {
    m_log.LogFunctionEntrance(kFileManagerNamespace, kFileManagerClass, "CreateHDFSFile");
    Support::CriticalSectionLock lock(m_section);
    // Rows wait in the file until LOAD DATA: nobody but the writer may read or change them.
    m_request.SetPath(
        RequestPath(path, "?op=CREATE&overwrite=true&permission=600" + UserParameter(DefaultUser())));
    m_request.Put(std::string(), std::string());
    HDFSHttpRequest dataNode(CheckRedirect(m_request.GetBaseUrl(), m_request.GetLocation()),
                             m_settings.m_socketTimeout);
    dataNode.SetPath(std::string());
    dataNode.Put(std::string(), std::string());
}

Support::AutoPtr<HDFSAppendStream> HDFSFileManager::OpenHDFSFile(const std::string& path) {
    m_log.LogFunctionEntrance(kFileManagerNamespace, kFileManagerClass, "OpenHDFSFile");
    Support::CriticalSectionLock lock(m_section);
    // The file was made for the user alone: the append speaks as the same user.
    m_request.SetPath(RequestPath(path, "?op=APPEND" + UserParameter(DefaultUser())));
    m_request.Post(std::string(), std::string());
    return Support::AutoPtr<HDFSAppendStream>(new HDFSAppendStream(
        CheckRedirect(m_request.GetBaseUrl(), m_request.GetLocation()), path, m_settings.m_socketTimeout));
}

void HDFSFileManager::Delete(const std::string& path, const std::string& user) {
    m_log.LogFunctionEntrance(kFileManagerNamespace, kFileManagerClass, "Delete");
    Support::CriticalSectionLock lock(m_section);
    m_request.SetPath(
        RequestPath(path, "?OP=DELETE&recursive=true" + UserParameter(user.empty() ? DefaultUser() : user)));
    m_request.Delete();
}

std::string HDFSFileManager::GetReply(const std::string& path, const char* query) {
    std::string reply;
    Support::CriticalSectionLock lock(m_section);
    m_request.SetPath(RequestPath(path, query));
    m_request.Get(reply);
    return reply;
}

HDFSFileStatus HDFSFileManager::GetHDFSFileStatus(const std::string& path) {
    m_log.LogFunctionEntrance(kFileManagerNamespace, kFileManagerClass, "GetHDFSFileStatus");
    rapidjson::Document document;
    FileManagerParseJson(GetReply(path, "?op=GETFILESTATUS"), document);
    return FileManagerReadFileStatus(FileManagerJsonMember(document, "FileStatus"));
}

std::vector<HDFSFileStatus> HDFSFileManager::GetStatusOfFilesInDirectory(const std::string& directory) {
    m_log.LogFunctionEntrance(kFileManagerNamespace, kFileManagerClass, "GetStatusOfFilesInDirectory");
    rapidjson::Document document;
    FileManagerParseJson(GetReply(directory, "?op=LISTSTATUS"), document);
    const rapidjson::Value& list =
        FileManagerJsonMember(FileManagerJsonMember(document, "FileStatuses"), "FileStatus");
    if (!list.IsArray()) {
        FileManagerThrowJsonError("FileStatus member has the wrong type.");
    }
    std::vector<HDFSFileStatus> statuses;
    statuses.reserve(list.Size());
    for (const rapidjson::Value& element : list.GetArray()) {
        statuses.push_back(FileManagerReadFileStatus(element));
    }
    return statuses;
}

void HDFSFileManager::UrlEncodeHdfsPath(const std::string& path, std::string& result) {
    if (path.empty()) {
        return;
    }
    result.clear();
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        FileManagerPercentEncode(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start), result);
        if (slash == std::string::npos) {
            break;
        }
        result += '/';
        start = slash + 1;
    }
}

}  // namespace Orvex::SparkODBC
