#include "Driver/DataEngine/HDFSHttpRequest.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <curl/curl.h>

#include "Support/DiagState.h"
#include "Support/ErrorException.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t kHttpRequestComponentId = 100;

[[noreturn]] void ThrowHttpRequestError(const std::string& parameter) {
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kHttpRequestComponentId, u"QuarnWebHFDSErr",
                                  {Support::orvex_wstring(parameter)});
}

void HttpRequestCheckCurl(CURLcode code) {
    if (code != CURLE_OK) {
        ThrowHttpRequestError(curl_easy_strerror(code));
    }
}

// Frees the header lines however the request ends.
class HttpRequestHeaderList {
public:
    void Append(const std::string& line) {
        curl_slist* grown = curl_slist_append(m_list, line.c_str());
        if (grown == nullptr) {
            ThrowHttpRequestError(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
        }
        m_list = grown;
    }
    // The library drops a header written "Name:" with no value; "Name;" sends it empty.
    void AppendField(const std::string& name, const std::string& value) {
        Append(value.empty() ? name + ";" : name + ": " + value);
    }
    curl_slist* Get() const { return m_list; }
    ~HttpRequestHeaderList() { curl_slist_free_all(m_list); }

private:
    curl_slist* m_list = nullptr;
};

bool HttpRequestStartsWithoutCase(const char* data, size_t length, const char* prefix) {
    const size_t prefixLength = std::strlen(prefix);
    if (length < prefixLength) {
        return false;
    }
    for (size_t i = 0; i < prefixLength; ++i) {
        const char c = data[i] >= 'A' && data[i] <= 'Z' ? static_cast<char>(data[i] + ('a' - 'A')) : data[i];
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

HDFSHttpRequest::HDFSHttpRequest(const std::string& baseUrl, int32_t timeoutSeconds)
    : m_baseUrl(baseUrl), m_handle(curl_easy_init()), m_timeoutSeconds(std::max(timeoutSeconds, 0)) {
    if (m_handle == nullptr) {
        ThrowHttpRequestError(curl_easy_strerror(CURLE_FAILED_INIT));
    }
    try {
        ApplyConstructionSettings();
    } catch (...) {
        curl_easy_cleanup(m_handle);
        throw;
    }
}

HDFSHttpRequest::~HDFSHttpRequest() {
    curl_easy_cleanup(m_handle);
}

void HDFSHttpRequest::ApplyConstructionSettings() {
    // The WebHDFS client follows the two-step redirects itself, after checking where they lead.
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, 0L));
    // A name node's reply must never make the library touch a local file or another protocol.
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https"));
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_DEFAULT_PROTOCOL, "http"));
    HttpRequestCheckCurl(
        curl_easy_setopt(m_handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)));
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L));
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L));
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L));
    // Unread reply bodies are dropped here; the library would otherwise print them to stdout.
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &HDFSHttpRequest::OnReply));
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, nullptr));
    if (m_timeoutSeconds > 0) {
        // Requests run under the temporary-table and file-manager locks: a dead or silent peer must
        // not hold them for ever.
        HttpRequestCheckCurl(
            curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_timeoutSeconds)));
        HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, 1L));
        HttpRequestCheckCurl(
            curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_timeoutSeconds)));
    }
}

void HDFSHttpRequest::SetPath(const std::string& path) {
    m_body.clear();
    m_uploaded = 0;
    curl_easy_reset(m_handle);
    ApplyConstructionSettings();
    m_location.clear();
    m_responseCode = 0;
    m_path = path;
}

void HDFSHttpRequest::SetBody(std::string body) {
    m_body = std::move(body);
    m_uploaded = 0;
}

void HDFSHttpRequest::Get(std::string& reply) {
    reply.clear();
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &HDFSHttpRequest::OnReply));
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, &reply));
    PerformRequest(HTTP_GET, "*/*", "", true);
}

void HDFSHttpRequest::Delete() {
    std::string scratch;
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &HDFSHttpRequest::OnReply));
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, &scratch));
    PerformRequest(HTTP_DELETE, "*/*", "*/*", true);
}

void HDFSHttpRequest::Post(const std::string& contentType, const std::string& accept) {
    PerformRequest(HTTP_POST, contentType, accept, true);
}

void HDFSHttpRequest::Put(const std::string& contentType, const std::string& accept) {
    PerformRequest(HTTP_PUT, contentType, accept, true);
}

void HDFSHttpRequest::PerformRequest(int32_t method, const std::string& contentType,
                                     const std::string& accept, bool notFoundIsError) {
    m_location.clear();
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_HEADERFUNCTION, &HDFSHttpRequest::OnHeader));
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_HEADERDATA, this));

    std::string url = m_baseUrl + m_path;
    switch (method) {
    case HTTP_DELETE:
        HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_CUSTOMREQUEST, "DELETE"));
        break;
    case HTTP_GET:
        if (!m_body.empty()) {
            url += "?" + m_body;
        }
        HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_HTTPGET, 1L));
        break;
    case HTTP_POST:
        HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_POSTFIELDS, m_body.data()));
        HttpRequestCheckCurl(
            curl_easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size())));
        break;
    case HTTP_PUT:
        m_uploaded = 0;
        HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_UPLOAD, 1L));
        HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_READFUNCTION, &HDFSHttpRequest::OnUpload));
        HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_READDATA, this));
        HttpRequestCheckCurl(
            curl_easy_setopt(m_handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(m_body.size())));
        break;
    default:
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kHttpRequestComponentId,
                                      u"QuarnUnknownHttpRequestType",
                                      {Support::orvex_wstring(std::to_string(method))});
    }
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_URL, url.c_str()));

    HttpRequestHeaderList headers;
    headers.AppendField("Content-Type", contentType);
    headers.AppendField("Accept", accept);
    HttpRequestCheckCurl(curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, headers.Get()));
    const CURLcode performed = curl_easy_perform(m_handle);
    // The header list and the caller's reply text die before the next request: whatever happened,
    // the handle must not keep pointing at them.
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, nullptr);
    HttpRequestCheckCurl(performed);

    long status = 0;
    HttpRequestCheckCurl(curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status));
    m_responseCode = static_cast<int32_t>(status);
    const bool succeeded =
        (status >= 200 && status <= 299) || status == 307 || (status == 404 && !notFoundIsError);
    if (!succeeded) {
        ThrowHttpRequestError(std::to_string(status));
    }
    m_body.clear();
    m_uploaded = 0;
}

size_t HDFSHttpRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
    const size_t length = size * count;
    // Header names are not case-sensitive; the value may follow the colon after blanks.
    if (HttpRequestStartsWithoutCase(data, length, "location:")) {
        size_t begin = std::strlen("location:");
        size_t end = length;
        while (begin < end && (data[begin] == ' ' || data[begin] == '\t')) {
            ++begin;
        }
        while (end > begin && (data[end - 1] == '\r' || data[end - 1] == '\n' || data[end - 1] == ' ' ||
                               data[end - 1] == '\t')) {
            --end;
        }
        static_cast<HDFSHttpRequest*>(self)->m_location.assign(data + begin, end - begin);
    }
    return length;
}

size_t HDFSHttpRequest::OnReply(char* data, size_t size, size_t count, void* reply) {
    if (reply != nullptr) {
        static_cast<std::string*>(reply)->append(data, size * count);
    }
    return size * count;
}

size_t HDFSHttpRequest::OnUpload(char* data, size_t size, size_t count, void* self) {
    HDFSHttpRequest& request = *static_cast<HDFSHttpRequest*>(self);
    const size_t length = std::min(size * count, request.m_body.size() - request.m_uploaded);
    std::memcpy(data, request.m_body.data() + request.m_uploaded, length);
    request.m_uploaded += length;
    return length;
}

}  // namespace Orvex::SparkODBC
