#include "TestDataStore/TestQueryExecutor.h"

#include <charconv>
#include <string>
#include <vector>

#include "DSI/OperationCanceledException.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "TestDataStore/TestResult.h"
#include "TestDataStore/TestTables.h"

namespace Orvex::TestDataStore {

namespace {

bool IsWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The words of the text, upper-cased; quotes and punctuation separate words and are dropped.
std::vector<std::u16string> Words(std::u16string in_text) {
    std::vector<std::u16string> words;
    std::u16string current;
    for (char16_t c : in_text) {
        if (IsWordChar(c)) {
            current += Support::ToUpperAscii(c);
        } else if (!current.empty()) {
            words.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) {
        words.push_back(current);
    }
    return words;
}

[[noreturn]] void Refuse(const char* in_sqlState, const std::u16string& in_text) {
    throw Support::ErrorException(Support::ErrorException::PreformattedMessage{},
                                  Support::SQLState(in_sqlState), 0, Support::orvex_wstring(in_text.c_str()));
}

}  // namespace

TestQueryExecutor::TestQueryExecutor(const Support::orvex_wstring& in_sql) {
    const std::vector<std::u16string> words = Words(in_sql.GetAsWString());
    size_t from = 0;
    while (from < words.size() && words[from] != u"FROM") {
        ++from;
    }
    if (words.empty() || words[0] != u"SELECT" || from + 1 >= words.size()) {
        Refuse("42000", u"The test data store understands only SELECT ... FROM <table> [LIMIT n].");
    }
    m_table = TestTables::GetInstance().Find(Support::orvex_wstring(words[from + 1].c_str()));
    if (m_table == nullptr) {
        Refuse("42S02", u"Table not found: " + words[from + 1]);
    }
    for (size_t i = from + 2; i + 1 < words.size(); ++i) {
        if (words[i] == u"LIMIT") {
            const std::string digits(words[i + 1].begin(), words[i + 1].end());
            int64_t limit = 0;
            const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), limit);
            if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size()) {
                Refuse("42000", u"LIMIT takes a whole number.");
            }
            m_rowLimit = limit;
        }
    }
    // Present from the prepare on, so that a prepared statement already describes its columns.
    m_results.AddResult(Support::AutoPtr<DSI::IResult>(new TestResult(*m_table, m_rowLimit)));
}

void TestQueryExecutor::Execute(Support::IWarningListener*, DSI::IParameterSetIterator*,
                                DSI::IParameterSetIterator*, DSI::IParameterSetStatus*) {
    if (m_canceled.exchange(false)) {
        throw DSI::OperationCanceledException(2, Support::orvex_wstring(u"OperationCanceled"));
    }
    // The same result, its cursor before the first row again: its columns stay described.
    m_results.Reset();
    m_results.GetCurrentResult()->CloseCursor();
}

}  // namespace Orvex::TestDataStore
