#include "SQLEngine/DSIExt/Metadata/DSIExtSkippedObjects.h"

#include <string>

#include "DSI/IStatement.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/IWarningListener.h"

namespace Orvex::SQLEngine {

namespace {

// Indexes in the SQLSTATE table of the states that say nothing about the object being opened.
constexpr int32_t kConnectionStatesFirst = 21;  // 08001 .. 08S01
constexpr int32_t kConnectionStatesLast = 26;
constexpr int32_t kDSIExtSkippedObjectsMemoryAllocationError = 64;  // HY001
constexpr int32_t kDSIExtSkippedObjectsOperationCanceled = 68;      // HY008
constexpr int32_t kMemoryManagementError = 73;                      // HY013
constexpr int32_t kTimeoutExpired = 102;                            // HYT00
constexpr int32_t kConnectionTimeout = 103;                         // HYT01

std::string Describe(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                     const Support::orvex_wstring& name) {
    std::string text;
    for (const Support::orvex_wstring* part : {&catalog, &schema}) {
        if (!part->IsNull()) {
            text += part->GetAsEncodedString(Support::ENC_UTF8) + ".";
        }
    }
    return text + (name.IsNull() ? std::string() : name.GetAsEncodedString(Support::ENC_UTF8));
}

}  // namespace

DSIExtSkippedObjects::DSIExtSkippedObjects(DSI::IStatement* statement, const char* className)
    : m_statement(statement), m_className(className) {}

bool DSIExtSkippedObjects::EndsTheCall(const Support::ErrorException& error) {
    const int32_t state = error.GetDiagState();
    return (state >= kConnectionStatesFirst && state <= kConnectionStatesLast) ||
           state == kDSIExtSkippedObjectsMemoryAllocationError ||
           state == kDSIExtSkippedObjectsOperationCanceled || state == kMemoryManagementError ||
           state == kTimeoutExpired || state == kConnectionTimeout;
}

void DSIExtSkippedObjects::Skip(const Support::ErrorException& error, const Support::orvex_wstring& catalog,
                                const Support::orvex_wstring& schema, const Support::orvex_wstring& name) {
    Support::ILogger* log = m_statement->GetLog();
    if (log != nullptr) {
        log->LogWarning("Orvex::SQLEngine", m_className, "Move", "Skipped %s, which cannot be described: %s",
                        Describe(catalog, schema, name).c_str(),
                        error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8).c_str());
    }
    Support::IWarningListener* listener = m_statement->GetWarningListener();
    if (!m_warned && listener != nullptr) {
        listener->PostWarning(Support::DIAG_GENERAL_WARNING, SQLENGINE_COMPONENT_ID,
                              Support::orvex_wstring(u"CatalogObjectSkipped"), 0, 0);
        m_warned = true;
    }
}

}  // namespace Orvex::SQLEngine
