#include "Driver/ThriftExtension/TETSaslClientTransport.h"

#include <cstddef>
#include <cstring>
#include <mutex>

#include <openssl/crypto.h>
#include <thrift/transport/TTransportException.h>

#include "Driver/ThriftExtension/TESaslClient.h"
#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex::ThriftExtension {

namespace {

constexpr const char* kTETSaslClientTransportNamespace = "Orvex::ThriftExtension";
constexpr const char* kTETSaslClientTransportClass = "TETSaslClientTransport";

// The library is set up once per process, for every connection; the lock also orders shutdown.
std::mutex g_saslLock;
bool g_saslInitialised = false;
std::string g_pluginPath;

int GetPath(void* /*context*/, const char** path) {
    *path = g_pluginPath.c_str();
    return SASL_OK;
}

using Callback = int (*)();

// The library calls each entry with the signature of its id; void (*)() is the cast the compiler
// accepts as the generic function pointer on the way.
template <class Function>
Callback AsCallback(Function function) {
    return reinterpret_cast<Callback>(reinterpret_cast<void (*)()>(function));
}

int LogCallback(void* context, int level, const char* message) {
    auto* logger = static_cast<Support::ILogger*>(context);
    if (logger == nullptr) {
        return SASL_OK;
    }
    if (message == nullptr) {
        return SASL_BADPARAM;
    }
    if (level == SASL_LOG_ERR) {
        logger->LogError(kTETSaslClientTransportNamespace, kTETSaslClientTransportClass,
                         "SaslLoggingCallback", "%s", message);
    } else if (level == SASL_LOG_NOTE) {
        logger->LogInfo(kTETSaslClientTransportNamespace, kTETSaslClientTransportClass, "SaslLoggingCallback",
                        "%s", message);
    } else {
        logger->LogDebug(kTETSaslClientTransportNamespace, kTETSaslClientTransportClass,
                         "SaslLoggingCallback", "%s", message);
    }
    return SASL_OK;
}

// Answers a name the callback was made for; context is the settings string.
int NameCallback(void* context, int id, const char** result, unsigned* length) {
    if (result == nullptr || (id != SASL_CB_AUTHNAME && id != SASL_CB_USER)) {
        return SASL_BADPARAM;
    }
    const auto* name = static_cast<const std::string*>(context);
    *result = name->c_str();
    if (length != nullptr) {
        *length = static_cast<unsigned>(name->size());
    }
    return SASL_OK;
}

int RealmCallback(void* context, int id, const char** /*availableRealms*/, const char** result) {
    if (id != SASL_CB_GETREALM || result == nullptr) {
        return SASL_FAIL;
    }
    *result = static_cast<const std::string*>(context)->c_str();
    return SASL_OK;
}

int TETSaslClientTransportPasswordCallback(sasl_conn_t* /*connection*/, void* context, int id,
                                           sasl_secret_t** secret) {
    if (id != SASL_CB_PASS || secret == nullptr) {
        return SASL_FAIL;
    }
    *secret = static_cast<sasl_secret_t*>(context);
    return SASL_OK;
}

std::string ConfiguredPluginPath(Support::ILogger* logger) {
    std::string path;
    try {
        path = Support::OrvexSettingReader::ReadSetting("SaslPlugDir");
    } catch (...) {
        // No driver-wide settings: the system's plug-ins.
        return std::string();
    }
    // Plug-ins are loaded as code, so only a fixed place is taken, never one relative to the working
    // directory.
    if (!path.empty() && path.front() != '/') {
        if (logger != nullptr) {
            logger->LogWarning(kTETSaslClientTransportNamespace, kTETSaslClientTransportClass,
                               "InitSaslLibrary", "SaslPlugDir %s is not an absolute path and is ignored.",
                               path.c_str());
        }
        return std::string();
    }
    return path;
}

}  // namespace

void TETSaslClientTransport::InitSaslLibrary(const TESettings& settings, Support::ILogger* logger) {
    std::lock_guard<std::mutex> lock(g_saslLock);
    if (settings.m_isUseOnlySSPI && logger != nullptr) {
        logger->LogInfo(kTETSaslClientTransportNamespace, kTETSaslClientTransportClass, "InitSaslLibrary",
                        "UseOnlySSPI has no effect here: Kerberos always goes through GSSAPI.");
    }
    if (g_saslInitialised) {
        return;
    }
    g_pluginPath = ConfiguredPluginPath(logger);
    static const sasl_callback_t withPath[] = {
        {SASL_CB_GETPATH, AsCallback(GetPath), nullptr},
        {SASL_CB_LIST_END, nullptr, nullptr},
    };
    const int result = sasl_client_init(g_pluginPath.empty() ? nullptr : withPath);
    if (result != SASL_OK) {
        sasl_client_done();
        throw TEUtils::MakeError("TEFailedInitializeSaslClientLib",
                                 {sasl_errstring(result, nullptr, nullptr)});
    }
    g_saslInitialised = true;
}

void TETSaslClientTransport::ShutdownSaslLibrary() {
    std::lock_guard<std::mutex> lock(g_saslLock);
    if (g_saslInitialised) {
        sasl_client_done();
        g_saslInitialised = false;
    }
}

namespace {

std::shared_ptr<TESaslClient> MakeClient(const TESettings& settings, const std::string& host,
                                         Support::ILogger* logger, const sasl_callback_t* callbacks) {
    const char* mechanism = settings.m_saslAuthMech == SASL_KERBEROS ? "GSSAPI" : "PLAIN";
    return std::make_shared<TESaslClient>(
        mechanism, settings.m_krbServiceName,
        TEUtils::DeriveKerberosHostFQDN(host, settings.m_krbHostFQDN, logger), callbacks);
}

}  // namespace

TETSaslClientTransport::TETSaslClientTransport(
    std::shared_ptr<apache::thrift::transport::TTransport> transport, const TESettings* settings,
    const std::string& host, Support::ILogger* logger)
    : TESaslTransport(std::move(transport), nullptr, settings->m_saslReadBufferSize),
      m_settings(settings),
      m_logger(logger) {
    InitSaslLibrary(*settings, logger);
    BuildCallbacks();
    SetClient(MakeClient(*settings, host, logger, m_callbacks.data()));
}

TETSaslClientTransport::~TETSaslClientTransport() {
    // The SASL connection keeps pointers to the callbacks and the secret: it goes first.
    SetClient(nullptr);
    if (!m_secret.empty()) {
        OPENSSL_cleanse(m_secret.data(), m_secret.size());
    }
}

void TETSaslClientTransport::BuildCallbacks() {
    m_callbacks.push_back({SASL_CB_LOG, AsCallback(LogCallback), m_logger});
    if (m_settings->m_saslAuthMech == SASL_KERBEROS) {
        if (!m_settings->m_krbServiceName.empty()) {
            m_callbacks.push_back({SASL_CB_AUTHNAME, AsCallback(NameCallback),
                                   const_cast<std::string*>(&m_settings->m_krbServiceName)});
        }
        if (!m_settings->m_krbRealm.empty()) {
            m_callbacks.push_back({SASL_CB_GETREALM, AsCallback(RealmCallback),
                                   const_cast<std::string*>(&m_settings->m_krbRealm)});
        }
        // The system's Kerberos plug-in has no option for the case of Active Directory user names.
        if (m_settings->m_krbADUserNameCase != AD_UNCHANGED && m_logger != nullptr) {
            m_logger->LogInfo(kTETSaslClientTransportNamespace, kTETSaslClientTransportClass,
                              "BuildCallbacks",
                              "ADUserNameCase has no effect: the Kerberos plug-in keeps names as given.");
        }
    } else {
        const std::string& password = m_settings->m_password;
        m_secret.assign(offsetof(sasl_secret_t, data) + password.size() + 1, 0);
        auto* secret = reinterpret_cast<sasl_secret_t*>(m_secret.data());
        secret->len = password.size();
        std::memcpy(secret->data, password.data(), password.size());
        m_callbacks.push_back(
            {SASL_CB_AUTHNAME, AsCallback(NameCallback), const_cast<std::string*>(&m_settings->m_userName)});
        m_callbacks.push_back({SASL_CB_PASS, AsCallback(TETSaslClientTransportPasswordCallback), secret});
    }
    m_callbacks.push_back({SASL_CB_LIST_END, nullptr, nullptr});
}

void TETSaslClientTransport::SendStartMessage() {
    uint32_t length = 0;
    const uint8_t* initial = Client().evaluateChallenge(nullptr, 0, &length);
    const std::string mechanism = Client().getMechanismName();
    SendMessage(START, reinterpret_cast<const uint8_t*>(mechanism.data()),
                static_cast<uint32_t>(mechanism.size()), false);
    SendMessage(OK, initial, length, true);
}

void TETSaslClientTransport::open() {
    try {
        TESaslTransport::open();
    } catch (const apache::thrift::transport::TTransportException& error) {
        if (std::strcmp(error.what(), "sasl Peer indicated failure: ") == 0) {
            throw TEUtils::MakeAuthError("TEAuthError");
        }
        // Whenever the login runs, at the first connect or when a connection is opened again: a server
        // that does not use SASL waits for the rest of what it takes for a Thrift message.
        if (error.getType() == apache::thrift::transport::TTransportException::TIMED_OUT) {
            throw TEUtils::MakeError("TESASLClientToNOSASLServer", {error.what()});
        }
        throw;
    }
}

}  // namespace Orvex::ThriftExtension
