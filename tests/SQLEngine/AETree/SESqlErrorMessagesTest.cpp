// The engine's errors read well in English: every key of the error table, and every key of the engine's
// own exceptions, has a text in the real message file that uses exactly the parameters its throw sites
// pass, so no parameter is lost and no placeholder is shown to the user.

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIMessageSource.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"
#include "tests/SourceTree.h"

namespace Orvex::SQLEngine {
namespace {

using Orvex::Testing::SourceRoot;
using Support::orvex_wstring;
using Testing::Utf8;

// Whether "%n%" is left in the text: a placeholder that no parameter filled.
bool HasPlaceholder(const std::string& text) {
    for (size_t open = text.find('%'); open != std::string::npos; open = text.find('%', open + 1)) {
        size_t end = open + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
            ++end;
        }
        if (end > open + 1 && end < text.size() && text[end] == '%') {
            return true;
        }
    }
    return false;
}

// The number of message parameters each throw site passes; a key not listed here is raised without any.
const std::map<std::string, size_t>& ParameterCounts() {
    static const std::map<std::string, size_t> counts = {
        // Names, values and limits the user's statement gave.
        {"InvalidNumberParameters", 1},
        {"InvalidNumberInsertValues", 2},
        {"MaxPrecisionExceeded", 2},
        {"ScalarFnDomainError", 1},
        {"ScalarFnRangeError", 1},
        {"ScalarFnYearRangeError", 1},
        {"LeadingPrecisionExceeded", 1},
        {"IncompatibleArgTypeForScalarFn", 3},
        {"IncompatibleInsertType", 2},
        {"ScalarFnLiteralConvError", 1},
        {"ScalarFnIntegerLiteralConvError", 1},
        {"InvalidEscapeChar", 1},
        {"DuplicatedColumnName", 2},
        {"DuplicatedUpdateColumnName", 1},
        {"DynParamNotAllowed", 1},
        {"IncompatibleBinaryOperandTypes", 3},
        {"IncompatibleUnionColumnTypes", 2},
        {"IncompatibleSetColumnTypes", 3},
        {"IncompatibleCaseResultTypes", 1},
        {"InvalidCollationName", 1},
        {"InvalidColumnPrefix", 1},
        {"InvalidOperandTypeForSetFn", 2},
        {"InvalidOrderByColumn", 1},
        {"InvalidScalarFnArgCount", 1},
        {"InvalidScalarFnName", 1},
        {"InvalidArithmeticOperandType", 2},
        {"InvalidBinaryArithmeticOperandType", 3},
        {"NoColumnNameSpecified", 2},
        {"NonGroupingColInSelList", 1},
        {"NonUniqueColRef", 1},
        {"TableOrCorNameNotUnique", 1},
        {"ReservedKeywordUsed", 1},
        {"InvalidSqlDataTypeSpecified", 1},
        {"InvalidNumberColumnsSet", 1},
        {"InvalidOpDriverReadOnly", 1},
        {"DuplicateInsertColumn", 1},
        {"CorrelationSpecNonUniqueColumns", 2},
        {"CorrelationSpecInvalidNumColumns", 3},
        {"TableOrViewAlreadyExists", 1},
        {"TableOrViewNotFound", 1},
        {"IndexAlreadyExists", 1},
        {"IndexNotFound", 1},
        {"ColumnNotFound", 1},
        {"MultiPartColNameNotBound", 1},
        {"StoredProcedureNotFound", 1},
        {"DuplicateParameterIndex", 1},
        {"InvalidParameterIndex", 1},
        {"InvalidNumberProcedureParameters", 3},
        {"InvalidDefaultParam", 1},
        {"DefaultSpecForNonDefaultParam", 1},
        {"InvalidDataEngineProp", 1},
        {"CannotCreateCollator", 1},
        {"InvalidNumberTypeParameters", 1},
        {"TypeLengthMissing", 1},
        {"TypePrecisionTooLarge", 3},
        {"TypePrecisionTooSmall", 3},
        {"TypeScaleTooLarge", 3},
        {"InvalidOutputParameter", 1},
        // Length limits name the text and the limit; count limits only the limit.
        {"MaxBinaryLiteralLenExceeded", 2},
        {"MaxCharLiteralLenExceeded", 2},
        {"MaxCatalogNameLenExceeded", 2},
        {"MaxColumnNameLenExceeded", 2},
        {"MaxCursorNameLenExceeded", 2},
        {"MaxIdentifierLenExceeded", 2},
        {"MaxProcedureNameLenExceeded", 2},
        {"MaxSchemaNameLenExceeded", 2},
        {"MaxTableNameLenExceeded", 2},
        {"MaxUserNameLenExceeded", 2},
        {"MaxIndexSizeExceeded", 1},
        {"MaxRowSizeExceeded", 1},
        {"MaxStatementLenExceeded", 1},
        {"MaxColumnsInGroupByExceeded", 1},
        {"MaxColumnsInIndexExceeded", 1},
        {"MaxColumnsInOrderByExceeded", 1},
        {"MaxColumnsInSelectExceeded", 1},
        {"MaxColumnsInTableExceeded", 1},
        {"MaxTablesInSelectExceeded", 1},
        // A type code the code cannot handle: the type's name, then the source unit and line.
        {"InvalidSqlDataType", 3},
        // The engine's internal failures: source unit and line.
        {"InvalidAET", 2},
        {"InvalidParseTree", 2},
        {"LogicError", 2},
    };
    return counts;
}

class SESqlErrorMessages : public testing::Test {
protected:
    void SetUp() override {
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
        Support::OrvexSettingReader::SetSetting("ERRORMESSAGESPATH", SourceRoot().string() + "/messages");
        m_source = std::make_unique<DSI::DSIMessageSource>(false);
    }
    void TearDown() override {
        m_source.reset();
        Support::OrvexSettingReader::Destroy();
    }

    // Formats the key's text with distinct marker parameters; every marker must show and no
    // placeholder may be left.
    void ExpectTextUsesEachParameter(const std::string& key, size_t count) {
        SCOPED_TRACE(key);
        std::vector<orvex_wstring> params;
        for (size_t i = 1; i <= count; ++i) {
            params.emplace_back("<p" + std::to_string(i) + ">");
        }
        orvex_wstring text;
        int32_t code = -1;
        m_source->LoadMessage("en-US", orvex_wstring(key), SQLENGINE_COMPONENT_ID, params, text, code);
        ASSERT_NE(code, -1) << "no text";
        const std::string message = Utf8(text);
        for (size_t i = 1; i <= count; ++i) {
            EXPECT_NE(message.find("<p" + std::to_string(i) + ">"), std::string::npos) << message;
        }
        EXPECT_FALSE(HasPlaceholder(message)) << message;
    }

    Support::TemporaryRegistry m_registry;
    std::unique_ptr<DSI::DSIMessageSource> m_source;
};

TEST_F(SESqlErrorMessages, EveryTableKeyHasTextWithItsParameters) {
    for (int32_t id = 0; id < SE_SQL_ERROR_ID_COUNT; ++id) {
        const std::string key = SESqlError::GetMessageKeyOf(static_cast<SESqlErrorId>(id));
        const auto found = ParameterCounts().find(key);
        ExpectTextUsesEachParameter(key, found == ParameterCounts().end() ? 0 : found->second);
    }
}

TEST_F(SESqlErrorMessages, EngineExceptionKeysHaveTextWithSourceAndLine) {
    for (const char* key : {"InvalidAET", "InvalidParseTree", "LogicError"}) {
        ExpectTextUsesEachParameter(key, ParameterCounts().at(key));
    }
}

// A key outside the table must not pass by accident: the check itself has to see a missing text.
TEST_F(SESqlErrorMessages, UnknownKeyHasNoText) {
    orvex_wstring text;
    int32_t code = 0;
    m_source->LoadMessage("en-US", orvex_wstring(u"NoSuchEngineKey"), SQLENGINE_COMPONENT_ID, text, code);
    EXPECT_EQ(code, -1);
}

}  // namespace
}  // namespace Orvex::SQLEngine
