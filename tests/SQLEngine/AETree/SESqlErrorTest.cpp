#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::DiagState;
using Support::orvex_wstring;
using Testing::Utf8;

TEST(SESqlError, TableGivesStateAndKey) {
    struct Case {
        SESqlErrorId id;
        int32_t diagState;
        const char* key;
    };
    const Case cases[] = {
        {SESqlErrorId::InvalidNumberParameters, 16, "InvalidNumberParameters"},
        {SESqlErrorId::AggrFnAndSubQueryInGroupBy, 55, "AggrFnAndSubQueryInGroupBy"},
        {SESqlErrorId::MaxBinaryLiteralLenExceeded, 55, "MaxBinaryLiteralLenExceeded"},
        {SESqlErrorId::MaxIdentifierLenExceeded, 55, "MaxIdentifierLenExceeded"},
        {SESqlErrorId::InvalidSqlDataTypeSpecified, 55, "InvalidSqlDataTypeSpecified"},
        {SESqlErrorId::InvalidOpDriverReadOnly, 55, "InvalidOpDriverReadOnly"},
        {SESqlErrorId::TopAndLimit, 55, "TopAndLimit"},
        {SESqlErrorId::CorrelationSpecInvalidNumColumns, 55, "CorrelationSpecInvalidNumColumns"},
        {SESqlErrorId::TableOrViewAlreadyExists, 56, "TableOrViewAlreadyExists"},
        {SESqlErrorId::StoredProcedureNotFound, 63, "StoredProcedureNotFound"},
        {SESqlErrorId::CannotQueryParameterValueDuringPassdown, 63,
         "CannotQueryParameterValueDuringPassdown"},
        {SESqlErrorId::InvalidSqlDataType, 66, "InvalidSqlDataType"},
        {SESqlErrorId::InvalidOutputParameter, 95, "InvalidOutputParameter"},
        {SESqlErrorId::FeatureNotSupported, 101, "FeatureNotSupported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SESqlError error(c.id);
        EXPECT_EQ(error.GetDiagState(), DiagState(c.diagState));
        EXPECT_EQ(Utf8(error.GetMessageKey()), c.key);
        EXPECT_EQ(error.GetRowNumber(), -1);
        EXPECT_EQ(error.GetColumnNumber(), -1);
    }
    EXPECT_EQ(static_cast<int32_t>(SESqlErrorId::FeatureNotSupported), 133);
    EXPECT_EQ(static_cast<int32_t>(SESqlErrorId::TopAndLimit), 98);
    for (int32_t id = 25; id <= 100; ++id) {
        EXPECT_EQ(SESqlError::GetDiagStateOf(static_cast<SESqlErrorId>(id)), DiagState(55)) << id;
    }
}

TEST(SESqlErrorException, CarriesTheDescriptorAndItsParameters) {
    SESqlError located(SESqlErrorId::RightDataTruncation, 7, 3);
    SESqlErrorException withoutParams(located);
    EXPECT_EQ(withoutParams.GetRowNumber(), 7);
    EXPECT_EQ(withoutParams.GetColumnNumber(), 3);
    EXPECT_EQ(withoutParams.GetSourceComponentId(), SQLENGINE_COMPONENT_ID);
    EXPECT_TRUE(withoutParams.GetMessageParams().empty());

    SESqlErrorException withParams(SESqlError(SESqlErrorId::MaxIdentifierLenExceeded), {u"abc", u"2"});
    EXPECT_EQ(withParams.GetDiagState(), DiagState(55));
    EXPECT_EQ(Utf8(withParams.GetMessageKeyOrText()), "MaxIdentifierLenExceeded");
    ASSERT_EQ(withParams.GetMessageParams().size(), 2u);
    EXPECT_EQ(Utf8(withParams.GetMessageParams()[1]), "2");
}

// Both take their texts from the support messages, whatever key they carry.
TEST(SEInvalidArgumentException, SupportComponentAndGeneralError) {
    SEInvalidArgumentException argument(u"InvalidArgument", {u"Parser\\PSTreeWalker", u"12"});
    SEInvalidOperationException operation(u"InvalidOperation", {u"GetNext", u"Parser\\PSNodeIterator", u"9"});
    for (const Support::ErrorException* e : {static_cast<const Support::ErrorException*>(&argument),
                                             static_cast<const Support::ErrorException*>(&operation)}) {
        EXPECT_EQ(e->GetDiagState(), Support::DIAG_GENERAL_ERROR);
        EXPECT_EQ(e->GetSourceComponentId(), Support::SUPPORT_COMPONENT_ID);
        EXPECT_EQ(e->GetRowNumber(), -1);
        EXPECT_EQ(e->GetColumnNumber(), -1);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
