#include "TestServer/RetypedResultSet.h"

#include <charconv>
#include <cstddef>

namespace Orvex::TestServer {

namespace {

using Id = hs2::TTypeId;

// Past this many places a number's exponent only says that it overflows or rounds to zero.
constexpr int kMaxExponent = 400;

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds one to the last digit of the digits, carrying; a carry out of the first adds a digit.
void Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The number written in `text` (digits with an optional sign, point and exponent) at `scale` places,
// rounded half up as Spark rounds; none when it is no number or needs more than `precision` digits.
std::optional<std::string> DecimalAtScale(std::string_view text, int precision, int scale) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    i += i < text.size() && (text[i] == '-' || text[i] == '+') ? 1 : 0;
    std::string digits;
    int wholeDigits = 0;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i, ++wholeDigits) {
        digits += text[i];
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDecimalDigit(text[i]); ++i) {
            digits += text[i];
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        int exponent = 0;
        const char* first = text.data() + i + 1 + (i + 1 < text.size() && text[i + 1] == '+' ? 1 : 0);
        const std::from_chars_result read = std::from_chars(first, text.data() + text.size(), exponent);
        if (read.ptr != text.data() + text.size() || read.ec != std::errc() || exponent > kMaxExponent ||
            exponent < -kMaxExponent) {
            return std::nullopt;
        }
        wholeDigits += exponent;
        i = text.size();
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // The digits as whole and fraction parts, the fraction cut at the scale and rounded.
    if (wholeDigits < 0) {
        digits.insert(0, static_cast<size_t>(-wholeDigits), '0');
        wholeDigits = 0;
    }
    if (static_cast<size_t>(wholeDigits) > digits.size()) {
        digits.append(static_cast<size_t>(wholeDigits) - digits.size(), '0');
    }
    const size_t kept = static_cast<size_t>(wholeDigits + scale);
    const bool roundUp = digits.size() > kept && digits[kept] >= '5';
    digits.resize(kept, '0');
    if (roundUp) {
        Increment(digits);
    }
    const size_t whole = digits.size() - static_cast<size_t>(scale);
    const size_t significant = std::min(digits.find_first_not_of('0'), whole);
    if (whole - significant > static_cast<size_t>(precision - scale)) {
        return std::nullopt;
    }
    std::string out = negative && digits.find_first_not_of('0') != std::string::npos ? "-" : "";
    out += significant == whole ? "0" : digits.substr(significant, whole - significant);
    if (scale > 0) {
        out += '.';
        out += digits.substr(whole);
    }
    return out;
}

// The width a whole-number type wraps at, 0 for any other type.
int WrapBits(Id::type id) {
    switch (id) {
    case Id::TINYINT_TYPE:
        return 8;
    case Id::SMALLINT_TYPE:
        return 16;
    case Id::INT_TYPE:
        return 32;
    default:
        return 0;
    }
}

}  // namespace

RetypedResultSet::RetypedResultSet(std::unique_ptr<ResultSet> rows, std::vector<HiveType> types)
    : m_rows(std::move(rows)), m_texts(types.size()), m_made(types.size(), 0) {
    for (size_t c = 0; c < types.size(); ++c) {
        m_columns.push_back(ResultColumn{m_rows->Columns()[c].name, types[c]});
    }
}

void RetypedResultSet::Forget() {
    std::fill(m_made.begin(), m_made.end(), 0);
}

void RetypedResultSet::Advance() {
    Forget();
    m_rows->Advance();
}

void RetypedResultSet::Rewind() {
    Forget();
    m_rows->Rewind();
}

const std::optional<std::string>& RetypedResultSet::Decimal(size_t column) const {
    if (m_made[column] == 0) {
        const HiveType& type = m_columns[column].type;
        m_texts[column] = m_rows->IsNull(column)
                              ? std::nullopt
                              : DecimalAtScale(m_rows->GetText(column), type.Precision(), type.Scale());
        m_made[column] = 1;
    }
    return m_texts[column];
}

bool RetypedResultSet::IsNull(size_t column) const {
    if (m_columns[column].type.Id() == Id::DECIMAL_TYPE) {
        return !Decimal(column).has_value();
    }
    return m_rows->IsNull(column);
}

int64_t RetypedResultSet::GetInt(size_t column) const {
    const int64_t value = m_rows->GetInt(column);
    const int bits = WrapBits(m_columns[column].type.Id());
    if (bits == 0) {
        return value;
    }
    // Spark's whole-number arithmetic overflows as Java's does, into the type's own width.
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    const uint64_t low = static_cast<uint64_t>(value) & mask;
    const uint64_t sign = uint64_t{1} << (bits - 1);
    return static_cast<int64_t>(low ^ sign) - static_cast<int64_t>(sign);
}

std::string_view RetypedResultSet::GetText(size_t column) const {
    const Id::type id = m_columns[column].type.Id();
    if (id == Id::DECIMAL_TYPE) {
        const std::optional<std::string>& text = Decimal(column);
        return text ? std::string_view(*text) : std::string_view();
    }
    if (WrapBits(id) == 0 || m_rows->IsStoredAsText(column)) {
        return m_rows->GetText(column);
    }
    if (m_made[column] == 0) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, GetInt(column)).ptr;
        m_texts[column] = std::string(buffer, end);
        m_made[column] = 1;
    }
    return *m_texts[column];
}

}  // namespace Orvex::TestServer
