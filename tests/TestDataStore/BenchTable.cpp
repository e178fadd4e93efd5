#include "TestDataStore/BenchTable.h"

#include <openssl/evp.h>

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "DSI/DSIDataUtilities.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::TestDataStore {

namespace {

constexpr int16_t kInteger = 4;
constexpr int16_t kBigInt = -5;
constexpr int16_t kDouble = 8;
constexpr int16_t kVarChar = 12;
constexpr int16_t kTimestamp = 93;
constexpr int16_t kDecimal = 3;

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

Support::TDWTimestamp MakeTimestamp(int64_t g) {
    static const int64_t kStartDays = DaysFromCivil(2020, 1, 1);
    const int64_t micros = g * 1234567;
    const int64_t seconds = micros / 1000000;
    const int64_t days = kStartDays + seconds / 86400;
    const int64_t secondOfDay = seconds % 86400;
    int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    return Support::TDWTimestamp(
        static_cast<int16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day),
        static_cast<uint16_t>(secondOfDay / 3600), static_cast<uint16_t>(secondOfDay / 60 % 60),
        static_cast<uint16_t>(secondOfDay % 60), static_cast<uint32_t>(micros % 1000000 * 1000));
}

template <class T>
void Store(Support::SqlData* io_data, const T& value) {
    std::memcpy(io_data->GetBuffer(), &value, sizeof value);
}

}  // namespace

BenchTable::BenchTable()
    : m_columns{{kInteger, u"id", 0, 0, false},   {kBigInt, u"big", 0, 0, false},
                {kDouble, u"d", 0, 0, false},     {kVarChar, u"s", 32, 0, false},
                {kTimestamp, u"ts", 0, 6, false}, {kDecimal, u"dec", 18, 4, false}} {}

void BenchTable::FormatS(int64_t in_g, char (&out_text)[20]) {
    char decimal[24];
    const auto written = std::to_chars(decimal, decimal + sizeof decimal, in_g);
    // The one-shot digest call looks the algorithm up and allocates a context on every row, which cost
    // more than the whole ODBC layer and blurred fetch figures: each thread keeps one of each.
    struct Md5 {
        Md5() : algorithm(EVP_MD_fetch(nullptr, "MD5", nullptr)), context(EVP_MD_CTX_new()) {}
        ~Md5() {
            EVP_MD_CTX_free(context);
            EVP_MD_free(algorithm);
        }
        EVP_MD* algorithm;
        EVP_MD_CTX* context;
    };
    thread_local const Md5 s_md5;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (s_md5.algorithm == nullptr || s_md5.context == nullptr ||
        EVP_DigestInit_ex2(s_md5.context, s_md5.algorithm, nullptr) != 1 ||
        EVP_DigestUpdate(s_md5.context, decimal, static_cast<size_t>(written.ptr - decimal)) != 1 ||
        EVP_DigestFinal_ex(s_md5.context, digest, &digestLength) != 1) {
        throw std::runtime_error("MD5 failed");
    }
    std::memcpy(out_text, "row-00000000-", 13);
    int64_t rest = in_g;
    for (int i = 11; i >= 4; --i) {
        out_text[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 7; ++i) {
        const unsigned char byte = digest[i / 2];
        out_text[13 + i] = kHex[i % 2 == 0 ? byte >> 4 : byte & 0x0F];
    }
}

bool BenchTable::ReadCell(int64_t in_row, uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                          int64_t in_maxSize) {
    const int64_t g = in_row + 1;
    io_data->SetNull(false);
    switch (in_column) {
    case 0:
        Store(io_data, static_cast<int32_t>(g));
        return false;
    case 1:
        Store(io_data, g * 2654435761LL);
        return false;
    case 2:
        Store(io_data, static_cast<double>(g) / 7.0);
        return false;
    case 3: {
        char text[20];
        FormatS(g, text);
        return DSI::CopyCharStringToSqlData(text, 20, io_data, in_offset, in_maxSize);
    }
    case 4:
        *static_cast<Support::TDWTimestamp*>(io_data->GetBuffer()) = MakeTimestamp(g);
        return false;
    case 5: {
        // g x 1234.5678 in units of 1/10000 is exact in 64 bits for every g of the table.
        const int64_t units = g * 12345678;
        char text[32];
        char* end = std::to_chars(text, text + sizeof text, units / 10000).ptr;
        *end++ = '.';
        const int64_t fraction = units % 10000;
        for (int64_t divisor = 1000; divisor > 0; divisor /= 10) {
            *end++ = static_cast<char>('0' + fraction / divisor % 10);
        }
        *static_cast<Support::TDWExactNumericType*>(io_data->GetBuffer()) =
            Support::TDWExactNumericType(text, static_cast<size_t>(end - text), true);
        return false;
    }
    default:
        throw std::out_of_range("bench has six columns");
    }
}

}  // namespace Orvex::TestDataStore
