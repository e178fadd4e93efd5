#include "SQLEngine/DSIExt/DSIExtColumnFactory.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;

class ColumnFactory : public testing::Test {
protected:
    void SetUp() override {
        // The factory reads type names through the context of the last Prepare.
        EXPECT_NE(m_test.Engine().Prepare(orvex_wstring(u"SELECT 1")), nullptr);
    }

    AutoPtr<DSI::IColumn> Create(const char16_t* type, std::vector<orvex_wstring> parameters) {
        DSIExtColumnFactory factory(&m_test.Engine());
        return factory.CreateColumn(orvex_wstring(u"c"), orvex_wstring(u"s"), orvex_wstring(u"t"),
                                    orvex_wstring(u"col"), orvex_wstring(type), parameters, 0);
    }

    Testing::TestEngine m_test;
};

TEST_F(ColumnFactory, ParametersSetTheTypeByItsCategory) {
    struct Case {
        const char16_t* type;
        std::vector<orvex_wstring> parameters;
        int16_t sqlType;
        uint64_t length;
        int16_t precision;  // -1: the type's default
        int16_t scale;      // -1: the type's default
    };
    const Case cases[] = {
        {u"VARCHAR", {u"20"}, 12, 20, -1, -1},     {u"char", {}, 1, 1, -1, -1},
        {u"DECIMAL", {u"38", u"2"}, 3, 38, 38, 2}, {u"DECIMAL", {u"10", u"2"}, 3, 10, 10, 2},
        {u"DECIMAL", {u"10"}, 3, 10, 10, -1},      {u"INTERVAL DAY TO SECOND", {u"4", u"3"}, 110, 4, 3, -1},
        {u"TIMESTAMP", {u"6"}, 93, 0, 6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Testing::Utf8(orvex_wstring(c.type)));
        AutoPtr<DSI::IColumn> column = Create(c.type, c.parameters);
        Support::SqlTypeMetadata* type = column->GetMetadata();
        EXPECT_EQ(type->GetSqlType(), c.sqlType);
        if (c.length != 0 && c.sqlType != 3) {
            EXPECT_EQ(type->GetLength(), c.length);
        }
        if (c.sqlType == 12 && c.length != 0) {
            EXPECT_EQ(column->GetColumnMetadata()->m_length, c.length);
        }
        if (c.precision >= 0) {
            EXPECT_EQ(type->GetPrecision(), c.precision);
        }
        if (c.scale >= 0) {
            EXPECT_EQ(type->GetScale(), c.scale);
        }
        orvex_wstring name;
        column->GetName(name);
        EXPECT_EQ(Testing::Utf8(name), "col");
        EXPECT_EQ(column->IsNullable(), 0);
    }
    const int16_t defaultScale =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(3, false, 0)->GetScale();
    EXPECT_EQ(Create(u"DECIMAL", {u"10"})->GetMetadata()->GetScale(), defaultScale);
}

TEST_F(ColumnFactory, WrongParametersAndUnknownTypesAreRefused) {
    struct Case {
        const char16_t* type;
        std::vector<orvex_wstring> parameters;
        const char* key;
    };
    const Case cases[] = {
        {u"VARCHAR", {u"20", u"2"}, "InvalidNumberTypeParameters"},
        {u"INTEGER", {u"5"}, "InvalidNumberTypeParameters"},
        {u"INTERVAL DAY TO HOUR", {u"4", u"3"}, "InvalidNumberTypeParameters"},
        {u"TIMESTAMP", {u"6", u"1"}, "InvalidNumberTypeParameters"},
        {u"DECIMAL", {u"10", u"2", u"1"}, "InvalidNumberTypeParameters"},
        {u"BLOB", {}, "InvalidSqlDataTypeSpecified"},
        {u"varchar", {}, "TypeLengthMissing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Testing::EngineErrorParams([&] { Create(c.type, c.parameters); }, c.key),
                  std::vector<std::string>{Testing::Utf8(orvex_wstring(c.type))});
    }
    EXPECT_ANY_THROW(Create(u"VARCHAR", {u"twenty"}));
}

// Answers every column itself, so the type names are never looked up.
class CustomColumns : public DSIExtColumnFactory {
public:
    using DSIExtColumnFactory::DSIExtColumnFactory;

protected:
    AutoPtr<DSI::IColumn> CreateCustomColumn(const orvex_wstring&, const orvex_wstring&, const orvex_wstring&,
                                             const orvex_wstring&, const orvex_wstring&,
                                             const std::vector<orvex_wstring>&, int16_t) override {
        return DSI::Testing::MakeColumn(DSI::Testing::kBigInt, u"x");
    }
};

TEST_F(ColumnFactory, ACustomColumnSkipsTheTypeLookup) {
    CustomColumns factory(&m_test.Engine());
    AutoPtr<DSI::IColumn> column =
        factory.CreateColumn(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"t"), orvex_wstring(u"x"),
                             orvex_wstring(u"NO SUCH TYPE"), {}, 1);
    EXPECT_EQ(column->GetMetadata()->GetSqlType(), DSI::Testing::kBigInt);
    EXPECT_EQ(m_test.Engine().m_typeInfoReads, 0);
}

}  // namespace
}  // namespace Orvex::SQLEngine
