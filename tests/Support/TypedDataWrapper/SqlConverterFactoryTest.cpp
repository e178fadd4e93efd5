#include "Support/TypedDataWrapper/SqlConverterFactory.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "ErrorExpectations.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlDataConversions.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::Support {
namespace {

// What the last creator call saw, and what the made converter reports.
struct Seen {
    std::string creator;
    int sourceType = -1;
    int targetType = -1;
    bool converted = false;
    bool destroyed = false;
};
Seen g_seen;
int g_resultCode = -1;

class FakeConverter : public ISqlToCConverter, public ICToSqlConverter, public ISqlToSqlConverter {
public:
    ~FakeConverter() override { g_seen.destroyed = true; }
    AutoPtr<ConversionResult> Convert(SqlData&, SqlCData&) override { return Result(); }
    AutoPtr<ConversionResult> Convert(SqlCData&, SqlData&) override { return Result(); }
    AutoPtr<ConversionResult> Convert(SqlData&, SqlData&) override { return Result(); }

private:
    static AutoPtr<ConversionResult> Result() {
        g_seen.converted = true;
        if (g_resultCode < 0) {
            return nullptr;
        }
        return AutoPtr<ConversionResult>(new ConversionResult(orvex_wstring("Fake"), 3, g_resultCode));
    }
};

AutoPtr<ISqlToCConverter> MakeSqlToC(const SqlTypeMetadata& in_source, const SqlCTypeMetadata& in_target) {
    g_seen = {"SqlToC", in_source.GetTDWType(), in_target.GetTDWType()};
    return AutoPtr<ISqlToCConverter>(new FakeConverter());
}

AutoPtr<ICToSqlConverter> MakeCToSql(const SqlCTypeMetadata& in_source, const SqlTypeMetadata& in_target) {
    g_seen = {"CToSql", in_source.GetTDWType(), in_target.GetTDWType()};
    return AutoPtr<ICToSqlConverter>(new FakeConverter());
}

AutoPtr<ISqlToSqlConverter> MakeSqlToSql(const SqlTypeMetadata& in_source, const SqlTypeMetadata& in_target) {
    g_seen = {"SqlToSql", in_source.GetTDWType(), in_target.GetTDWType()};
    return AutoPtr<ISqlToSqlConverter>(new FakeConverter());
}

// Stands in for the converter families: the filled tables emptied, a few cells filled, and optionally a
// hook that answers.
class TestFactory : public SqlConverterFactory {
public:
    TestFactory() {
        for (int s = 0; s < TYPE_COUNT; ++s) {
            for (int t = 0; t < TYPE_COUNT; ++t) {
                SetSqlToCCreator(static_cast<TDWType>(s), static_cast<TDWType>(t), nullptr);
                SetSqlToSqlCreator(static_cast<TDWType>(s), static_cast<TDWType>(t), nullptr);
                SetCToSqlCreator(static_cast<TDWType>(s), static_cast<TDWType>(t), nullptr);
            }
        }
        SetSqlToCCreator(TDW_SQL_SINTEGER, TDW_SQL_C_SLONG, MakeSqlToC);
        SetSqlToCCreator(TDW_SQL_VARCHAR, TDW_SQL_C_CHAR, MakeSqlToC);
        SetCToSqlCreator(TDW_SQL_C_CHAR, TDW_SQL_NUMERIC, MakeCToSql);
        SetCToSqlCreator(TDW_SQL_C_SLONG, TDW_SQL_SINTEGER, MakeCToSql);
        SetSqlToSqlCreator(TDW_SQL_SINTEGER, TDW_SQL_VARCHAR, MakeSqlToSql);
        // A pair that SQL_C_DEFAULT resolves to, emptied so that the refusal names the resolved type.
        SetCToSqlCreator(TDW_SQL_C_CHAR, TDW_SQL_VARCHAR, nullptr);
        // Out-of-range pairs are never stored.
        SetSqlToCCreator(static_cast<TDWType>(78), TDW_SQL_C_CHAR, MakeSqlToC);
        SetSqlToCCreator(static_cast<TDWType>(-1), TDW_SQL_C_CHAR, MakeSqlToC);
    }

    int CountSqlToC() const {
        int count = 0;
        for (int s = -2; s < 82; ++s) {
            for (int t = -2; t < 82; ++t) {
                count += GetSqlToCCreator(s, t) != nullptr ? 1 : 0;
            }
        }
        return count;
    }

    bool answerGuidHook = false;

protected:
    AutoPtr<ISqlToCConverter> CreateCustomSqlToCConverter(SqlData& in_source, const SqlCTypeMetadata&,
                                                          IWarningListener*) override {
        if (answerGuidHook && in_source.GetMetadata()->GetTDWType() == TDW_SQL_GUID) {
            g_seen = {"Hook", TDW_SQL_GUID, -1};
            return AutoPtr<ISqlToCConverter>(new FakeConverter());
        }
        return nullptr;
    }
};

class SqlConverterFactoryRecordingListener : public IWarningListener {
public:
    void PostWarning(DiagState in_state, int32_t, const orvex_wstring& in_key, int64_t, int32_t) override {
        states.push_back(in_state);
        keys.push_back(Narrow(in_key));
    }
    std::vector<DiagState> states;
    std::vector<std::string> keys;
};

class SqlConverterFactoryTest : public testing::Test {
protected:
    void SetUp() override {
        g_seen = {};
        g_resultCode = -1;
    }
    void TearDown() override { SqlConverterFactory::InstallInstance(nullptr); }

    AutoPtr<SqlData> Cell(int16_t in_sqlType) {
        m_metadata.push_back(
            SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, false, 0));
        SqlTypeMetadata* metadata = m_metadata.back().get();
        if (in_sqlType == SQL_GUID) {
            // Lookups look at the description only, so any cell kind stands in for a GUID cell.
            return AutoPtr<SqlData>(new SqlFixedLengthType<std::array<uint8_t, 20>>(metadata));
        }
        return SqlDataFactory::GetInstance().CreateNewSqlData(metadata);
    }

    TestFactory m_factory;
    SqlConverterFactoryRecordingListener m_listener;
    std::vector<AutoPtr<SqlTypeMetadata>> m_metadata;
};

TEST_F(SqlConverterFactoryTest, SqlCDefaultTargetUsesTheSourcesDefaultCTypeButPassesTheDescriptionUnchanged) {
    AutoPtr<SqlData> integer = Cell(SQL_INTEGER);
    SqlCData target(SQL_C_DEFAULT);
    ASSERT_EQ(target.GetMetadata().GetTDWType(), TDW_SQL_C_DEFAULT);
    AutoPtr<ISqlToCConverter> converter =
        m_factory.CreateSqlToCConverter(*integer, target.GetMetadata(), &m_listener);
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(g_seen.creator, "SqlToC");
    EXPECT_EQ(g_seen.sourceType, TDW_SQL_SINTEGER);
    EXPECT_EQ(g_seen.targetType, TDW_SQL_C_DEFAULT);
}

TEST_F(SqlConverterFactoryTest, SqlCDefaultSourceUsesTheTargetsDefaultCType) {
    AutoPtr<SqlData> numeric = Cell(SQL_NUMERIC);
    SqlCData source(SQL_C_DEFAULT);
    AutoPtr<ICToSqlConverter> converter =
        m_factory.CreateCToSqlConverter(source.GetMetadata(), *numeric, &m_listener);
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(g_seen.creator, "CToSql");
    EXPECT_EQ(g_seen.sourceType, TDW_SQL_C_DEFAULT);
    EXPECT_EQ(g_seen.targetType, TDW_SQL_NUMERIC);
}

TEST_F(SqlConverterFactoryTest, MissingPairsNameBothTypesAfterResolvingSqlCDefault) {
    AutoPtr<SqlData> guid = Cell(SQL_GUID);
    AutoPtr<SqlData> integer = Cell(SQL_INTEGER);
    AutoPtr<SqlData> varchar = Cell(SQL_VARCHAR);
    SqlCData slong(SQL_C_SLONG);
    SqlCData defaultType(SQL_C_DEFAULT);
    SqlCData date(SQL_C_TYPE_DATE);

    struct Case {
        const char* name;
        std::function<void()> lookup;
        const char* source;
        const char* target;
    };
    const Case cases[] = {
        {"sql to c", [&] { m_factory.CreateSqlToCConverter(*guid, slong.GetMetadata(), &m_listener); },
         "SQL_GUID", "SQL_C_SLONG"},
        {"sql to c default",
         [&] { m_factory.CreateSqlToCConverter(*guid, defaultType.GetMetadata(), &m_listener); }, "SQL_GUID",
         "SQL_C_GUID"},
        {"c to sql", [&] { m_factory.CreateCToSqlConverter(date.GetMetadata(), *integer, &m_listener); },
         "SQL_C_TYPE_DATE", "SQL_INTEGER"},
        {"c default to sql",
         [&] { m_factory.CreateCToSqlConverter(defaultType.GetMetadata(), *varchar, &m_listener); },
         "SQL_C_CHAR", "SQL_VARCHAR"},
        // The SQL-to-SQL direction has no SQL_C_DEFAULT step.
        {"sql to sql", [&] { m_factory.CreateSqlToSqlConverter(*guid, *integer, &m_listener); }, "SQL_GUID",
         "SQL_INTEGER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.lookup();
            ADD_FAILURE() << "no exception";
        } catch (const InvalidTypeConversionException& e) {
            ExpectError(e, "DataConvAlgorithmNotSupported", {c.source, c.target});
            EXPECT_EQ(e.GetDiagState(), DIAG_GENERAL_ERROR);
            EXPECT_EQ(e.GetSourceComponentId(), 3);
        }
        EXPECT_EQ(g_seen.creator, "");
    }
}

TEST_F(SqlConverterFactoryTest, TypesOutsideTheTablesAreRefusedLikeMissingPairs) {
    AutoPtr<SqlData> integer = Cell(SQL_INTEGER);
    SqlCData slong(SQL_C_SLONG);
    for (int type : {78, 79, 6083, -1, 1 << 30}) {
        SCOPED_TRACE(type);
        slong.GetMetadata().SetTDWType(static_cast<TDWType>(type));
        EXPECT_THROW(m_factory.CreateSqlToCConverter(*integer, slong.GetMetadata(), &m_listener),
                     InvalidTypeConversionException);
        m_metadata[0]->SetTDWType(static_cast<TDWType>(type));
        SqlCData source(SQL_C_SLONG);
        EXPECT_THROW(m_factory.CreateCToSqlConverter(source.GetMetadata(), *integer, &m_listener),
                     InvalidTypeConversionException);
        EXPECT_THROW(m_factory.CreateSqlToSqlConverter(*integer, *integer, &m_listener),
                     InvalidTypeConversionException);
        m_metadata[0]->SetTDWType(TDW_SQL_SINTEGER);
    }
    EXPECT_EQ(m_factory.CountSqlToC(), 2);
}

TEST_F(SqlConverterFactoryTest, SqlCDefaultWithANonSqlTypeIsAnInvalidArgument) {
    AutoPtr<SqlData> integer = Cell(SQL_INTEGER);
    m_metadata[0]->SetTDWType(TDW_SQL_C_SLONG);
    SqlCData defaultType(SQL_C_DEFAULT);
    ExpectThrows<InvalidArgumentException>(
        [&] { m_factory.CreateSqlToCConverter(*integer, defaultType.GetMetadata(), &m_listener); },
        "InvalidArgumentParam", {"in_srcTDWType", "TypedDataWrapper\\TypeConversionInfo", "287"});
}

TEST_F(SqlConverterFactoryTest, HookIsAskedBeforeTheTable) {
    AutoPtr<SqlData> guid = Cell(SQL_GUID);
    SqlCData slong(SQL_C_SLONG);
    m_factory.answerGuidHook = true;
    EXPECT_NE(m_factory.CreateSqlToCConverter(*guid, slong.GetMetadata(), &m_listener), nullptr);
    EXPECT_EQ(g_seen.creator, "Hook");
}

TEST_F(SqlConverterFactoryTest, ConversionFunctionsPostWarningsAndReleaseEverything) {
    SqlConverterFactory::InstallInstance(AutoPtr<SqlConverterFactory>(new TestFactory()));
    AutoPtr<SqlData> integer = Cell(SQL_INTEGER);
    SqlCData slong(SQL_C_SLONG);

    g_resultCode = 7;
    ConvertSqlDataToCData(slong, *integer, m_listener);
    EXPECT_TRUE(g_seen.converted);
    EXPECT_TRUE(g_seen.destroyed);
    ASSERT_EQ(m_listener.states.size(), 1u);
    EXPECT_EQ(m_listener.states[0], DIAG_STR_RIGHT_TRUNCATED);
    EXPECT_EQ(m_listener.keys[0], "Fake");

    // An error result comes out as the listener's exception, after the converter is gone.
    g_resultCode = 8;
    try {
        ConvertCDataToSqlData(*integer, slong, m_listener);
        ADD_FAILURE() << "no exception";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.GetDiagState(), DIAG_STR_RIGHT_TRUNC_ERROR);
    }
    EXPECT_EQ(g_seen.creator, "CToSql");
    EXPECT_TRUE(g_seen.destroyed);

    g_resultCode = -1;
    ConvertCDataToSqlData(*integer, slong, m_listener);
    EXPECT_EQ(m_listener.states.size(), 1u);
}

}  // namespace
}  // namespace Orvex::Support
