#include "Driver/Core/SOSessionManager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOTCLIServiceClient.h"
#include "Driver/Core/SOTCLIServiceUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;

namespace {

constexpr const char* SO_SESSION_MANAGER_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SO_SESSION_MANAGER_CLASS_NAME = "SOSessionManager";

// The configuration entry the server reads as "set <key>=<value>", hivevar: and the other prefixes
// of the key included.
constexpr const char* SET_ENTRY_PREFIX = "set:";
constexpr const char* PROXY_USER_KEY = "hive.server2.proxy.user";

// A server may answer with a version this client has no name for: the field is read as the number it
// holds, never loaded as the enumeration.
int32_t VersionNumber(const hs2::TProtocolVersion::type& version) {
    static_assert(sizeof(version) == sizeof(int32_t));
    int32_t number = 0;
    std::memcpy(&number, &version, sizeof number);
    return number;
}

// The version both sides know: the server's answer, but no higher than known.
hs2::TProtocolVersion::type Lower(const hs2::TProtocolVersion::type& answered,
                                  hs2::TProtocolVersion::type known) {
    return static_cast<hs2::TProtocolVersion::type>(std::clamp(
        VersionNumber(answered), static_cast<int32_t>(hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1),
        static_cast<int32_t>(known)));
}

bool IsDefaultDatabase(const std::string& name) {
    static constexpr char SPACES[] = " \t\n\v\f\r";
    const size_t first = name.find_first_not_of(SPACES);
    if (first == std::string::npos) {
        return false;
    }
    const size_t last = name.find_last_not_of(SPACES);
    static constexpr char DEFAULT[] = "default";
    if (last - first + 1 != sizeof(DEFAULT) - 1) {
        return false;
    }
    for (size_t i = 0; i < sizeof(DEFAULT) - 1; ++i) {
        char c = name[first + i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != DEFAULT[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

SOSessionManager::SOSessionManager(Support::ILogger* log, const SOConnectionSettings& settings,
                                   SOHiveCxnPool& pool, SOCurrentDatabaseManager& currentDatabaseManager,
                                   DSI::DSIMessageSource* messageSource)
    : m_log(log),
      m_settings(settings),
      m_pool(pool),
      m_currentDatabaseManager(currentDatabaseManager),
      m_messageSource(messageSource) {
    m_log->LogFunctionEntrance(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME,
                               "SOSessionManager");
    m_openSessionReq.client_protocol = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1;
    // Properties travel in the request rather than as "set" statements, so that no key or value is
    // ever read as HiveQL. Either form is set before the session's first statement.
    if (!m_settings.m_applySSPWithQueries) {
        m_log->LogDebug(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME, "SOSessionManager", "%s",
                        "Apply SSP via SessionReq configuration field.");
        m_openSessionReq.__set_configuration(m_settings.m_serverSideProperties);
    } else if (!m_settings.m_serverSideProperties.empty()) {
        m_log->LogDebug(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME, "SOSessionManager", "%s",
                        "Apply SSP as 'set' entries of the SessionReq configuration field.");
        std::map<std::string, std::string> entries;
        for (const auto& [key, value] : m_settings.m_serverSideProperties) {
            entries.emplace(SET_ENTRY_PREFIX + key, value);
        }
        m_openSessionReq.__set_configuration(entries);
    }
    if (!m_settings.m_delegationUID.empty()) {
        m_log->LogDebug(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME, "SOSessionManager",
                        "Applying Delegation UID: %s", m_settings.m_delegationUID.c_str());
        m_openSessionReq.configuration[PROXY_USER_KEY] = m_settings.m_delegationUID;
        m_openSessionReq.__isset.configuration = true;
    }
    if (m_settings.m_authMech == AUTH_USER_NAME_PASSWORD &&
        m_settings.m_thriftTransport == TRANSPORT_BINARY) {
        m_openSessionReq.__set_username(m_settings.m_userName);
        m_openSessionReq.__set_password(m_settings.m_password);
    }
}

SOSessionManager::~SOSessionManager() {
    m_log->LogFunctionEntrance(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME,
                               "~SOSessionManager");
    if (m_session != nullptr) {
        try {
            Support::AutoPtr<SOHS2BackendCxn> cxn = m_pool.GetHS2CxnWithoutDiscovery();
            CleanUp(*cxn->GetCxn());
        } catch (...) {
            // The server forgets an idle session on its own.
        }
    }
}

void SOSessionManager::OpenSession(hs2::TCLIServiceIf& client) {
    auto session = std::make_unique<hs2::TOpenSessionResp>();
    client.OpenSession(*session, m_openSessionReq);
    SOTCLIServiceUtils::ThrowOnNotSuccess(session->status, "OpenSession", *m_log);
    // Recorded only once the server has answered with success: a failed open leaves no handle that
    // a later call would use as if it were a session.
    m_session = std::move(session);
}

hs2::TSessionHandle SOSessionManager::GetSession(hs2::TCLIServiceIf& client) {
    m_log->LogFunctionEntrance(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME, "GetSession");
    Support::CriticalSectionLock lock(m_lock);
    if (m_settings.m_isHiveVersionKnown && !m_isProtocolFixed && m_session != nullptr) {
        const hs2::TProtocolVersion::type expected = SOTCLIServiceClient::ProtocolVersionForHive(
            m_settings.m_hiveMajorVersion, m_settings.m_hiveMinorVersion);
        if (expected > VersionNumber(m_session->serverProtocolVersion)) {
            m_log->LogDebug(
                SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME, "GetSession",
                "Closing current session because protocol version detected %d is different from the "
                "current protocol version %d.",
                static_cast<int>(expected), VersionNumber(m_session->serverProtocolVersion));
            CleanUp(client);
            m_openSessionReq.client_protocol = expected;
        }
        m_isProtocolFixed = true;
    }
    if (m_session == nullptr) {
        m_log->LogDebug(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME, "GetSession", "%s",
                        "Getting new session handle.");
        OpenSession(client);
        if (!m_isProtocolFixed &&
            m_openSessionReq.client_protocol < VersionNumber(m_session->serverProtocolVersion)) {
            m_openSessionReq.client_protocol =
                Lower(m_session->serverProtocolVersion, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8);
            CleanUp(client);
            OpenSession(client);
            m_isProtocolFixed = true;
        }
        std::string database = m_currentDatabaseManager.GetCurrentDatabase();
        if (!IsDefaultDatabase(database)) {
            QuarnUtils::BacktickQuote(database);
            const std::string statement = "use " + database;
            m_log->LogDebug(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME, "GetSession",
                            "Setting initial database with query: %s", statement.c_str());
            try {
                m_currentDatabaseManager.ExecuteUseDatabaseStatement(statement, client,
                                                                     m_session->sessionHandle);
            } catch (...) {
                // A session in another database than the connection's must not be handed out later.
                CleanUp(client);
                throw;
            }
        }
    }
    return m_session->sessionHandle;
}

void SOSessionManager::OpenNewSession(hs2::TSessionHandle& session, hs2::TCLIServiceIf& client) {
    m_log->LogFunctionEntrance(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME, "OpenNewSession");
    {
        Support::CriticalSectionLock lock(m_lock);
        if (m_session != nullptr && m_session->sessionHandle.sessionId.guid == session.sessionId.guid &&
            m_session->sessionHandle.sessionId.secret == session.sessionId.secret) {
            CleanUp(client);
        }
    }
    const hs2::TSessionHandle current = GetSession(client);
    session.sessionId.guid = current.sessionId.guid;
    session.sessionId.secret = current.sessionId.secret;
}

void SOSessionManager::CleanUp(hs2::TCLIServiceIf& client) {
    m_log->LogFunctionEntrance(SO_SESSION_MANAGER_NAMESPACE, SO_SESSION_MANAGER_CLASS_NAME, "CleanUp");
    Support::CriticalSectionLock lock(m_lock);
    if (m_session == nullptr) {
        return;
    }
    hs2::TCloseSessionReq request;
    request.sessionHandle = m_session->sessionHandle;
    hs2::TCloseSessionResp reply;
    try {
        client.CloseSession(reply, request);
    } catch (...) {
        // A session the server cannot close is one it no longer has.
    }
    m_session.reset();
}

hs2::TProtocolVersion::type SOSessionManager::GetServerProtocolVersion() {
    Support::CriticalSectionLock lock(m_lock);
    if (m_session == nullptr) {
        return hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1;
    }
    // A server may answer above what was asked, even above any version this client knows; replies
    // still come in the form of the version asked for.
    return Lower(m_session->serverProtocolVersion, m_openSessionReq.client_protocol);
}

}  // namespace Orvex::SparkODBC
