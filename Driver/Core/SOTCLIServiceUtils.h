// SOTCLIServiceUtils: what every HiveServer2 call site shares: a status as log text, a failed status
// as the driver's error, and the closing of an operation.
#pragma once

#include <string>

#include "TCLIService.h"

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::SparkODBC {

class SOTCLIServiceUtils {
public:
    // Appends every field of the status, presence flags included, one labelled line each.
    static void FormatTStatus(const apache::hive::service::cli::thrift::TStatus& status, std::string& out);

    // Formats only when the log takes debug lines.
    static void LogTStatus(const apache::hive::service::cli::thrift::TStatus& status, Support::ILogger& log);

    // Returns for success and success with information; throws ErrorException otherwise:
    // "QuarnHQLSyntaxOrSemanticError" when the server blames the statement (error code 10000 to 19999
    // or SQL state 42000), else "QuarnTCLIServiceClientStatusError", or "ErrorFromHiveWithEmptyErrorMsg"
    // when the server gave no message.
    static void ThrowOnNotSuccess(const apache::hive::service::cli::thrift::TStatus& status,
                                  const char* operationName, Support::ILogger& log);

    // The reply's status is not looked at: a server that lost the operation has nothing left to free.
    // ErrorException passes through; a Thrift error becomes "QuarnHiveError", anything else
    // "QuarnHS2CloseOperationError".
    static void CloseOperation(const apache::hive::service::cli::thrift::TOperationHandle& operation,
                               apache::hive::service::cli::thrift::TCLIServiceIf& client);

    SOTCLIServiceUtils() = delete;
};

}  // namespace Orvex::SparkODBC
