#include <functional>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "DSI/IParameterRegistrar.h"
#include "DSI/IQueryExecutor.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/BoundParameterSource.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "ODBC/PushedParameterSource.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "tests/ODBC/DescriptorTestSupport.h"
#include "tests/ODBC/ODBCTestSupport.h"

namespace Orvex::ODBC {
namespace {

using Testing::GetValue;
using Testing::SetInt;

// Registers parameters the way a test tells it to.
class ScriptedExecutor : public DSI::IQueryExecutor {
public:
    explicit ScriptedExecutor(std::function<void(DSI::IParameterRegistrar&)> script)
        : m_script(std::move(script)) {}
    void PopulateParameters(DSI::IParameterRegistrar* registrar) override { m_script(*registrar); }
    void CancelExecute() override {}
    void ClearCancel() override {}
    void PushParamData(uint64_t, DSI::IParameterSource*) override {}
    void FinalizePushedParamData() override {}
    void Execute(Support::IWarningListener*, DSI::IParameterSetIterator*, DSI::IParameterSetIterator*,
                 DSI::IParameterSetStatus*) override {}
    DSI::IResults* GetResults() override { return nullptr; }
    uint16_t GetNumParams() override { return 0; }

private:
    std::function<void(DSI::IParameterRegistrar&)> m_script;
};

std::string KeyOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Support::ErrorException& e) {
        return e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
    }
    return "";
}

class ParameterSourceTest : public ::testing::Test {
protected:
    ParameterSourceTest() { m_ipd.GetDiagManager().SetODBC2Behavior(false); }

    Testing::ScopedPlatform m_platform;
    Testing::KeyEchoMessageSource m_messages;
    ImplParamDescriptor m_ipd{1, &m_messages, nullptr, nullptr};
    ImplicitAppDescriptor m_apd{2, &m_messages, nullptr, nullptr, false};
};

TEST_F(ParameterSourceTest, RegistrationDescribesTheRecordAndHoldsNoValue) {
    ScriptedExecutor executor([](DSI::IParameterRegistrar& registrar) {
        DSI::IParameterSource* parameter = registrar.RegisterParameter(1);
        parameter->SetSqlType(SQL_INTEGER);
        parameter->SetParameterType(SQL_RETURN_VALUE);
        parameter->SetNullable(7);
        uint32_t length = 0;
        EXPECT_EQ(KeyOf([&] { parameter->GetInputData(length); }), "CannotQueryParmSrcDuringPopulate");
        EXPECT_EQ(KeyOf([&] { parameter->IsPushed(); }), "PushValueStatusUnknown");
        EXPECT_EQ(KeyOf([&] { registrar.RegisterParameter(0); }), "InvalidParamRegistIndex");
    });
    m_ipd.PopulateParameters(executor);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ipd, 1, SQL_DESC_PARAMETER_TYPE), SQL_PARAM_OUTPUT);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ipd, 1, SQL_DESC_NULLABLE), SQL_NULLABLE_UNKNOWN);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ipd, 1, SQL_DESC_CONCISE_TYPE), SQL_INTEGER);
}

TEST_F(ParameterSourceTest, RegisteringALaterParameterLeavesGapsAsDefaults) {
    ScriptedExecutor executor(
        [](DSI::IParameterRegistrar& registrar) { registrar.RegisterParameter(3)->SetSqlType(SQL_BIGINT); });
    m_ipd.PopulateParameters(executor);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ipd, 0, SQL_DESC_COUNT), 3);
    EXPECT_FALSE(m_ipd.HasRecord(1));
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ipd, 1, SQL_DESC_TYPE), 99);
}

TEST_F(ParameterSourceTest, ParameterWithoutATypeFailsThePrepare) {
    ScriptedExecutor executor([](DSI::IParameterRegistrar& registrar) { registrar.RegisterParameter(1); });
    EXPECT_EQ(KeyOf([&] { m_ipd.PopulateParameters(executor); }), "IllegalDescType");
}

TEST_F(ParameterSourceTest, TheTwoSidesOfAnInputOutputParameter) {
    ASSERT_EQ(SetInt(m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER), SQL_SUCCESS);
    ASSERT_EQ(SetInt(m_ipd, 1, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_INPUT_OUTPUT), SQL_SUCCESS);
    auto input = m_ipd.CreateBoundParameterSource(1, true);
    EXPECT_TRUE(m_ipd.GetRecord(1)->IsChanged()) << "the output side reports the change";
    auto output = m_ipd.CreateBoundParameterSource(1, false);
    EXPECT_FALSE(m_ipd.GetRecord(1)->IsChanged());

    uint32_t length = 99;
    EXPECT_EQ(input->GetInputData(length), nullptr) << "a NULL cell has no bytes";
    EXPECT_EQ(length, 99u);
    EXPECT_EQ(KeyOf([&] { input->GetOutputValue(); }), "WriteToInputParam");
    input->SetDefault(true);
    EXPECT_EQ(KeyOf([&] { input->GetOutputValue(); }), "WriteToDefaultParam");
    EXPECT_NE(output->GetOutputValue(), nullptr);
    EXPECT_EQ(KeyOf([&] { output->GetInputValue(); }), "CannotReadFromOutputParam");
    EXPECT_EQ(KeyOf([&] { output->SetScale(2); }), "CannotSetParmSrcAttrDuringPushData");
    input->SetPushed(true);
    EXPECT_EQ(KeyOf([&] { input->GetInputValue(); }), "CannotReadFromPushedParam");
}

TEST_F(ParameterSourceTest, MetadataReadsRejectValuesOutsideOdbcs) {
    ASSERT_EQ(SetInt(m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_WVARCHAR), SQL_SUCCESS);
    ASSERT_EQ(SetInt(m_ipd, 1, SQL_DESC_LENGTH, 10), SQL_SUCCESS);
    int16_t nullable = 5;
    m_ipd.SetField(1, SQL_DESC_NULLABLE, &nullable, 0);
    auto source = m_ipd.CreatePushedParameterSource(1);
    EXPECT_EQ(source->GetOctetLength(), 20);
    EXPECT_EQ(KeyOf([&] { source->GetNullable(); }), "DescFieldNotRecg");
}

// Three parameter sets, column-wise; record 2 is a SQL_C_LONG whose length cells hold 4,
// SQL_DATA_AT_EXEC, 4.
TEST_F(ParameterSourceTest, DataAtExecutionSearchAddressesTheRowsArrays) {
    int32_t values[3] = {};
    SQLLEN lengths[3] = {4, SQL_DATA_AT_EXEC, 4};
    SQLUSMALLINT operations[3] = {SQL_PARAM_PROCEED, SQL_PARAM_PROCEED, SQL_PARAM_PROCEED};
    ASSERT_EQ(SetInt(m_apd, 0, SQL_DESC_ARRAY_SIZE, 3), SQL_SUCCESS);
    ASSERT_EQ(m_apd.SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, operations, 0), SQL_SUCCESS);
    ASSERT_EQ(m_apd.SQLSetDescRec(2, SQL_C_LONG, 0, 4, 0, 0, values, lengths, nullptr), SQL_SUCCESS);
    m_apd.CaptureBindOffset();

    uint64_t row = 0;
    uint16_t record = 0;
    ASSERT_TRUE(m_apd.FindNextDataAtExecParameter(true, row, record));
    EXPECT_EQ(row, 2u);
    EXPECT_EQ(record, 2);
    EXPECT_EQ(m_apd.GetRecord(2)->GetCData().GetOffset(), 4);
    EXPECT_EQ(m_apd.GetRecord(2)->GetLengthOffset(), 8);
    EXPECT_FALSE(m_apd.FindNextDataAtExecParameter(false, row, record));

    operations[1] = SQL_PARAM_IGNORE;
    EXPECT_FALSE(m_apd.FindNextDataAtExecParameter(true, row, record));

    // A separate indicator holding SQL_NULL_DATA wins over the length cell.
    operations[1] = SQL_PARAM_PROCEED;
    SQLLEN indicators[3] = {0, SQL_NULL_DATA, 0};
    ASSERT_EQ(m_apd.SQLSetDescFieldW(2, SQL_DESC_INDICATOR_PTR, indicators, 0), SQL_SUCCESS);
    EXPECT_FALSE(m_apd.FindNextDataAtExecParameter(true, row, record));
}

}  // namespace
}  // namespace Orvex::ODBC
