// Scalar functions: the id each name and argument count gives, and the forms of CAST and CONVERT.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnBuilder.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/SEUtils.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderSubtreeSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::BuilderEngine;
using Testing::SubtreeCase;

struct ScalarFnIdCase {
    const char16_t* name;
    uint64_t argumentCount;
    int32_t id;
};

TEST(ScalarFnBuilder, NamesAndArgumentCountsGiveIds) {
    const ScalarFnIdCase cases[] = {
        {u"ucase", 1, 18},
        {u"UPPER", 1, 74},
        {u"LCase", 1, 4},
        {u"lower", 1, 73},
        {u"LOCATE", 2, 7},
        {u"locate", 3, 8},
        {u"SUBSTRING", 2, 17},
        {u"SUBSTRING", 3, 16},
        {u"CURRENT_TIME", 0, 22},
        {u"CURRENT_TIME", 1, 23},
        {u"CURRENT_TIMESTAMP", 0, 24},
        {u"CURRENT_TIMESTAMP", 1, 25},
        {u"RAND", 0, 59},
        {u"RAND", 1, 60},
        {u"ascii", 1, 0},
        {u"week_iso", 1, 40},
        {u"CAST", 2, 72},
        {u"CONVERT", 2, 71},
        {u"NOSUCH", 1, 75},
        {u"ABS", 5, 42},
        {u"UCASEX", 1, 75},
        {u"UCAS", 1, 75},
    };
    for (const ScalarFnIdCase& c : cases) {
        SCOPED_TRACE(Support::orvex_wstring(c.name).GetAsEncodedString(Support::ENC_UTF8));
        EXPECT_EQ(AEScalarFnBuilder::LookupScalarFnID(Support::orvex_wstring(c.name), c.argumentCount), c.id);
    }
}

// Every id is found by its name in any letter case: the engine's name of an id is the name as written
// with some count, or, for a name with an id per count, the name followed by that count.
TEST(ScalarFnBuilder, EveryIdIsFoundByItsNameInAnyCase) {
    const auto lookup = [](std::string name, uint64_t argumentCount) {
        return AEScalarFnBuilder::LookupScalarFnID(Support::orvex_wstring(name), argumentCount);
    };
    for (int32_t id = 0; id < SEUtils::kNoScalarFunction; ++id) {
        const std::string upper = SEUtils::GetScalarFunctionName(id).GetAsEncodedString(Support::ENC_UTF8);
        SCOPED_TRACE(upper);
        std::string lower = upper;
        std::string mixed = upper;
        for (size_t i = 0; i < upper.size(); ++i) {
            lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(upper[i])));
            mixed[i] = i % 2 == 0 ? lower[i] : upper[i];
        }
        for (const std::string& written : {upper, lower, mixed}) {
            bool found = false;
            for (uint64_t count = 0; count <= 3 && !found; ++count) {
                found = lookup(written, count) == id;
            }
            if (!found && std::isdigit(static_cast<unsigned char>(written.back()))) {
                found = lookup(written.substr(0, written.size() - 1),
                               static_cast<uint64_t>(written.back() - '0')) == id;
            }
            EXPECT_TRUE(found) << written;
            EXPECT_EQ(lookup(written + "X", 1), SEUtils::kNoScalarFunction) << written;
        }
    }
}

// Only ASCII letters fold: a name that matches only under a locale's folding, holds a NUL, is empty or
// is longer than every known name names no function.
TEST(ScalarFnBuilder, NamesMatchOnlyByAsciiFolding) {
    const Support::orvex_wstring names[] = {
        Support::orvex_wstring(u"uca\u017Fe"),
        Support::orvex_wstring(u"asc\u0131\u0131"),
        Support::orvex_wstring(u"\uFF21BS"),
        Support::orvex_wstring(u"UCASE\0", 6),
        Support::orvex_wstring(u"UC\0ASE", 6),
        Support::orvex_wstring(u""),
        Support::orvex_wstring(u"CURRENT_TIMESTAMP_"),
        Support::orvex_wstring(u"CURRENT_TIMESTAMPCURRENT_TIMESTAMP"),
    };
    for (const Support::orvex_wstring& name : names) {
        SCOPED_TRACE(name.GetAsEncodedString(Support::ENC_UTF8));
        EXPECT_EQ(AEScalarFnBuilder::LookupScalarFnID(name, 1), SEUtils::kNoScalarFunction);
    }
}

TEST(ScalarFnBuilder, CountWithoutIdNamesTheFunctionAsWritten) {
    const ScalarFnIdCase cases[] = {
        {u"Locate", 1, 0}, {u"SUBSTRING", 4, 0}, {u"current_time", 2, 0}, {u"CURRENT_TIMESTAMP", 2, 0},
        {u"rand", 2, 0},
    };
    for (const ScalarFnIdCase& c : cases) {
        const Support::orvex_wstring name(c.name);
        SCOPED_TRACE(name.GetAsEncodedString(Support::ENC_UTF8));
        try {
            AEScalarFnBuilder::LookupScalarFnID(name, c.argumentCount);
            ADD_FAILURE() << "no error";
        } catch (const SESqlErrorException& e) {
            EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(u"InvalidScalarFnArgCount"));
            EXPECT_EQ(e.GetMessageParams(), std::vector<Support::orvex_wstring>{name});
        }
    }
}

class ScalarFnFromSql : public testing::Test {
protected:
    void SetUp() override { m_engine.AddTable(u"t", {{u"a"}, {u"s", DSI::Testing::kVarChar}}); }

    BuilderEngine m_engine;
};

TEST_F(ScalarFnFromSql, CallsAndTheirErrors) {
    const SubtreeCase cases[] = {
        {"SELECT {fn UCASE(s)} FROM t", "AEScalarFn: UCASE(AEValueList(AEColumn: db.t.s))"},
        {"SELECT UPPER(s) FROM t", "AEScalarFn: UPPER(AEValueList(AEColumn: db.t.s))"},
        {"SELECT {fn LOCATE('a', s, 2)} FROM t",
         "AEScalarFn: LOCATE3(AEValueList(AELiteral: a; Character String Literal, AEColumn: db.t.s, "
         "AELiteral: 2; Unsigned Integer Literal))"},
        {"SELECT {fn CURRENT_TIMESTAMP()} FROM t", "AEScalarFn: CURRENT_TIMESTAMP"},
        {"SELECT {fn RAND(7)} FROM t",
         "AEScalarFn: RAND1(AEValueList(AELiteral: 7; Unsigned Integer Literal))"},
        {"SELECT {fn SUBSTRING(s, 2)} FROM t",
         "AEScalarFn: SUBSTRING2(AEValueList(AEColumn: db.t.s, AELiteral: 2; Unsigned Integer Literal))"},
        {"SELECT {fn LOCATE('a')} FROM t", "InvalidScalarFnArgCount | LOCATE"},
        {"SELECT {fn NOSUCH(a)} FROM t", "InvalidScalarFnName | NOSUCH"},
        {"SELECT {fn ABS({fn LENGTH('abc')})} FROM t",
         "AEScalarFn: ABS(AEValueList(AEScalarFn: LENGTH(AEValueList(AELiteral: abc; Character String "
         "Literal))))"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_SCALAR_FN, cases);
}

TEST_F(ScalarFnFromSql, ConversionForms) {
    const SubtreeCase cases[] = {
        {"SELECT CAST(a AS VARCHAR) FROM t",
         "AEScalarFn: CAST(AEValueList(AEColumn: db.t.a, AELiteral: VARCHAR; Character String Literal))"},
        {"SELECT CONVERT(a, SQL_VARCHAR) FROM t",
         "AEScalarFn: CONVERT(AEValueList(AEColumn: db.t.a, AELiteral: SQL_VARCHAR; Character String "
         "Literal))"},
        {"SELECT {fn CONVERT(a, SQL_INTEGER)} FROM t",
         "AEScalarFn: CONVERT(AEValueList(AEColumn: db.t.a, AELiteral: SQL_INTEGER; Character String "
         "Literal))"},
        // The target found while typing the call is the one the conversion check refuses.
        {"SELECT CAST(a AS DATE) FROM t", "CastConversionNotSupported"},
        {"SELECT CAST(a AS TIME) FROM t", "CastConversionNotSupported"},
        {"SELECT CONVERT(a, SQL_TYPE_DATE) FROM t", "ConvertConversionNotSupported"},
        {"SELECT CAST(a AS NOSUCHTYPE) FROM t", "InvalidSqlDataTypeSpecified | NOSUCHTYPE"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_SCALAR_FN, cases);
}

}  // namespace
}  // namespace Orvex::SQLEngine
