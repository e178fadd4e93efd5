#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "DSI/DSIEnvironment.h"
#include "DSI/DSIException.h"
#include "DSI/DSIStatement.h"
#include "DSI/DSIStatementPropertyTable.h"
#include "DSI/IConnection.h"
#include "DSI/IDataEngine.h"
#include "Support/Security/ICredentialTask.h"
#include "Support/Security/ICredentials.h"
#include "Support/Security/ISecurityContext.h"

namespace Orvex::DSI {
namespace {

using Support::AttributeData;
using Support::AutoPtr;
using Support::orvex_wstring;

class TestEnvironment : public DSIEnvironment {
public:
    TestEnvironment() : DSIEnvironment(nullptr) {}
    using DSIEnvironment::CreateConnection;
    AutoPtr<IConnection> CreateConnection() override { return nullptr; }
};

class NoCredentials : public Support::ICredentials {
public:
    AutoPtr<Support::ISecurityContext> GetSecurityContext(const orvex_wstring&) override { return nullptr; }
    orvex_wstring GetName() override { return orvex_wstring(u"nobody"); }
    uintptr_t ExecuteAs(Support::ICredentialTask&) override { return 0; }
};

class TestStatement : public DSIStatement {
public:
    TestStatement() : DSIStatement(nullptr, true) {}
    AutoPtr<IDataEngine> CreateDataEngine() override { return nullptr; }
};

void ExpectDSIError(const std::function<void()>& call, const char16_t* key, const char16_t* parameter) {
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(key));
        if (parameter != nullptr) {
            ASSERT_EQ(e.GetMessageParams().size(), 1u);
            EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(parameter));
        }
    }
}

TEST(DSIEnvironment, OutputNtsStaysOn) {
    TestEnvironment environment;
    EXPECT_EQ(environment.GetProperty(1)->GetUInt32Value(), 1u);
    EXPECT_EQ(environment.GetProperty(3)->GetInt32Value(), 3);
    environment.SetProperty(1, AttributeData::MakeNewInt32(1));
    try {
        environment.SetProperty(1, AttributeData::MakeNewInt32(0));
        FAIL();
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(e.GetDiagState(), 101);
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"EnvAttrOutputNtsNotSupported"));
    }
    EXPECT_EQ(environment.GetProperty(1)->GetUInt32Value(), 1u);
    environment.SetProperty(3, AttributeData::MakeNewInt32(2));
    EXPECT_EQ(environment.GetProperty(3)->GetInt32Value(), 2);
    ExpectDSIError([&] { environment.GetProperty(4); }, u"DSIEnvPropNotFound", u"4");
    ExpectDSIError(
        [&] {
            NoCredentials credentials;
            static_cast<IEnvironment&>(environment).CreateConnection(credentials);
        },
        u"FuncNotSupported", nullptr);
}

TEST(DSIStatement, LimitsBoundTheStandardAttributes) {
    TestStatement statement;
    const auto value = [](uint64_t v) { return AttributeData::MakeNewUIntNative(v); };
    EXPECT_FALSE(statement.IsValidPropertyValue(1, value(4294967296u).get()));
    AutoPtr<AttributeData> nearest = statement.GetNearestValidValue(1, value(4294967296u).get());
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->GetUIntNativeValue(), 4294967295u);
    EXPECT_TRUE(statement.IsValidPropertyValue(1, value(4294967295u).get()));
    EXPECT_EQ(statement.GetNearestValidValue(1, value(4294967295u).get()), nullptr);
    EXPECT_TRUE(statement.IsValidPropertyValue(3, value(UINT64_MAX).get()));
    EXPECT_TRUE(statement.IsValidPropertyValue(2, value(UINT64_MAX).get()));
    EXPECT_TRUE(statement.IsValidPropertyValue(5, value(7).get()));

    statement.SetProperty(102, value(10));
    statement.SetProperty(103, value(10));
    EXPECT_TRUE(statement.IsValidPropertyValue(2, value(10).get()));
    EXPECT_FALSE(statement.IsValidPropertyValue(2, value(5).get()));
    EXPECT_EQ(statement.GetNearestValidValue(2, value(5).get()), nullptr);

    statement.SetProperty(105, value(3));
    EXPECT_FALSE(statement.IsValidPropertyValue(3, value(2).get()));
    EXPECT_EQ(statement.GetNearestValidValue(3, value(2).get())->GetUIntNativeValue(), 3u);

    ExpectDSIError([&] { statement.GetNearestValidValue(5, value(1).get()); }, u"DSIStmtPropLimitNotFound",
                   u"5");
    ExpectDSIError([&] { statement.IsValidPropertyValue(4, value(1).get()); }, u"DSIStmtPropLimitNotFound",
                   u"4");
    ExpectDSIError([&] { statement.GetProperty(101); }, u"DSIStmtPropNotFound", u"101");
    ExpectDSIError([&] { statement.GetCustomProperty(-7); }, u"CustomPropNotFound", u"-7");
    ExpectDSIError([&] { statement.SetCustomProperty(9, value(1)); }, u"CustomPropNotFound", u"9");
}

TEST(DSIStatement, ClonePropertiesReplacesTheMapWithCopies) {
    TestStatement statement;
    DSIPropertyMap copy;
    copy.emplace(999, AttributeData::MakeNewInt32(1));
    statement.CloneProperties(copy);
    EXPECT_EQ(copy.count(999), 0u);
    ASSERT_EQ(copy.count(100), 1u);
    EXPECT_NE(copy[100].get(), statement.GetProperty(100));
    EXPECT_EQ(copy[100]->GetUIntNativeValue(), 4294967295u);
    EXPECT_EQ(copy.size(), 8u);
}

TEST(DSIStatementPropertyTable, MapsTheStandardAttributes) {
    const DSIStatementPropertyTable& table = DSIStatementPropertyTable::GetInstance();
    int32_t key = 0;
    ASSERT_TRUE(table.GetKeyForAttribute(3, key));
    EXPECT_EQ(key, 1);
    ASSERT_TRUE(table.GetKeyForAttribute(11, key));
    EXPECT_EQ(key, 5);
    EXPECT_FALSE(table.GetKeyForAttribute(4, key));
    int32_t maximum = 0;
    int32_t minimum = 0;
    ASSERT_TRUE(table.GetLimitKeys(3, maximum, minimum));
    EXPECT_EQ(maximum, 104);
    EXPECT_EQ(minimum, 105);
    EXPECT_EQ(table.GetStatementKeys().size(), 11u);
}

}  // namespace
}  // namespace Orvex::DSI
