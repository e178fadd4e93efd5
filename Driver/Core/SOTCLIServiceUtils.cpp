#include "Driver/Core/SOTCLIServiceUtils.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include <thrift/Thrift.h>

#include "Driver/DataEngine/SODataEngine.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;

namespace {

constexpr int32_t SOTCLI_SERVICE_UTILS_DRIVER_COMPONENT_ID = 100;
constexpr const char* SOTCLI_SERVICE_UTILS_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SOTCLI_SERVICE_UTILS_CLASS_NAME = "SOTCLIServiceUtils";

constexpr const char* STATUS_CODE_NAMES[] = {"SUCCESS_STATUS", "SUCCESS_WITH_INFO_STATUS",
                                             "STILL_EXECUTING_STATUS", "ERROR_STATUS",
                                             "INVALID_HANDLE_STATUS"};
static_assert(sizeof(STATUS_CODE_NAMES) / sizeof(STATUS_CODE_NAMES[0]) ==
              hs2::TStatusCode::INVALID_HANDLE_STATUS + 1);

Support::orvex_wstring SOTCLIServiceUtilsUtf8(const std::string& text) {
    return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

Support::ErrorException SOTCLIServiceUtilsDriverError(const char* key,
                                                      const std::vector<std::string>& params) {
    std::vector<Support::orvex_wstring> wide;
    wide.reserve(params.size());
    for (const std::string& param : params) {
        wide.push_back(SOTCLIServiceUtilsUtf8(param));
    }
    return Support::ErrorException(Support::DIAG_GENERAL_ERROR, SOTCLI_SERVICE_UTILS_DRIVER_COMPONENT_ID, key,
                                   wide);
}

// "42S02" reads as 42: only the digits before the first other character count.
bool IsSyntaxOrSemanticState(const std::string& sqlState) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(sqlState.data(), sqlState.data() + sqlState.size(), value);
    return error == std::errc() && end != sqlState.data() && value == 42000;
}

const char* Flag(bool isSet) {
    return isSet ? "true" : "false";
}

// The status with its messages, which may quote the statement's literals, as the log may show them.
hs2::TStatus StatusForLog(const hs2::TStatus& status, const Support::ILogger& log) {
    hs2::TStatus shown = status;
    shown.errorMessage = SODataEngine::TextForLog(log, status.errorMessage, SODataEngine::SqlDialect::HiveQL);
    for (std::string& message : shown.infoMessages) {
        message = SODataEngine::TextForLog(log, message, SODataEngine::SqlDialect::HiveQL);
    }
    return shown;
}

}  // namespace

void SOTCLIServiceUtils::FormatTStatus(const hs2::TStatus& status, std::string& out) {
    const int32_t code = status.statusCode;
    if (code >= 0 && code <= hs2::TStatusCode::INVALID_HANDLE_STATUS) {
        out += "\n    TStatus.statusCode=";
        out += STATUS_CODE_NAMES[code];
    } else {
        out += "\n    TStatus.statusCode=\n    Unknown status code ";
        out += std::to_string(code);
    }
    out += "\n    TStatus.infoMessages=";
    for (const std::string& message : status.infoMessages) {
        out += '"';
        out += message;
        out += '"';
    }
    out += "\n    TStatus.sqlState=";
    out += status.sqlState;
    out += "\n    TStatus.errorCode=";
    out += std::to_string(status.errorCode);
    out += "\n    TStatus.errorMessage=\"";
    out += status.errorMessage;
    out += '"';
    out += "\n    TStatus.__isset.errorCode: ";
    out += Flag(status.__isset.errorCode);
    out += "\n    TStatus.__isset.errorMessage: ";
    out += Flag(status.__isset.errorMessage);
    out += "\n    TStatus.__isset.infoMessages: ";
    out += Flag(status.__isset.infoMessages);
    out += "\n    TStatus.__isset.sqlState: ";
    out += Flag(status.__isset.sqlState);
}

void SOTCLIServiceUtils::LogTStatus(const hs2::TStatus& status, Support::ILogger& log) {
    if (log.GetLogLevel() < Support::LOG_DEBUG) {
        return;
    }
    std::string text;
    FormatTStatus(StatusForLog(status, log), text);
    log.LogDebug(SOTCLI_SERVICE_UTILS_NAMESPACE, SOTCLI_SERVICE_UTILS_CLASS_NAME, "LogTStatus", "%s",
                 text.c_str());
}

void SOTCLIServiceUtils::ThrowOnNotSuccess(const hs2::TStatus& status, const char* operationName,
                                           Support::ILogger& log) {
    if (status.statusCode == hs2::TStatusCode::SUCCESS_STATUS ||
        status.statusCode == hs2::TStatusCode::SUCCESS_WITH_INFO_STATUS) {
        return;
    }
    std::string formatted;
    FormatTStatus(StatusForLog(status, log), formatted);
    log.LogDebug(SOTCLI_SERVICE_UTILS_NAMESPACE, SOTCLI_SERVICE_UTILS_CLASS_NAME, "ThrowOnNotSuccess",
                 "Backend returned non-SUCCESS status for operation %s: %s", operationName,
                 formatted.c_str());
    // The application reads the server's message as it stands; the log, where it may quote the
    // statement's literals, masked.
    const std::string logged =
        SODataEngine::TextForLog(log, status.errorMessage, SODataEngine::SqlDialect::HiveQL);
    if ((status.errorCode >= 10000 && status.errorCode <= 19999) ||
        IsSyntaxOrSemanticState(status.sqlState)) {
        Support::ErrorException error =
            SOTCLIServiceUtilsDriverError("QuarnHQLSyntaxOrSemanticError", {status.errorMessage});
        error.SetLogMessageParams({SOTCLIServiceUtilsUtf8(logged)});
        throw error;
    }
    if (!status.errorMessage.empty()) {
        const std::string code = std::to_string(status.errorCode);
        Support::ErrorException error =
            SOTCLIServiceUtilsDriverError("QuarnTCLIServiceClientStatusError", {code, status.errorMessage});
        error.SetLogMessageParams({SOTCLIServiceUtilsUtf8(code), SOTCLIServiceUtilsUtf8(logged)});
        throw error;
    }
    throw SOTCLIServiceUtilsDriverError("ErrorFromHiveWithEmptyErrorMsg",
                                        {std::string(operationName) + " " + formatted});
}

void SOTCLIServiceUtils::CloseOperation(const hs2::TOperationHandle& operation, hs2::TCLIServiceIf& client) {
    hs2::TCloseOperationReq request;
    request.operationHandle = operation;
    hs2::TCloseOperationResp reply;
    try {
        client.CloseOperation(reply, request);
    } catch (const Support::ErrorException&) {
        throw;
    } catch (const apache::thrift::TException& error) {
        throw SOTCLIServiceUtilsDriverError("QuarnHiveError", {error.what()});
    } catch (...) {
        throw SOTCLIServiceUtilsDriverError("QuarnHS2CloseOperationError", {});
    }
}

}  // namespace Orvex::SparkODBC
