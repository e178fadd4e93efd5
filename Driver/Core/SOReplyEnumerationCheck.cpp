#include "Driver/Core/SOReplyEnumerationCheck.h"

#include <string>

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;

namespace {

// Numbers a client takes as an enumeration's: from first to last, every one named.
template <class Enum>
bool InRange(const Enum& field, int32_t first, int32_t last) {
    const int32_t value = SOReplyEnumerationCheck::WireValue(field);
    return value >= first && value <= last;
}

// The reply failed; the server's own message, if any, follows the reason.
void Fail(hs2::TStatus& status, const std::string& reason) {
    status.statusCode = hs2::TStatusCode::ERROR_STATUS;
    status.__set_errorMessage(status.errorMessage.empty() ? reason : reason + ": " + status.errorMessage);
}

}  // namespace

void SOReplyEnumerationCheck::CheckStatus(hs2::TStatus& status) {
    if (!InRange(status.statusCode, hs2::TStatusCode::SUCCESS_STATUS,
                 hs2::TStatusCode::INVALID_HANDLE_STATUS)) {
        const int32_t code = WireValue(status.statusCode);
        Fail(status, "The server sent the unknown status code " + std::to_string(code));
    }
}

void SOReplyEnumerationCheck::CheckOperationHandle(hs2::TOperationHandle& handle, hs2::TStatus& status) {
    if (!InRange(handle.operationType, hs2::TOperationType::EXECUTE_STATEMENT,
                 hs2::TOperationType::UNKNOWN)) {
        const int32_t type = WireValue(handle.operationType);
        handle.operationType = hs2::TOperationType::UNKNOWN;
        Fail(status, "The server sent the unknown operation type " + std::to_string(type));
    }
}

void SOReplyEnumerationCheck::CheckOperationState(hs2::TGetOperationStatusResp& reply) {
    if (!InRange(reply.operationState, hs2::TOperationState::INITIALIZED_STATE,
                 hs2::TOperationState::PENDING_STATE)) {
        reply.operationState = hs2::TOperationState::UKNOWN_STATE;
    }
}

void SOReplyEnumerationCheck::CheckColumnTypes(hs2::TGetResultSetMetadataResp& reply) {
    for (hs2::TColumnDesc& column : reply.schema.columns) {
        for (hs2::TTypeEntry& entry : column.typeDesc.types) {
            if (entry.__isset.primitiveEntry &&
                !InRange(entry.primitiveEntry.type, hs2::TTypeId::BOOLEAN_TYPE,
                         hs2::TTypeId::INTERVAL_DAY_TIME_TYPE)) {
                const int32_t type = WireValue(entry.primitiveEntry.type);
                entry.primitiveEntry.type = hs2::TTypeId::STRING_TYPE;
                Fail(reply.status, "The server described result column " + std::to_string(column.position) +
                                       " with the unknown type " + std::to_string(type));
            }
        }
    }
}

}  // namespace Orvex::SparkODBC
