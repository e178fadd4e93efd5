#include "ODBC/DiagManager.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "ODBC/DataWarningOrError.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/ODBCTestSupport.h"
#include "Support/ErrorException.h"
#include "Support/IMessageSource.h"

namespace Orvex::ODBC {
namespace {

using Support::DiagState;
using Support::ErrorException;
using Support::orvex_wstring;
using Support::SQLState;

DiagState State(int32_t value) {
    return static_cast<DiagState>(value);
}

// Texts say which key, component, parameters and locale made them; "Missing" has no text and a
// "Broken" lookup fails, as a damaged message file would.
class FakeMessageSource : public Support::IMessageSource {
public:
    using Support::IMessageSource::LoadMessage;
    void LoadMessage(const std::string& locale, const orvex_wstring& key, int32_t componentId,
                     const std::vector<orvex_wstring>& parameters, orvex_wstring& message,
                     int32_t& nativeErrorCode) override {
        ++lookups;
        if (key == orvex_wstring(u"Broken")) {
            throw ErrorException(Support::DIAG_GENERAL_ERROR, Support::DSI_COMPONENT_ID,
                                 u"MessageFileBroken");
        }
        std::u16string text =
            key.GetAsWString() + u"@" + orvex_wstring(std::to_string(componentId)).GetAsWString();
        for (const orvex_wstring& parameter : parameters) {
            text += u" " + parameter.GetAsWString();
        }
        text += u" [" + orvex_wstring(locale).GetAsWString() + u"]";
        message = orvex_wstring(text);
        nativeErrorCode = key == orvex_wstring(u"Missing") ? -1 : 1000 + componentId;
    }
    void LoadMessage(const std::string& locale, const orvex_wstring& key, int32_t componentId,
                     orvex_wstring& message, int32_t& nativeErrorCode) override {
        LoadMessage(locale, key, componentId, {}, message, nativeErrorCode);
    }
    int lookups = 0;
};

class DiagManagerTest : public ::testing::Test {
protected:
    struct Read {
        SQLRETURN result;
        std::string sqlState;
        SQLINTEGER native;
        std::u16string text;
        SQLSMALLINT length;
    };

    Read ReadRecord(SQLSMALLINT recNumber, SQLSMALLINT bufferLength = 256) {
        Read read{};
        SQLWCHAR state[6] = {};
        SQLWCHAR text[256] = {};
        read.native = -12345;
        read.result = diag.GetDiagRec(recNumber, state, &read.native, text, bufferLength, &read.length);
        for (SQLWCHAR c : state) {
            if (c != 0) {
                read.sqlState += static_cast<char>(c);
            }
        }
        read.text = reinterpret_cast<const char16_t*>(text);
        return read;
    }

    std::u16string ReadString(SQLSMALLINT recNumber, SQLSMALLINT identifier,
                              SQLRETURN expected = SQL_SUCCESS) {
        SQLWCHAR buffer[64] = {};
        SQLSMALLINT length = -1;
        EXPECT_EQ(diag.GetDiagField(recNumber, identifier, buffer, sizeof(buffer), &length), expected);
        return reinterpret_cast<const char16_t*>(buffer);
    }

    Testing::ScopedPlatform platform;
    FakeMessageSource messages;
    DiagManager diag{&messages, orvex_wstring(u""), orvex_wstring(u"")};
};

TEST_F(DiagManagerTest, ANewHandleHasNoRecords) {
    SQLINTEGER count = -1;
    EXPECT_EQ(diag.GetDiagField(0, SQL_DIAG_NUMBER, &count, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ReadRecord(1).result, SQL_NO_DATA);
    EXPECT_EQ(ReadRecord(0).result, SQL_ERROR);
    EXPECT_EQ(ReadRecord(-1).result, SQL_ERROR);
    SQLWCHAR buffer[8];
    EXPECT_EQ(diag.GetDiagField(1, SQL_DIAG_MESSAGE_TEXT, buffer, sizeof(buffer), nullptr), SQL_NO_DATA);
    EXPECT_EQ(diag.GetDiagField(0, SQL_DIAG_MESSAGE_TEXT, buffer, sizeof(buffer), nullptr), SQL_ERROR);
}

TEST_F(DiagManagerTest, SQLStatesFollowTheODBCVersionUnlessGivenExplicitly) {
    const struct {
        const char* name;
        bool odbc2;
        int32_t diagState;      // used when explicit is null
        const char* explicit_;  // an SQLSTATE the error carries itself
        const char* expected;
    } cases[] = {
        {"GeneralErrorODBC2", true, 63, nullptr, "S1000"},
        {"GeneralErrorODBC3", false, 63, nullptr, "HY000"},
        {"MemoryErrorODBC2", true, 64, nullptr, "S1001"},
        {"MemoryErrorODBC3", false, 64, nullptr, "HY001"},
        {"SequenceErrorODBC2", true, 70, nullptr, "S1010"},
        {"ExplicitODBC2", true, 0, "42S02", "42S02"},
        {"ExplicitODBC3", false, 0, "42S02", "42S02"},
        {"WarningStateAsError", false, 4, nullptr, "HY000"},
        {"OutOfRangeAsError", false, 500, nullptr, "HY000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        diag.Clear();
        diag.SetODBC2Behavior(c.odbc2);
        if (c.explicit_ != nullptr) {
            diag.PostError(SQLState(c.explicit_), Support::DSI_COMPONENT_ID, u"TableNotFound", -1, -1);
        } else {
            diag.PostError(State(c.diagState), Support::ODBC_COMPONENT_ID, u"SomeError", -1, -1);
        }
        EXPECT_EQ(ReadRecord(1).sqlState, c.expected);
    }
}

TEST_F(DiagManagerTest, RecordsReadBackByRowThenTransactionErrorsErrorsNoDataAndWarnings) {
    diag.SetODBC2Behavior(false);
    diag.PostWarning(State(4), Support::ODBC_COMPONENT_ID, u"Warn", -1, -1);
    diag.PostError(State(63), Support::ODBC_COMPONENT_ID, u"RowThree", 3, 1);
    diag.PostError(State(63), Support::ODBC_COMPONENT_ID, u"RowOne", 1, 1);
    diag.PostError(Support::ErrorException::PreformattedMessage{}, SQLState("02000"), 0, u"NoData", -1, -1);
    diag.PostError(State(63), Support::ODBC_COMPONENT_ID, u"General", -1, -1);
    diag.PostError(State(43), Support::ODBC_COMPONENT_ID, u"InvalidTransState", -1, -1);  // 25000
    diag.PostWarning(State(7), Support::ODBC_COMPONENT_ID, u"OptionValueChanged", -1, -1);
    const std::vector<std::u16string> expected = {u"InvalidTransState@1 [en-US]",
                                                  u"General@1 [en-US]",
                                                  u"NoData",
                                                  u"Warn@1 [en-US]",
                                                  u"OptionValueChanged@1 [en-US]",
                                                  u"RowOne@1 [en-US]",
                                                  u"RowThree@1 [en-US]"};
    ASSERT_EQ(diag.GetRecordCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadRecord(static_cast<SQLSMALLINT>(i + 1)).text, expected[i]);
    }
    EXPECT_EQ(ReadRecord(1).text, expected[0]) << "reading again gives the same answers";
    SQLLEN row = 0;
    SQLINTEGER column = 0;
    EXPECT_EQ(diag.GetDiagField(7, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(diag.GetDiagField(7, SQL_DIAG_COLUMN_NUMBER, &column, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 1);
}

TEST_F(DiagManagerTest, ACutMessageReportsItsFullLengthAndAddsNoRecord) {
    diag.PostError(Support::ErrorException::PreformattedMessage{}, State(63), 7,
                   u"0123456789012345678901234567890123456789", -1, -1);
    const Read read = ReadRecord(1, 10);
    EXPECT_EQ(read.result, SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(read.text, u"012345678");
    EXPECT_EQ(read.length, 40);
    EXPECT_EQ(read.native, 7);
    EXPECT_EQ(read.sqlState, "S1000");
    EXPECT_EQ(diag.GetRecordCount(), 1);

    SQLWCHAR small[4];
    SQLSMALLINT length = 0;
    EXPECT_EQ(diag.GetDiagField(1, SQL_DIAG_MESSAGE_TEXT, small, sizeof(small), &length),
              SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(length, 80) << "bytes for the field reader";
    EXPECT_EQ(diag.GetRecordCount(), 1);
}

// Counts past a 16-bit range: where a short count would turn negative (32,768, 40,000) or back to a
// small number (65,537), every record the API can address still reads.
TEST_F(DiagManagerTest, CountsBeyondSixteenBitsStayWhole) {
    for (int32_t count : {32767, 32768, 40000, 65537}) {
        SCOPED_TRACE(count);
        diag.Clear();
        for (int32_t i = 0; i < count; ++i) {
            diag.PostWarning(Support::ErrorException::PreformattedMessage{}, State(4), 0, u"w", -1, -1);
        }
        EXPECT_EQ(diag.GetRecordCount(), count);
        SQLINTEGER number = 0;
        EXPECT_EQ(diag.GetDiagField(0, SQL_DIAG_NUMBER, &number, 0, nullptr), SQL_SUCCESS);
        EXPECT_EQ(number, count);
        for (SQLSMALLINT record : {SQLSMALLINT{1}, SQLSMALLINT{2}, SQLSMALLINT{32767}}) {
            EXPECT_EQ(ReadRecord(record).result, SQL_SUCCESS) << record;
        }
    }
}

TEST_F(DiagManagerTest, FieldReadsAnswerOrRefuseWithoutPosting) {
    diag.PostError(SQLState("IM007"), Support::ODBC_COMPONENT_ID, u"NoDialog", -1, -1);
    EXPECT_EQ(ReadString(1, SQL_DIAG_CLASS_ORIGIN), u"ODBC 3.0");
    EXPECT_EQ(ReadString(1, SQL_DIAG_SUBCLASS_ORIGIN), u"ISO 9075");
    EXPECT_EQ(ReadString(1, SQL_DIAG_SQLSTATE), u"IM007");
    EXPECT_EQ(ReadString(1, SQL_DIAG_SERVER_NAME), u"");
    EXPECT_EQ(ReadString(1, SQL_DIAG_CONNECTION_NAME), u"");
    SQLINTEGER native = 0;
    EXPECT_EQ(diag.GetDiagField(1, SQL_DIAG_NATIVE, &native, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(native, 1001);

    SQLWCHAR buffer[16];
    SQLSMALLINT length = 0;
    for (SQLSMALLINT bufferLength : {SQLSMALLINT{-1}, SQLSMALLINT{SQL_NTS}}) {
        SCOPED_TRACE(bufferLength);
        EXPECT_EQ(diag.GetDiagField(1, SQL_DIAG_MESSAGE_TEXT, buffer, bufferLength, &length), SQL_ERROR);
        EXPECT_EQ(ReadRecord(1, bufferLength).result, SQL_ERROR);
    }
    SQLINTEGER code = 0;
    EXPECT_EQ(diag.GetDiagField(1, SQL_DIAG_RETURNCODE, &code, 0, nullptr), SQL_ERROR);
    EXPECT_EQ(diag.GetDiagField(1, 999, &code, 0, nullptr), SQL_ERROR);
    EXPECT_EQ(diag.GetRecordCount(), 1);
    SQLLEN rowCount = -1;
    EXPECT_EQ(diag.GetDiagField(0, SQL_DIAG_ROW_COUNT, &rowCount, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(rowCount, 0);
}

TEST_F(DiagManagerTest, TruncationWarningsShareOneTextThatFollowsTheLocale) {
    const int before = messages.lookups;
    Support::IWarningListener& listener = diag;
    listener.PostWarning(Support::DIAG_STR_RIGHT_TRUNCATED, Support::ODBC_COMPONENT_ID, u"StrRightTruncWarn",
                         2, 5);
    diag.PostWarning(Support::DIAG_STR_RIGHT_TRUNCATED, Support::ODBC_COMPONENT_ID, u"StrRightTruncWarn", {},
                     2, 6);
    EXPECT_EQ(messages.lookups, before) << "no message lookup per truncation";
    EXPECT_EQ(ReadRecord(1).sqlState, "01004");
    EXPECT_EQ(ReadRecord(1).text, u"StrRightTruncWarn@1 [en-US]");
    EXPECT_EQ(ReadRecord(1).native, 1001);
    diag.SetLocale("de-DE");
    EXPECT_EQ(ReadRecord(2).text, u"StrRightTruncWarn@1 [de-DE]");
}

TEST_F(DiagManagerTest, ClearingForgetsTheRecordsAndRecyclesThem) {
    diag.PostError(State(63), Support::ODBC_COMPONENT_ID, u"First", -1, -1);
    diag.PostWarning(State(0), Support::ODBC_COMPONENT_ID, u"Second", -1, -1);
    diag.Clear();
    EXPECT_EQ(diag.GetRecordCount(), 0);
    EXPECT_EQ(ReadRecord(1).result, SQL_NO_DATA);
    for (int call = 0; call < 3; ++call) {
        diag.PostWarning(Support::DIAG_STR_RIGHT_TRUNCATED, Support::ODBC_COMPONENT_ID, u"StrRightTruncWarn",
                         -1, -1);
        diag.PostError(State(64), Support::ODBC_COMPONENT_ID, u"MemAllocErr", -1, -1);
        EXPECT_EQ(ReadRecord(1).text, u"MemAllocErr@1 [en-US]") << "a recycled record shows its new text";
        EXPECT_EQ(ReadRecord(2).sqlState, "01004");
        diag.Clear();
    }
}

TEST_F(DiagManagerTest, AFailedLookupAddsNoRecordAndAMissingKeyHasNativeMinusOne) {
    EXPECT_THROW(diag.PostError(State(63), Support::ODBC_COMPONENT_ID, u"Broken", -1, -1), ErrorException);
    EXPECT_THROW(diag.PostWarning(State(0), Support::ODBC_COMPONENT_ID, u"Broken", -1, -1), ErrorException);
    EXPECT_EQ(diag.GetRecordCount(), 0);
    diag.PostError(State(63), Support::ODBC_COMPONENT_ID, u"Missing", -1, -1);
    EXPECT_EQ(ReadRecord(1).native, -1);
}

TEST_F(DiagManagerTest, ExceptionsKeepTheirRowsColumnsAndParameters) {
    ODBCInternalException internal(u"InvalidDiagIdent", {u"42"});
    internal.SetRowNumberIfUnknown(4);
    diag.PostError(internal);
    DataWarningOrError warning(false, Support::DIAG_STR_RIGHT_TRUNCATED, u"StrRightTruncWarn", 2, 3);
    diag.PostDataWarningOrError(warning);
    DataWarningOrError error(true, State(31), u"NullIndPtrNotSupplied", 2, 1);
    diag.PostDataWarningOrError(error);
    diag.SetODBC2Behavior(false);
    ErrorException asWarning(State(63), Support::DSI_COMPONENT_ID, u"Changed", {u"x"}, 9, 9);
    diag.PostWarning(asWarning, State(9));

    EXPECT_EQ(ReadRecord(1).text, u"Changed@2 x [en-US]");
    EXPECT_EQ(ReadRecord(1).sqlState, "01S02");
    EXPECT_EQ(ReadRecord(2).sqlState, "S1000");
    EXPECT_EQ(ReadRecord(2).text, u"NullIndPtrNotSupplied@1 [en-US]") << "errors before warnings in row 2";
    EXPECT_EQ(ReadRecord(3).sqlState, "01004");
    EXPECT_EQ(ReadRecord(4).text, u"InvalidDiagIdent@1 42 [en-US]");
    SQLINTEGER column = 0;
    EXPECT_EQ(diag.GetDiagField(3, SQL_DIAG_COLUMN_NUMBER, &column, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(column, 3);
}

TEST_F(DiagManagerTest, HasSQLStateComparesInTheRecordsForm) {
    diag.PostError(State(70), Support::ODBC_COMPONENT_ID, u"FuncSeqErr", -1, -1);
    EXPECT_TRUE(diag.HasSQLState(SQLState("HY010")));
    EXPECT_FALSE(diag.HasSQLState(SQLState("HY000")));
    diag.Clear();
    diag.SetODBC2Behavior(false);
    diag.PostError(State(70), Support::ODBC_COMPONENT_ID, u"FuncSeqErr", -1, -1);
    EXPECT_TRUE(diag.HasSQLState(SQLState("HY010")));
    EXPECT_FALSE(diag.HasSQLState(SQLState("S1010")));
}

TEST(DiagManagerWithoutMessages, RecordsShowTheirKeys) {
    Testing::ScopedPlatform platform;
    DiagManager diag(nullptr, orvex_wstring(u"server"), orvex_wstring(u"conn"));
    diag.PostWarning(Support::DIAG_STR_RIGHT_TRUNCATED, Support::ODBC_COMPONENT_ID, u"StrRightTruncWarn", -1,
                     -1);
    SQLWCHAR text[32] = {};
    SQLINTEGER native = 0;
    EXPECT_EQ(diag.GetDiagRec(1, nullptr, &native, text, 32, nullptr), SQL_SUCCESS);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"StrRightTruncWarn");
    EXPECT_EQ(native, -1);
    SQLWCHAR name[16] = {};
    EXPECT_EQ(diag.GetDiagField(1, SQL_DIAG_SERVER_NAME, name, sizeof(name), nullptr), SQL_SUCCESS);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), u"server");
}

}  // namespace
}  // namespace Orvex::ODBC
