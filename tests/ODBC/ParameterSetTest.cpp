#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "ODBC/BoundParameterSource.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "ODBC/InputParameterSetIterator.h"
#include "ODBC/ODBCParameterSetStatus.h"
#include "ODBC/OutputParameterSetIterator.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "tests/ODBC/DescriptorTestSupport.h"
#include "tests/ODBC/ODBCTestSupport.h"

namespace Orvex::ODBC {
namespace {

using Testing::SetInt;

TEST(ODBCParameterSetStatus, MapsCodesAndKeepsErrors) {
    ImplParamDescriptor ipd(1, nullptr, nullptr, nullptr);
    ODBCParameterSetStatus noArray(3, ipd);
    EXPECT_EQ(noArray.GetStatus(2), DSI::PARAM_SET_ERROR);
    noArray.SetStatus(2, DSI::PARAM_SET_SUCCESS);

    SQLUSMALLINT statuses[3] = {SQL_PARAM_UNUSED, SQL_PARAM_UNUSED, SQL_PARAM_UNUSED};
    ipd.SetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, statuses);
    ODBCParameterSetStatus status(3, ipd);
    struct Step {
        int32_t code;
        SQLUSMALLINT expected;
    };
    // One set taken through every code: an error stays, except that an error is written again.
    const Step steps[] = {
        {DSI::PARAM_SET_SUCCESS, SQL_PARAM_SUCCESS},
        {DSI::PARAM_SET_SUCCESS_WITH_INFO, SQL_PARAM_SUCCESS_WITH_INFO},
        {DSI::PARAM_SET_SUCCESS, SQL_PARAM_SUCCESS_WITH_INFO},
        {DSI::PARAM_SET_ERROR, SQL_PARAM_ERROR},
        {DSI::PARAM_SET_SUCCESS, SQL_PARAM_ERROR},
        {DSI::PARAM_SET_UNUSED, SQL_PARAM_ERROR},
        {DSI::PARAM_SET_DIAG_UNAVAILABLE, SQL_PARAM_ERROR},
        {DSI::PARAM_SET_ERROR, SQL_PARAM_ERROR},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        status.SetStatus(2, step.code);
        EXPECT_EQ(statuses[1], step.expected);
    }
    EXPECT_EQ(status.GetStatus(2), DSI::PARAM_SET_ERROR);
    EXPECT_EQ(status.GetStatus(1), DSI::PARAM_SET_UNUSED);
    EXPECT_THROW(status.SetStatus(1, 9), Support::ErrorException);
    EXPECT_THROW(status.SetStatus(4, DSI::PARAM_SET_SUCCESS), Support::ErrorException) << "outside the array";
    statuses[0] = 42;
    EXPECT_THROW(status.GetStatus(1), Support::ErrorException);
}

class InputParameterSetTest : public ::testing::Test {
protected:
    // Parameter 1: SQL_INTEGER from SQL_C_LONG; parameter 2: SQL_VARCHAR(5) from SQL_C_CHAR; three sets,
    // column-wise, the second set ignored.
    InputParameterSetTest() {
        SetInt(m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER);
        SetInt(m_ipd, 2, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR);
        SetInt(m_ipd, 2, SQL_DESC_LENGTH, 5);
        SetInt(m_apd, 0, SQL_DESC_ARRAY_SIZE, 3);
        m_apd.SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, m_operations, 0);
        m_apd.SQLSetDescRec(1, SQL_C_LONG, 0, 4, 0, 0, m_numbers, m_numberLengths, m_numberLengths);
        m_apd.SQLSetDescRec(2, SQL_C_CHAR, 0, 8, 0, 0, m_texts, m_textLengths, m_textLengths);
        m_apd.CaptureBindOffset();
    }

    std::vector<DSI::IParameterSource*> Sources(InputParameterSetIterator& iterator) {
        std::vector<DSI::IParameterSource*> sources;
        iterator.GetParameters().CopyTo(sources);
        return sources;
    }

    static int32_t IntegerOf(DSI::IParameterSource& source) {
        int32_t value = 0;
        std::memcpy(&value, source.GetInputValue()->GetBuffer(), sizeof(value));
        return value;
    }

    static std::string TextOf(DSI::IParameterSource& source) {
        uint32_t length = 0;
        const void* bytes = source.GetInputData(length);
        return std::string(static_cast<const char*>(bytes), length);
    }

    Testing::ScopedPlatform m_platform;
    ImplParamDescriptor m_ipd{1, nullptr, nullptr, nullptr};
    ImplicitAppDescriptor m_apd{2, nullptr, nullptr, nullptr, false};
    SQLUSMALLINT m_operations[3] = {SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED};
    int32_t m_numbers[3] = {10, 20, 30};
    SQLLEN m_numberLengths[3] = {0, 0, 0};
    char m_texts[3][8] = {"abc", "skip", "hello"};
    SQLLEN m_textLengths[3] = {SQL_NTS, SQL_NTS, SQL_NTS};
    std::set<std::pair<uint64_t, uint16_t>> m_pushed;
};

TEST_F(InputParameterSetTest, IgnoredSetsAreSkippedAndTheOthersConverted) {
    InputParameterSetIterator iterator(nullptr, nullptr, m_apd, m_ipd, 2, m_pushed);
    EXPECT_EQ(iterator.GetSetCount(), 2u);
    auto sources = Sources(iterator);
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_TRUE(iterator.MoveToNextSet());
    EXPECT_EQ(iterator.GetCurrentSet(), 1u);
    EXPECT_EQ(IntegerOf(*sources[0]), 10);
    EXPECT_EQ(TextOf(*sources[1]), "abc");
    ASSERT_TRUE(iterator.MoveToNextSet());
    EXPECT_EQ(iterator.GetCurrentSet(), 3u);
    EXPECT_EQ(IntegerOf(*sources[0]), 30);
    EXPECT_EQ(TextOf(*sources[1]), "hello");
    EXPECT_FALSE(iterator.MoveToNextSet());
}

TEST_F(InputParameterSetTest, LengthsAreCheckedPerSetAndParameter) {
    struct Case {
        const char* name;
        const char* text;
        SQLLEN length;
        const char* key;  // nullptr: converted
    };
    const Case cases[] = {
        {"too long for the column", "toolong", SQL_NTS, "StrRightTruncErr"},
        {"negative length", "abc", -7, "InvalidStrOrBuffLen"},
        {"unterminated within the buffer", "12345678", SQL_NTS, "StrRightTruncErr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memcpy(m_texts[2], c.text, std::min<size_t>(std::strlen(c.text) + 1, sizeof(m_texts[2])));
        m_textLengths[2] = c.length;
        InputParameterSetIterator iterator(nullptr, nullptr, m_apd, m_ipd, 2, m_pushed);
        ASSERT_TRUE(iterator.MoveToNextSet());
        try {
            iterator.MoveToNextSet();
            ADD_FAILURE() << "converted";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8), c.key);
            EXPECT_EQ(e.GetRowNumber(), 3);
            EXPECT_EQ(e.GetColumnNumber(), 2);
        }
    }
}

TEST_F(InputParameterSetTest, DefaultAndPushedValuesAreNotConverted) {
    m_numberLengths[0] = SQL_DEFAULT_PARAM;
    m_pushed.insert({1, 2});
    InputParameterSetIterator iterator(nullptr, nullptr, m_apd, m_ipd, 2, m_pushed);
    auto sources = Sources(iterator);
    ASSERT_TRUE(iterator.MoveToNextSet());
    EXPECT_TRUE(sources[0]->IsDefault());
    EXPECT_TRUE(sources[1]->IsPushed());
    ASSERT_TRUE(iterator.MoveToNextSet());
    EXPECT_FALSE(sources[1]->IsPushed());
    EXPECT_EQ(TextOf(*sources[1]), "hello");
}

// Two sets of an INTEGER and a VARCHAR output parameter written back column-wise; the text of the
// second set does not fit its buffer.
TEST(OutputParameterSet, WritesEachSetAndReportsACutValue) {
    Testing::ScopedPlatform platform;
    ImplParamDescriptor ipd(1, nullptr, nullptr, nullptr);
    ImplicitAppDescriptor apd(2, nullptr, nullptr, nullptr, false);
    SetInt(ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER);
    SetInt(ipd, 1, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_OUTPUT);
    SetInt(ipd, 2, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR);
    SetInt(ipd, 2, SQL_DESC_LENGTH, 10);
    SetInt(ipd, 2, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_OUTPUT);
    int32_t numbers[2] = {};
    SQLLEN numberLengths[2] = {};
    char texts[2][4] = {};
    SQLLEN textLengths[2] = {};
    SetInt(apd, 0, SQL_DESC_ARRAY_SIZE, 2);
    apd.SQLSetDescRec(1, SQL_C_LONG, 0, 4, 0, 0, numbers, numberLengths, numberLengths);
    apd.SQLSetDescRec(2, SQL_C_CHAR, 0, 4, 0, 0, texts, textLengths, textLengths);
    apd.CaptureBindOffset();
    SQLUSMALLINT statuses[2] = {SQL_PARAM_UNUSED, SQL_PARAM_UNUSED};
    ipd.SetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, statuses);
    ODBCParameterSetStatus status(2, ipd);
    Testing::RecordingWarningListener listener;
    OutputParameterSetIterator iterator(listener, nullptr, apd, ipd, status, 2);
    std::vector<DSI::IParameterSource*> sources;
    iterator.GetParameters().CopyTo(sources);
    ASSERT_EQ(sources.size(), 2u);

    const char* values[2] = {"ab", "abcdef"};
    for (uint64_t set = 1; set <= 2; ++set) {
        ASSERT_TRUE(iterator.MoveToNextSet());
        Support::SqlData& number = *sources[0]->GetOutputValue();
        number.SetNull(false);
        const int32_t value = static_cast<int32_t>(set * 100);
        std::memcpy(number.GetBuffer(), &value, sizeof(value));
        Support::SqlData& text = *sources[1]->GetOutputValue();
        text.SetNull(false);
        text.SetLength(static_cast<uint32_t>(std::strlen(values[set - 1])));
        std::memcpy(text.GetBuffer(), values[set - 1], text.GetLength());
    }
    EXPECT_FALSE(iterator.MoveToNextSet());
    EXPECT_EQ(numbers[0], 100);
    EXPECT_EQ(numbers[1], 200);
    EXPECT_STREQ(texts[0], "ab");
    EXPECT_EQ(std::string(texts[1], 3), "abc");
    EXPECT_EQ(texts[1][3], 0);
    EXPECT_EQ(textLengths[1], 6);
    ASSERT_EQ(listener.posted.size(), 1u) << "a cut output value is reported, never passed as success";
    EXPECT_EQ(listener.posted[0].diagState, Support::DIAG_STR_RIGHT_TRUNCATED);
    EXPECT_EQ(listener.posted[0].column, 2);
}

}  // namespace
}  // namespace Orvex::ODBC
