#include "Driver/Core/SOTCLIServiceUtils.h"

#include <string>

#include <gtest/gtest.h>
#include <thrift/transport/TTransportException.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Support/ErrorException.h"

namespace Orvex::SparkODBC::Testing {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;

hs2::TStatus Status(int32_t code, int32_t errorCode, const std::string& sqlState,
                    const std::string& message) {
    hs2::TStatus status;
    status.statusCode = static_cast<hs2::TStatusCode::type>(code);
    status.__set_errorCode(errorCode);
    status.__set_sqlState(sqlState);
    status.__set_errorMessage(message);
    return status;
}

std::string SOTCLIServiceUtilsKey(const Support::ErrorException& error) {
    return error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
}

std::string Param(const Support::ErrorException& error, size_t i) {
    return error.GetMessageParams().at(i).GetAsEncodedString(Support::ENC_UTF8);
}

TEST(SOTCLIServiceUtils, FormatsEveryFieldWithItsPresence) {
    hs2::TStatus status = Status(3, -7, "08S01", "lost");
    status.__set_infoMessages({"a", "b"});
    std::string text = "head";
    SOTCLIServiceUtils::FormatTStatus(status, text);
    EXPECT_EQ(text,
              "head\n    TStatus.statusCode=ERROR_STATUS\n    TStatus.infoMessages=\"a\"\"b\""
              "\n    TStatus.sqlState=08S01\n    TStatus.errorCode=-7\n    TStatus.errorMessage=\"lost\""
              "\n    TStatus.__isset.errorCode: true\n    TStatus.__isset.errorMessage: true"
              "\n    TStatus.__isset.infoMessages: true\n    TStatus.__isset.sqlState: true");
}

TEST(SOTCLIServiceUtils, UnnamedStatusCodeFollowsItsLabel) {
    hs2::TStatus status;
    status.statusCode = static_cast<hs2::TStatusCode::type>(7);
    std::string text;
    SOTCLIServiceUtils::FormatTStatus(status, text);
    EXPECT_EQ(
        text.rfind("\n    TStatus.statusCode=\n    Unknown status code 7\n    TStatus.infoMessages=", 0), 0u);
    EXPECT_NE(text.find("__isset.sqlState: false"), std::string::npos);
}

TEST(SOTCLIServiceUtils, FailedStatusesBecomeTheirErrors) {
    struct Case {
        const char* name;
        hs2::TStatus status;
        const char* key;
        const char* firstParam;
    };
    const Case cases[] = {
        {"SemanticErrorCode", Status(3, 10040, "", "no table"), "QuarnHQLSyntaxOrSemanticError", "no table"},
        {"SyntaxState", Status(3, 0, "42000", "bad"), "QuarnHQLSyntaxOrSemanticError", "bad"},
        {"StatePrefixOnly", Status(3, 0, "42S02", "gone"), "QuarnTCLIServiceClientStatusError", "0"},
        {"OutsideSemanticRange", Status(3, 20001, "08S01", "io"), "QuarnTCLIServiceClientStatusError",
         "20001"},
        {"InvalidHandle", Status(4, 0, "", "handle"), "QuarnTCLIServiceClientStatusError", "0"},
        {"EmptyMessage", Status(3, 0, "08S01", ""), "ErrorFromHiveWithEmptyErrorMsg", "Op \n    TStatus"},
    };
    CoreTestLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SOTCLIServiceUtils::ThrowOnNotSuccess(c.status, "Op", log);
            ADD_FAILURE() << "no error";
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(SOTCLIServiceUtilsKey(error), c.key);
            EXPECT_EQ(Param(error, 0).rfind(c.firstParam, 0), 0u) << Param(error, 0);
            EXPECT_EQ(error.GetSourceComponentId(), 100);
        }
    }
    EXPECT_TRUE(log.Contains("Backend returned non-SUCCESS status for operation Op: "));
}

TEST(SOTCLIServiceUtils, SuccessStatusesReturn) {
    CoreTestLog log;
    EXPECT_NO_THROW(SOTCLIServiceUtils::ThrowOnNotSuccess(Status(0, 0, "", ""), "Op", log));
    EXPECT_NO_THROW(SOTCLIServiceUtils::ThrowOnNotSuccess(Status(1, 5, "01000", "note"), "Op", log));
}

// A client whose CloseOperation fails in the way it is told to.
class FailingClose : public hs2::TCLIServiceNull {
public:
    explicit FailingClose(int kind) : m_kind(kind) {}
    void CloseOperation(hs2::TCloseOperationResp& reply, const hs2::TCloseOperationReq& request) override {
        seen = request.operationHandle;
        switch (m_kind) {
        case 1:
            throw apache::thrift::transport::TTransportException("socket closed");
        case 2:
            throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, 200, "TEAuthError");
        case 3:
            throw std::runtime_error("other");
        default:
            reply.status.statusCode = hs2::TStatusCode::INVALID_HANDLE_STATUS;
        }
    }
    hs2::TOperationHandle seen;

private:
    int m_kind;
};

TEST(SOTCLIServiceUtils, CloseOperationSendsTheHandleAndMapsFailures) {
    hs2::TOperationHandle operation;
    operation.operationId.guid = "g";
    operation.operationId.secret = "s";
    operation.operationType = hs2::TOperationType::EXECUTE_STATEMENT;
    operation.hasResultSet = true;
    operation.__set_modifiedRowCount(3);

    FailingClose ignored(0);
    EXPECT_NO_THROW(SOTCLIServiceUtils::CloseOperation(operation, ignored));
    EXPECT_EQ(ignored.seen, operation);

    const struct {
        int kind;
        const char* key;
    } failures[] = {{1, "QuarnHiveError"}, {2, "TEAuthError"}, {3, "QuarnHS2CloseOperationError"}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.key);
        FailingClose client(failure.kind);
        try {
            SOTCLIServiceUtils::CloseOperation(operation, client);
            ADD_FAILURE() << "no error";
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(SOTCLIServiceUtilsKey(error), failure.key);
        }
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
