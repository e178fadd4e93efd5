#include "Driver/ThriftExtension/TESaslClient.h"

#include <optional>

#include "Driver/ThriftExtension/SaslClientImplException.h"
#include "Driver/ThriftExtension/TEUnboundedWait.h"

namespace Orvex::ThriftExtension {

namespace {

// Every peer length is checked against this before anything is allocated for it; GSSAPI wraps
// messages of at most this size anyway.
constexpr uint32_t kMaxEncodedFrame = 0xFFFFFF;

constexpr const char* kKerberosMechanism = "GSSAPI";

}  // namespace

TESaslClient::TESaslClient(const std::string& mechanism, const std::string& service,
                           const std::string& serverName, const sasl_callback_t* callbacks)
    : m_maxEncodedInput(kMaxEncodedFrame), m_mechanism(mechanism), m_mechanismList(mechanism) {
    const int created =
        sasl_client_new(service.c_str(), serverName.c_str(), nullptr, nullptr, callbacks, 0, &m_connection);
    if (created != SASL_OK) {
        const std::string detail =
            m_connection != nullptr ? ErrorDetail() : std::string(sasl_errstring(created, nullptr, nullptr));
        if (m_connection != nullptr) {
            sasl_dispose(&m_connection);
        }
        throw sasl::SaslException(detail);
    }
    sasl_security_properties_t properties{};
    properties.min_ssf = 0;
    properties.max_ssf = UINT32_MAX;
    properties.maxbufsize = kMaxEncodedFrame;
    if (sasl_setprop(m_connection, SASL_SEC_PROPS, &properties) != SASL_OK) {
        const std::string detail = ErrorDetail();
        sasl_dispose(&m_connection);
        throw sasl::SaslException(detail);
    }
}

TESaslClient::~TESaslClient() {
    sasl_dispose(&m_connection);
}

const uint8_t* TESaslClient::evaluateChallenge(const uint8_t* challenge, uint32_t length,
                                               uint32_t* responseLength) {
    // The Kerberos mechanism asks the KDC for the service's ticket inside the library, which waits for
    // it as long as its own configuration says.
    std::optional<TEUnboundedWait> kdcWait;
    if (m_mechanismList == kKerberosMechanism) {
        kdcWait.emplace();
    }
    const char* response = nullptr;
    unsigned outLength = 0;
    int result = SASL_CONTINUE;
    if (!m_started) {
        const char* chosen = nullptr;
        result =
            sasl_client_start(m_connection, m_mechanismList.c_str(), nullptr, &response, &outLength, &chosen);
        m_started = true;
        if ((result == SASL_OK || result == SASL_CONTINUE) && chosen != nullptr) {
            m_mechanism = chosen;
        }
    } else if (length > 0) {
        result = sasl_client_step(m_connection, reinterpret_cast<const char*>(challenge), length, nullptr,
                                  &response, &outLength);
    }
    if (result == SASL_OK) {
        m_complete = true;
    } else if (result != SASL_CONTINUE) {
        throw sasl::SaslClientImplException(ErrorDetail());
    }
    *responseLength = outLength;
    return reinterpret_cast<const uint8_t*>(response);
}

const uint8_t* TESaslClient::encode(const uint8_t* data, uint32_t length, uint32_t* outLength) {
    const char* output = nullptr;
    unsigned size = 0;
    if (sasl_encode(m_connection, reinterpret_cast<const char*>(data), length, &output, &size) != SASL_OK) {
        throw sasl::SaslException(ErrorDetail());
    }
    *outLength = size;
    return reinterpret_cast<const uint8_t*>(output);
}

const uint8_t* TESaslClient::decode(const uint8_t* data, uint32_t length, uint32_t* outLength) {
    const char* output = nullptr;
    unsigned size = 0;
    if (sasl_decode(m_connection, reinterpret_cast<const char*>(data), length, &output, &size) != SASL_OK) {
        throw sasl::SaslException(ErrorDetail());
    }
    *outLength = size;
    return reinterpret_cast<const uint8_t*>(output);
}

unsigned TESaslClient::getSecurityStrength() const {
    const void* value = nullptr;
    if (sasl_getprop(m_connection, SASL_SSF, &value) != SASL_OK || value == nullptr) {
        return 0;
    }
    return *static_cast<const sasl_ssf_t*>(value);
}

std::string TESaslClient::ErrorDetail() const {
    const char* detail = sasl_errdetail(m_connection);
    return detail != nullptr ? detail : "unknown SASL error";
}

}  // namespace Orvex::ThriftExtension
