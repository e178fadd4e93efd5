#include "Support/TypedDataWrapper/IWarningListener.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {
namespace {

struct Posted {
    DiagState state;
    int32_t component;
    std::string key;
    int64_t row;
    int32_t column;
};

class IWarningListenerRecordingListener : public IWarningListener {
public:
    void PostWarning(DiagState in_state, int32_t in_component, const orvex_wstring& in_key, int64_t in_row,
                     int32_t in_column) override {
        posted.push_back({in_state, in_component, Narrow(in_key), in_row, in_column});
    }
    std::vector<Posted> posted;
};

TEST(IWarningListener, TruncationsBecomeWarnings) {
    struct Case {
        int32_t code;
        DiagState state;
    };
    for (const Case& c : {Case{7, DIAG_STR_RIGHT_TRUNCATED}, Case{9, DIAG_FRACTIONAL_TRUNCATION}}) {
        SCOPED_TRACE(c.code);
        IWarningListenerRecordingListener listener;
        ConversionResult result(orvex_wstring("SomeKey"), 3, c.code);
        listener.HandleConversionResult(result, 4, 17);
        ASSERT_EQ(listener.posted.size(), 1u);
        EXPECT_EQ(listener.posted[0].state, c.state);
        EXPECT_EQ(listener.posted[0].component, 3);
        EXPECT_EQ(listener.posted[0].key, "SomeKey");
        EXPECT_EQ(listener.posted[0].row, 17);
        EXPECT_EQ(listener.posted[0].column, 4);
    }
}

TEST(IWarningListener, ErrorCodesThrowWithTheirDiagnosticState) {
    struct Case {
        int32_t code;
        DiagState state;
    };
    const Case cases[] = {
        {0, DIAG_GENERAL_ERROR},
        {4, DIAG_GENERAL_ERROR},
        {1, DIAG_INVALID_DATETIME_FORMAT},
        {2, DIAG_INVALID_DATETIME_FORMAT},
        {3, DIAG_DATETIME_FIELD_OVERFLOW},
        {6, DIAG_RESTRICTED_DATA_TYPE_VIOLATION},
        {8, DIAG_STR_RIGHT_TRUNC_ERROR},
        {10, DIAG_INTERVAL_FIELD_OVERFLOW},
        {11, DIAG_INVALID_CHAR_VALUE_FOR_CAST},
        {12, DIAG_MEMORY_MANAGEMENT_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        IWarningListenerRecordingListener listener;
        ConversionResult result(orvex_wstring("Key"), 3, c.code);
        try {
            listener.HandleConversionResult(result, -2, 9);
            ADD_FAILURE() << "no exception";
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.GetDiagState(), c.state);
            EXPECT_FALSE(e.HasCustomSQLState());
            EXPECT_EQ(e.GetSourceComponentId(), 3);
            ExpectError(e, "Key", {});
            EXPECT_EQ(e.GetRowNumber(), 9);
            // The column keeps its sign when it widens.
            EXPECT_EQ(e.GetColumnNumber(), -2);
        }
        EXPECT_TRUE(listener.posted.empty());
    }
}

TEST(IWarningListener, OutOfRangeNamesColumnAndRowOrUnknown) {
    struct Case {
        int16_t column;
        int64_t row;
        const char* columnText;
        const char* rowText;
    };
    for (const Case& c :
         {Case{0, 0, "Unknown", "Unknown"}, Case{3, 12, "3", "12"}, Case{0, 5, "Unknown", "5"}}) {
        SCOPED_TRACE(c.columnText);
        IWarningListenerRecordingListener listener;
        AutoPtr<ConversionResult> result = ConversionResult::CreateNumericValOutOfRange(0);
        try {
            listener.HandleConversionResult(*result, c.column, c.row);
            ADD_FAILURE() << "no exception";
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.GetDiagState(), DIAG_NUMERIC_OUT_OF_RANGE);
            ExpectError(e, "NumericValOutOfRange", {c.columnText, c.rowText});
        }
    }
}

TEST(IWarningListener, CustomSQLStateCarriesParametersOnlyForOutOfRange) {
    IWarningListenerRecordingListener listener;
    const SQLState state("22003");
    ConversionResult outOfRange(orvex_wstring("NumericValOutOfRange"), 3, 13, 2, 2, state);
    try {
        listener.HandleConversionResult(outOfRange, 2, 0);
        ADD_FAILURE() << "no exception";
    } catch (const ErrorException& e) {
        EXPECT_TRUE(e.HasCustomSQLState());
        EXPECT_EQ(e.GetSQLState(), state);
        ExpectError(e, "NumericValOutOfRange", {"2", "Unknown"});
    }
    ConversionResult other(orvex_wstring("OtherKey"), 7, 13, 2, 2, SQLState("42000"));
    try {
        listener.HandleConversionResult(other, 2, 1);
        ADD_FAILURE() << "no exception";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.GetSQLState(), SQLState("42000"));
        EXPECT_EQ(e.GetSourceComponentId(), 7);
        ExpectError(e, "OtherKey", {});
    }
}

TEST(IWarningListener, UnknownCodesAreAnAlgorithmError) {
    for (int32_t code : {14, -1, 1000}) {
        SCOPED_TRACE(code);
        IWarningListenerRecordingListener listener;
        ConversionResult result(orvex_wstring("Key"), 3, code);
        ExpectThrows<SupportException>([&] { listener.HandleConversionResult(result, 1, 1); },
                                       "DataConvAlgorithmError", {});
    }
}

}  // namespace
}  // namespace Orvex::Support
