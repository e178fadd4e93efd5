#include "Support/ErrorException.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/GetLastErrorText.h"
#include "Support/IMessageSource.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/StartupInitException.h"
#include "Support/SupportException.h"

namespace Orvex::Support {
namespace {

// Answers "<key>[param,...]@locale#component" and counts its calls; an unknown key gives -1.
class FakeMessageSource : public IMessageSource {
public:
    void LoadMessage(const std::string& locale, const orvex_wstring& key, int32_t componentId,
                     const std::vector<orvex_wstring>& parameters, orvex_wstring& message,
                     int32_t& nativeErrorCode) override {
        ++calls;
        orvex_wstring joined("[");
        for (size_t i = 0; i < parameters.size(); ++i) {
            joined += (i == 0 ? orvex_wstring("") : orvex_wstring(",")) + parameters[i];
        }
        Answer(locale, key + joined + orvex_wstring("]"), componentId, message, nativeErrorCode);
    }
    void LoadMessage(const std::string& locale, const orvex_wstring& key, int32_t componentId,
                     orvex_wstring& message, int32_t& nativeErrorCode) override {
        ++calls;
        if (throwOnLoad) {
            throw std::runtime_error("message file unreadable");
        }
        Answer(locale, key, componentId, message, nativeErrorCode);
    }

    int calls = 0;
    bool throwOnLoad = false;

private:
    static void Answer(const std::string& locale, const orvex_wstring& text, int32_t componentId,
                       orvex_wstring& message, int32_t& nativeErrorCode) {
        message = text + orvex_wstring("@" + locale + "#" + std::to_string(componentId));
        nativeErrorCode = text == orvex_wstring("Unknown") ? -1 : 42;
    }
};

TEST(ErrorException, KeyFormsMakeTheirTextOnceThroughTheSource) {
    FakeMessageSource source;
    ErrorException plain(DIAG_NUMERIC_OUT_OF_RANGE, SUPPORT_COMPONENT_ID, "NumericValOutOfRange", 5, 2);
    EXPECT_EQ(plain.GetMessageKeyOrText(), orvex_wstring("NumericValOutOfRange"));
    EXPECT_FALSE(plain.HasMessageParams());
    EXPECT_FALSE(plain.HasCustomSQLState());
    EXPECT_EQ(plain.GetRowNumber(), 5);
    EXPECT_EQ(plain.GetColumnNumber(), 2);
    EXPECT_EQ(plain.GetMessageText(&source, "en-US"), orvex_wstring("NumericValOutOfRange@en-US#3"));
    EXPECT_EQ(plain.GetNativeErrorCode(&source, "en-US"), 42);
    EXPECT_EQ(source.calls, 1);
    orvex_wstring key;
    plain.GetMessageKey(key);
    EXPECT_EQ(key, orvex_wstring("NumericValOutOfRange@en-US#3"));

    // A copy carries the made text along and never looks it up again.
    ErrorException copy(plain);
    EXPECT_EQ(copy.GetMessageText(&source, "de-DE"), orvex_wstring("NumericValOutOfRange@en-US#3"));
    EXPECT_EQ(source.calls, 1);

    ErrorException withParams(DIAG_GENERAL_ERROR, ODBC_COMPONENT_ID, "Key", {"a", "b"});
    EXPECT_TRUE(withParams.HasMessageParams());
    EXPECT_EQ(withParams.GetRowNumber(), -1);
    EXPECT_EQ(withParams.GetMessageText(&source, "fr-FR"), orvex_wstring("Key[a,b]@fr-FR#1"));

    ErrorException unknown(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, "Unknown");
    EXPECT_EQ(unknown.GetNativeErrorCode(&source, "en-US"), -1);
}

TEST(ErrorException, PreformattedFormsNeverAskTheSource) {
    FakeMessageSource source;
    ErrorException byState(ErrorException::PreformattedMessage{}, DIAG_INVALID_SQL_DATA_TYPE, 1234,
                           "Final text");
    EXPECT_TRUE(byState.IsMessagePreformatted());
    EXPECT_EQ(byState.GetSourceComponentId(), 0);
    EXPECT_EQ(byState.GetMessageText(&source, "en-US"), orvex_wstring("Final text"));
    EXPECT_EQ(byState.GetNativeErrorCode(nullptr, "en-US"), 1234);

    ErrorException bySqlState(ErrorException::PreformattedMessage{}, SQLState("42S02"), 7, "No table");
    EXPECT_EQ(bySqlState.GetDiagState(), DIAG_GENERAL_ERROR);
    EXPECT_TRUE(bySqlState.HasCustomSQLState());
    EXPECT_STREQ(bySqlState.GetSQLState().GetText(), "42S02");
    EXPECT_EQ(bySqlState.GetMessageText(nullptr, "en-US"), orvex_wstring("No table"));
    EXPECT_EQ(source.calls, 0);

    ErrorException keyed(SQLState("28000x"), 2, "AuthFailed", {"user"});
    EXPECT_EQ(keyed.GetDiagState(), DIAG_GENERAL_ERROR);
    EXPECT_STREQ(keyed.GetSQLState().GetText(), "28000");
    EXPECT_TRUE(keyed.HasMessageParams());
    EXPECT_FALSE(keyed.IsMessagePreformatted());
}

TEST(ErrorException, WithoutASourceTheKeyIsKeptForALaterLookup) {
    FakeMessageSource source;
    ErrorException e(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, "EncodingNotRecog");
    EXPECT_EQ(e.GetMessageText(nullptr, "en-US"),
              orvex_wstring("Cannot create a message with a NULL message source"));
    EXPECT_EQ(e.GetNativeErrorCode(nullptr, "en-US"), -1);
    EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("EncodingNotRecog"));
    EXPECT_EQ(e.GetMessageText(&source, "en-US"), orvex_wstring("EncodingNotRecog@en-US#3"));
}

TEST(ErrorException, SourceFailurePassesThroughAndLeavesTheKey) {
    FakeMessageSource source;
    source.throwOnLoad = true;
    ErrorException e(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, "Key");
    EXPECT_THROW(e.GetMessageText(&source, "en-US"), std::runtime_error);
    EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("Key"));
    source.throwOnLoad = false;
    EXPECT_EQ(e.GetMessageText(&source, "en-US"), orvex_wstring("Key@en-US#3"));
}

TEST(ErrorException, RowAndColumnAreSetOnlyWhileUnknown) {
    ErrorException e(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, "Key", 3, -1);
    e.SetRowNumberIfUnknown(7);
    e.SetColumnNumberIfUnknown(4);
    e.SetColumnNumberIfUnknown(9);
    EXPECT_EQ(e.GetRowNumber(), 3);
    EXPECT_EQ(e.GetColumnNumber(), 4);
}

TEST(SQLState, ZeroMeansNone) {
    EXPECT_FALSE(SQLState().IsSet());
    EXPECT_STREQ(SQLState(nullptr).GetText(), "00000");
    EXPECT_STREQ(SQLState("HY").GetText(), "HY");
    EXPECT_EQ(SQLState("HY000"), SQLState("HY0001"));
    EXPECT_NE(SQLState("HY000"), SQLState());
}

TEST(SupportError, TableGivesStateAndKey) {
    struct Case {
        SupportErrorCode code;
        DiagState state;
        const char* key;
    };
    const Case cases[] = {
        {SE_STR_RIGHT_TRUNC, DIAG_STR_RIGHT_TRUNCATED, "StrRightTrunc"},
        {SE_FRACTIONAL_TRUNC, DIAG_FRACTIONAL_TRUNCATION, "FractionalTrunc"},
        {SE_NUMERIC_VAL_OUT_OF_RANGE, DIAG_NUMERIC_OUT_OF_RANGE, "NumericValOutOfRange"},
        {SE_INVALID_GUID_VALUE, DIAG_INVALID_CHAR_VALUE_FOR_CAST, "InvalidGuidValue"},
        {SE_INVALID_PARAM_SQL_DATA_TYPE, DIAG_INVALID_SQL_DATA_TYPE, "InvalidParamSqlDataType"},
        {SE_OUT_OF_MEM_TO_SERIALIZE, DIAG_MEMORY_MANAGEMENT_ERROR, "OutOfMemToSerialize"},
        {SE_SECURITY_CONTEXT_IN_PROGRESS, DIAG_GENERAL_ERROR, "SecurityContextInProgress"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SupportError error(c.code);
        EXPECT_EQ(error.GetDiagState(), c.state);
        EXPECT_EQ(error.GetMessageKey(), orvex_wstring(c.key));
        EXPECT_EQ(error.GetRowNumber(), -1);
        EXPECT_EQ(error.GetColumnNumber(), -1);
    }
    SupportError error(SE_INVALID_ARGUMENT, 8, 2);
    error.SetCode(SE_INVALID_DATE_VALUE);
    EXPECT_EQ(error.GetDiagState(), DIAG_INVALID_DATETIME_FORMAT);
    EXPECT_EQ(error.GetMessageKey(), orvex_wstring("InvalidDateValue"));
    EXPECT_EQ(error.GetRowNumber(), 8);
    EXPECT_EQ(error.GetColumnNumber(), 2);
}

TEST(SupportException, KindsCarryTheirErrorAndSitInTheirFamily) {
    SupportException fromCode{SupportError(SE_NUMERIC_VAL_OUT_OF_RANGE)};
    EXPECT_EQ(fromCode.GetDiagState(), DIAG_NUMERIC_OUT_OF_RANGE);
    EXPECT_EQ(fromCode.GetSourceComponentId(), SUPPORT_COMPONENT_ID);
    EXPECT_EQ(fromCode.GetMessageKeyOrText(), orvex_wstring("NumericValOutOfRange"));
    EXPECT_EQ(fromCode.GetRowNumber(), -1);
    EXPECT_FALSE(fromCode.HasMessageParams());

    InvalidArgumentException custom(DIAG_GENERAL_ERROR, 12, "InvalidArgument", {"in_sqlType"});
    EXPECT_EQ(custom.GetSourceComponentId(), 12);
    EXPECT_EQ(custom.GetMessageParams().size(), 1u);

    InvalidOperationException op(SupportError(SE_INVALID_OPERATION, 4, 5), {"Get", "AttributeData", "10"});
    EXPECT_EQ(op.GetRowNumber(), 4);
    EXPECT_EQ(op.GetMessageParams().size(), 3u);

    StartupInitException startup("BadSetting");
    EXPECT_EQ(startup.GetDiagState(), DIAG_GENERAL_ERROR);
    EXPECT_EQ(startup.GetSourceComponentId(), SUPPORT_COMPONENT_ID);

    auto caughtAsSupport = [](auto&& thrower) {
        try {
            thrower();
        } catch (const SupportException&) {
            return true;
        } catch (const ErrorException&) {
            return false;
        }
        return false;
    };
    EXPECT_TRUE(caughtAsSupport([] { throw BadScaleException(SupportError(SE_SCALE_LESS_THAN_ZERO)); }));
    EXPECT_TRUE(caughtAsSupport([] { throw BadPrecisionException(SupportError(SE_PREC_LESS_THAN_ZERO)); }));
    EXPECT_TRUE(caughtAsSupport(
        [] { throw InvalidTypeConversionException(SupportError(SE_DATA_CONV_NOT_SUPPORTED), {"a"}); }));
    EXPECT_FALSE(
        caughtAsSupport([] { throw InvalidOperationException(SupportError(SE_INVALID_OPERATION)); }));
    EXPECT_FALSE(caughtAsSupport([] { throw InvalidArgumentException(SupportError(SE_INVALID_ARGUMENT)); }));
    EXPECT_FALSE(caughtAsSupport([] { throw NumberConversionOutOfRangeException("NumberOutOfRange"); }));
    EXPECT_FALSE(caughtAsSupport([] { throw NumberConversionInvalidDataException("NotANumber", {"x"}); }));
    EXPECT_THROW(throw NumberConversionInvalidDataException("NotANumber"), NumberConversionException);
    EXPECT_THROW(throw StartupInitException("BadSetting"), ProductException);
}

TEST(GetLastErrorText, GivesTheSystemTextOnOneLine) {
    EXPECT_EQ(GetLastErrorText(ENOENT), orvex_wstring(std::strerror(ENOENT)));
    EXPECT_EQ(GetLastErrorText(999999), orvex_wstring("<unknown>"));
    errno = EINTR;
    EXPECT_EQ(GetLastErrorText(), orvex_wstring(std::strerror(EINTR)));
}

}  // namespace
}  // namespace Orvex::Support
