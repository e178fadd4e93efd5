// Replies pass the check in the client that every connection goes through.
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/SOTCLIServiceThreadSafeClient.h"
#include "TCLIService.h"

namespace Orvex::SparkODBC {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;

template <class Enum>
void SetWire(Enum& field, int32_t value) {
    std::memcpy(&field, &value, sizeof value);
}

// A server that answers numbers no enumeration names, as the generated reader would store them.
class OutOfRangeServer : public hs2::TCLIServiceNull {
public:
    void ExecuteStatement(hs2::TExecuteStatementResp& resp, const hs2::TExecuteStatementReq&) override {
        SetWire(resp.status.statusCode, 77);
        SetWire(resp.operationHandle.operationType, 40);
    }
    void GetOperationStatus(hs2::TGetOperationStatusResp& resp, const hs2::TGetOperationStatusReq&) override {
        SetWire(resp.operationState, 12);
    }
    void GetResultSetMetadata(hs2::TGetResultSetMetadataResp& resp,
                              const hs2::TGetResultSetMetadataReq&) override {
        // Filled in place: copying a field that holds such a number reads it.
        hs2::TColumnDesc& column = resp.schema.columns.emplace_back();
        column.position = 2;
        hs2::TTypeEntry& entry = column.typeDesc.types.emplace_back();
        entry.__isset.primitiveEntry = true;
        SetWire(entry.primitiveEntry.type, 999);
    }
};

TEST(SOReplyEnumerationCheck, NumbersOutsideAnEnumerationFailTheReplyByName) {
    Testing::LogLineRecorder log(Support::LOG_TRACE);
    SOTCLIServiceThreadSafeClient client(std::make_unique<OutOfRangeServer>(), &log);

    hs2::TExecuteStatementResp executed;
    client.ExecuteStatement(executed, hs2::TExecuteStatementReq());
    EXPECT_EQ(executed.status.statusCode, hs2::TStatusCode::ERROR_STATUS);
    EXPECT_EQ(executed.status.errorMessage,
              "The server sent the unknown operation type 40: The server sent the unknown status code 77");
    EXPECT_EQ(executed.operationHandle.operationType, hs2::TOperationType::UNKNOWN);

    hs2::TGetOperationStatusResp state;
    client.GetOperationStatus(state, hs2::TGetOperationStatusReq());
    EXPECT_EQ(state.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(state.operationState, hs2::TOperationState::UKNOWN_STATE);

    hs2::TGetResultSetMetadataResp metadata;
    client.GetResultSetMetadata(metadata, hs2::TGetResultSetMetadataReq());
    EXPECT_EQ(metadata.status.statusCode, hs2::TStatusCode::ERROR_STATUS);
    EXPECT_EQ(metadata.status.errorMessage, "The server described result column 2 with the unknown type 999");
    EXPECT_EQ(metadata.schema.columns[0].typeDesc.types[0].primitiveEntry.type, hs2::TTypeId::STRING_TYPE);
}

}  // namespace
}  // namespace Orvex::SparkODBC
