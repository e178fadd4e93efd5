// Drives the four descriptor kinds with arbitrary field stores, reads, record calls and copies: the
// descriptor checks every identifier, value and length before it uses them, so nothing here may crash
// or touch memory outside the buffers it is given.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <sqlext.h>

#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "Support/Platform.h"

namespace {

using Orvex::ODBC::Descriptor;

// Reads the input a few bytes at a time; past its end every value is zero.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_position >= m_size; }
    template <class T>
    T Take() {
        T value{};
        const size_t count = std::min(sizeof(T), m_size - std::min(m_size, m_position));
        std::memcpy(&value, m_data + m_position, count);
        m_position += sizeof(T);
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// Pointer fields only ever receive null or the address of this area, so the values stored through
// them stay inside memory the target owns, as an application's buffers would.
alignas(16) uint8_t g_area[4096];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Orvex::Support::Platform* platform = [] {
        auto* made = new Orvex::Support::Platform(false);
        Orvex::Support::s_platform = made;
        return made;
    }();
    (void)platform;
    Orvex::ODBC::ImplicitAppDescriptor ard(1, nullptr, nullptr, nullptr, true);
    Orvex::ODBC::ImplicitAppDescriptor apd(2, nullptr, nullptr, nullptr, false);
    Orvex::ODBC::ImplRowDescriptor ird(3, nullptr, nullptr, nullptr);
    Orvex::ODBC::ImplParamDescriptor ipd(4, nullptr, nullptr, nullptr);
    ird.SetResultColumns(nullptr);
    Descriptor* descriptors[] = {&ard, &apd, &ird, &ipd};
    Input input(data, size);
    for (int step = 0; step < 64 && !input.Empty(); ++step) {
        const uint8_t operation = input.Take<uint8_t>();
        Descriptor& target = *descriptors[operation % 4];
        const auto record = static_cast<SQLSMALLINT>(input.Take<uint8_t>() % 12) - 1;
        const auto field = input.Take<SQLSMALLINT>();
        const auto value = input.Take<int64_t>();
        const auto length = static_cast<SQLINTEGER>(input.Take<int16_t>());
        SQLPOINTER pointer = (value & 1) != 0 ? static_cast<SQLPOINTER>(g_area) : nullptr;
        switch ((operation / 4) % 5) {
        case 0: {
            const bool isPointer = field == SQL_DESC_DATA_PTR || field == SQL_DESC_INDICATOR_PTR ||
                                   field == SQL_DESC_OCTET_LENGTH_PTR || field == SQL_DESC_ARRAY_STATUS_PTR ||
                                   field == SQL_DESC_BIND_OFFSET_PTR ||
                                   field == SQL_DESC_ROWS_PROCESSED_PTR || field == SQL_DESC_NAME;
            // A name is read from the area with a length the area can hold.
            const SQLINTEGER nameLength = length < 0 ? SQL_NTS : length % 256;
            target.SQLSetDescFieldW(record, field, isPointer ? pointer : reinterpret_cast<SQLPOINTER>(value),
                                    field == SQL_DESC_NAME ? nameLength : length);
            break;
        }
        case 1: {
            alignas(8) uint8_t buffer[64] = {};
            SQLINTEGER reported = 0;
            target.SQLGetDescFieldW(record, field, buffer, length % 65, &reported);
            break;
        }
        case 2: {
            SQLWCHAR name[8] = {};
            SQLSMALLINT nameLength = 0, type = 0, subtype = 0, precision = 0, scale = 0, nullable = 0;
            SQLLEN octets = 0;
            target.SQLGetDescRecW(record, name, static_cast<SQLSMALLINT>(length % 9), &nameLength, &type,
                                  &subtype, &octets, &precision, &scale, &nullable);
            break;
        }
        case 3:
            target.SQLSetDescRec(record, field, static_cast<SQLSMALLINT>(value >> 8), value >> 16,
                                 static_cast<SQLSMALLINT>(value >> 24), static_cast<SQLSMALLINT>(value >> 40),
                                 pointer, nullptr, nullptr);
            break;
        default:
            target.SQLCopyDesc(descriptors[(operation / 20) % 4]);
            break;
        }
    }
    return 0;
}
