// HDFSHttpRequest: one HTTP request at a time to one base URL, for the WebHDFS client; turns every
// transport failure and unexpected status into one driver error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

typedef void CURL;

namespace Orvex::SparkODBC {

class HDFSHttpRequest {
public:
    enum Method : int32_t {
        HTTP_DELETE = 0,
        HTTP_GET = 1,
        HTTP_POST = 2,
        HTTP_PUT = 3,
    };

    // baseUrl: scheme (optional; none means http), host and port. timeoutSeconds limits both the
    // connect and any stall of the transfer; 0 means no limit. Only http and https are ever spoken,
    // over HTTP/1.1, and an https peer's certificate and host name are verified.
    HDFSHttpRequest(const std::string& baseUrl, int32_t timeoutSeconds);
    ~HDFSHttpRequest();
    HDFSHttpRequest(const HDFSHttpRequest&) = delete;
    HDFSHttpRequest& operator=(const HDFSHttpRequest&) = delete;

    // Starts a new request: the path (with its query text) goes after the base URL; body, location
    // and response code are cleared.
    void SetPath(const std::string& path);
    void SetBody(std::string body);
    const std::string& GetBody() const { return m_body; }

    // The reply body replaces reply. A non-empty request body goes along as the query text.
    void Get(std::string& reply);
    void Delete();
    void Post(const std::string& contentType, const std::string& accept);
    void Put(const std::string& contentType, const std::string& accept);
    // Statuses 200 to 299 and 307 succeed, and 404 too unless notFoundIsError; the body is then
    // emptied. Throws ErrorException "QuarnWebHFDSErr" or "QuarnUnknownHttpRequestType".
    void PerformRequest(int32_t method, const std::string& contentType, const std::string& accept,
                        bool notFoundIsError);

    // The Location header of the last reply, empty when it had none.
    const std::string& GetLocation() const { return m_location; }
    int32_t GetResponseCode() const { return m_responseCode; }
    const std::string& GetBaseUrl() const { return m_baseUrl; }

private:
    void ApplyConstructionSettings();
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnReply(char* data, size_t size, size_t count, void* reply);
    static size_t OnUpload(char* data, size_t size, size_t count, void* self);

    std::string m_baseUrl;
    std::string m_path;
    std::string m_location;
    std::string m_body;
    // How much of the body an upload has handed out.
    size_t m_uploaded = 0;
    CURL* m_handle = nullptr;
    int32_t m_responseCode = 0;
    int32_t m_timeoutSeconds = 0;
};

}  // namespace Orvex::SparkODBC
