#include "TestServer/BenchTable.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstring>
#include <new>
#include <stdexcept>

#include <sqlite3.h>

#include "TestServer/CivilCalendar.h"

namespace Orvex::TestServer {

namespace {

constexpr int64_t kEpoch2020 = 1577836800;  // 2020-01-01 00:00:00 UTC in Unix seconds

constexpr char kBenchTablePairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Text building into a fixed buffer: every value of the table has a known maximum length. The
// buffer is left uninitialised (it is rebuilt for every value) and ends in a NUL, which lets SQLite
// take the text as terminated instead of growing its copy again when the row is read.
class TextBuffer {
public:
    void Append(const char* text, size_t length) {
        std::memcpy(m_data.data() + m_length, text, length);
        m_length += length;
    }
    void Append(char c) { m_data[m_length++] = c; }
    void AppendDigits(int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            m_data[m_length + i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        m_length += width;
    }
    // Two digits, 00 to 99.
    void AppendPair(int64_t value) {
        std::memcpy(m_data.data() + m_length, kBenchTablePairs + 2 * value, 2);
        m_length += 2;
    }
    void AppendNumber(int64_t value) {
        auto result = std::to_chars(m_data.data() + m_length, m_data.data() + m_data.size(), value);
        m_length = static_cast<size_t>(result.ptr - m_data.data());
    }
    const char* Terminated() {
        m_data[m_length] = '\0';
        return m_data.data();
    }
    const char* Data() const { return m_data.data(); }
    size_t Length() const { return m_length; }

private:
    std::array<char, 64> m_data;
    size_t m_length = 0;
};

// The first word of the MD5 digest of a message short enough for one block (under 56 bytes), whose
// low byte is the digest's first. The table hashes only a row number's decimal text: OpenSSL's digest
// calls, which set up, allocate and wipe a context each time, cost more than the hashing itself on
// inputs this short. The checks compare it with OpenSSL's digest.
constexpr uint32_t kMd5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kMd5Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// One of the 64 steps; the rounds differ in the mixing function and in the order words are taken.
template <int Round>
void Md5Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t word, int step) {
    uint32_t mixed = 0;
    if constexpr (Round == 0) {
        mixed = (b & c) | (~b & d);
    } else if constexpr (Round == 1) {
        mixed = (d & b) | (~d & c);
    } else if constexpr (Round == 2) {
        mixed = b ^ c ^ d;
    } else {
        mixed = c ^ (b | ~d);
    }
    const uint32_t sum = a + mixed + kMd5Sines[step] + word;
    const int shift = kMd5Shifts[Round][step % 4];
    a = b + ((sum << shift) | (sum >> (32 - shift)));
}

template <int Round>
void Md5Round(uint32_t (&state)[4], const uint32_t (&words)[16]) {
    for (int i = 0; i < 16; ++i) {
        const int step = Round * 16 + i;
        const int word = Round == 0   ? i
                         : Round == 1 ? (5 * i + 1) % 16
                         : Round == 2 ? (3 * i + 5) % 16
                                      : 7 * i % 16;
        // The state turns by one word each step: a takes the new value, the others shift along.
        Md5Step<Round>(state[(4 - i % 4) % 4], state[(5 - i % 4) % 4], state[(6 - i % 4) % 4],
                       state[(7 - i % 4) % 4], words[word], step);
    }
}

uint32_t Md5FirstWord(const char* message, size_t length) {
    assert(length < 56);
    uint32_t words[16] = {};
    for (size_t i = 0; i < length; ++i) {
        words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(message[i])) << (8 * (i % 4));
    }
    words[length / 4] |= 0x80u << (8 * (length % 4));
    words[14] = static_cast<uint32_t>(length * 8);
    constexpr uint32_t kInitialA = 0x67452301;
    uint32_t state[4] = {kInitialA, 0xefcdab89, 0x98badcfe, 0x10325476};
    Md5Round<0>(state, words);
    Md5Round<1>(state, words);
    Md5Round<2>(state, words);
    Md5Round<3>(state, words);
    return state[0] + kInitialA;
}

void FormatS(int64_t g, TextBuffer& out) {
    TextBuffer decimal;
    decimal.AppendNumber(g);
    const uint32_t digest = Md5FirstWord(decimal.Data(), decimal.Length());
    static constexpr char kHex[] = "0123456789abcdef";
    out.Append("row-", 4);
    out.AppendPair(g / 1000000 % 100);
    out.AppendPair(g / 10000 % 100);
    out.AppendPair(g / 100 % 100);
    out.AppendPair(g % 100);
    out.Append('-');
    // Seven hex digits: the first three and a half bytes of the digest, high nibble first.
    for (int i = 0; i < 7; ++i) {
        const uint32_t byte = (digest >> (8 * (i / 2))) & 0xFF;
        out.Append(kHex[i % 2 == 0 ? byte >> 4 : byte & 0x0F]);
    }
}

// The text of a timestamp up to its minutes ("2020-01-01 00:"), kept while consecutive rows fall in
// the same hour: a scan then renders the date only once an hour of data, about every 2,900 rows.
struct HourText {
    int64_t hour = -1;
    char text[14];
};

void FormatTs(int64_t g, HourText& cache, TextBuffer& out) {
    const int64_t micros = g * 1234567;
    const int64_t seconds = kEpoch2020 + micros / 1000000;
    int64_t fraction = micros % 1000000;
    if (seconds / 3600 != cache.hour) {
        cache.hour = seconds / 3600;
        int64_t year = 0;
        int64_t month = 0;
        int64_t day = 0;
        CivilCalendar::CivilFromDays(seconds / 86400, year, month, day);
        TextBuffer prefix;
        prefix.AppendPair(year / 100);
        prefix.AppendPair(year % 100);
        prefix.Append('-');
        prefix.AppendPair(month);
        prefix.Append('-');
        prefix.AppendPair(day);
        prefix.Append(' ');
        prefix.AppendPair(seconds % 86400 / 3600);
        prefix.Append(':');
        std::memcpy(cache.text, prefix.Data(), sizeof cache.text);
    }
    out.Append(cache.text, sizeof cache.text);
    out.AppendPair(seconds / 60 % 60);
    out.Append(':');
    out.AppendPair(seconds % 60);
    out.Append('.');
    // Hive's timestamp text drops trailing zeros of the fraction but keeps one digit.
    int digits = 6;
    while (digits > 1 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    out.AppendDigits(fraction, digits);
}

void FormatDec(int64_t g, TextBuffer& out) {
    const int64_t scaled = g * 12345678;
    out.AppendNumber(scaled / 10000);
    out.Append('.');
    out.AppendPair(scaled % 10000 / 100);
    out.AppendPair(scaled % 100);
}

struct BenchCursor {
    sqlite3_vtab_cursor base;
    int64_t g;
    HourText hour;
};

enum Column { kId, kBig, kD, kS, kTs, kDec };

int Connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** table, char**) {
    const int rc = sqlite3_declare_vtab(
        db, "CREATE TABLE x(id INT, big BIGINT, d DOUBLE, s VARCHAR(32), ts TIMESTAMP, dec DECIMAL(18,4))");
    if (rc != SQLITE_OK) {
        return rc;
    }
    *table = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (*table == nullptr) {
        return SQLITE_NOMEM;
    }
    std::memset(*table, 0, sizeof(sqlite3_vtab));
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* table) {
    sqlite3_free(table);
    return SQLITE_OK;
}

int BestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    info->estimatedCost = static_cast<double>(BenchTable::kRowCount);
    info->estimatedRows = BenchTable::kRowCount;
    return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** result) {
    void* memory = sqlite3_malloc(sizeof(BenchCursor));
    if (memory == nullptr) {
        return SQLITE_NOMEM;
    }
    auto* cursor = new (memory) BenchCursor();
    *result = &cursor->base;
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* base) {
    auto* cursor = reinterpret_cast<BenchCursor*>(base);
    sqlite3_free(cursor);
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* base, int, const char*, int, sqlite3_value**) {
    reinterpret_cast<BenchCursor*>(base)->g = 1;
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* base) {
    ++reinterpret_cast<BenchCursor*>(base)->g;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* base) {
    return reinterpret_cast<BenchCursor*>(base)->g > BenchTable::kRowCount;
}

int ColumnValue(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
    auto* cursor = reinterpret_cast<BenchCursor*>(base);
    const int64_t g = cursor->g;
    TextBuffer text;
    switch (column) {
    case kId:
        sqlite3_result_int64(context, g);
        return SQLITE_OK;
    case kBig:
        sqlite3_result_int64(context, BenchTable::Big(g));
        return SQLITE_OK;
    case kD:
        sqlite3_result_double(context, BenchTable::D(g));
        return SQLITE_OK;
    case kS:
        FormatS(g, text);
        break;
    case kTs:
        FormatTs(g, cursor->hour, text);
        break;
    case kDec:
        FormatDec(g, text);
        break;
    default:
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    sqlite3_result_text(context, text.Terminated(), -1, SQLITE_TRANSIENT);
    return SQLITE_OK;
}

int RowId(sqlite3_vtab_cursor* base, sqlite3_int64* rowId) {
    *rowId = reinterpret_cast<BenchCursor*>(base)->g;
    return SQLITE_OK;
}

sqlite3_module MakeModule() {
    sqlite3_module module{};
    module.xCreate = Connect;
    module.xConnect = Connect;
    module.xBestIndex = BestIndex;
    module.xDisconnect = Disconnect;
    module.xDestroy = Disconnect;
    module.xOpen = Open;
    module.xClose = Close;
    module.xFilter = Filter;
    module.xNext = Next;
    module.xEof = Eof;
    module.xColumn = ColumnValue;
    module.xRowid = RowId;
    return module;
}

const sqlite3_module kModule = MakeModule();

std::string ToString(const TextBuffer& text) {
    return std::string(text.Data(), text.Length());
}

}  // namespace

void BenchTable::RegisterModule(sqlite3* db) {
    if (sqlite3_create_module(db, "orvex_bench", &kModule, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("cannot register the bench table: ") + sqlite3_errmsg(db));
    }
}

void BenchTable::Create(sqlite3* db) {
    if (sqlite3_exec(db, "CREATE VIRTUAL TABLE main.bench USING orvex_bench", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error(std::string("cannot create the bench table: ") + sqlite3_errmsg(db));
    }
}

std::string BenchTable::S(int64_t g) {
    TextBuffer text;
    FormatS(g, text);
    return ToString(text);
}

std::string BenchTable::Ts(int64_t g) {
    TextBuffer text;
    HourText hour;
    FormatTs(g, hour, text);
    return ToString(text);
}

std::string BenchTable::Dec(int64_t g) {
    TextBuffer text;
    FormatDec(g, text);
    return ToString(text);
}

}  // namespace Orvex::TestServer
