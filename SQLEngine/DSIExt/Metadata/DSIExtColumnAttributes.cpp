#include "SQLEngine/DSIExt/Metadata/DSIExtColumnAttributes.h"

#include <limits>

#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

// The catalog columns of sizes are 32-bit; a larger size reads as the largest one.
int32_t ClampToInt32(uint64_t value) {
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value > kMax ? kMax : value);
}

// Catalog answers count two bytes per wide code unit whatever the column stores.
constexpr uint64_t kCatalogWideUnitBytes = 2;

// BUFFER_LENGTH of the types an application fetches in a fixed C form: the bytes of that form, not of
// the value's text (a BIGINT takes 8, not its 20 characters).
struct TransferLength {
    int16_t sqlType;
    int32_t bytes;
};
constexpr TransferLength kTransferLengths[] = {
    {-11, 16},  // GUID
    {-7, 1},    // BIT
    {-6, 1},    // TINYINT
    {-5, 8},    // BIGINT
    {4, 4},     // INTEGER
    {5, 2},     // SMALLINT
    {6, 8},     // FLOAT
    {7, 4},     // REAL
    {8, 8},     // DOUBLE
    {9, 6},     // DATE
    {10, 6},    // TIME
    {11, 16},   // TIMESTAMP
    {91, 6},    // TYPE_DATE
    {92, 6},    // TYPE_TIME
    {93, 16},   // TYPE_TIMESTAMP
};
static_assert(sizeof(kTransferLengths) / sizeof(kTransferLengths[0]) == 15);
// Every interval travels as the same structure.
constexpr int32_t kIntervalTransferLength = 34;

const TransferLength* FindTransferLength(int16_t sqlType) {
    for (const TransferLength& entry : kTransferLengths) {
        if (entry.sqlType == sqlType) {
            return &entry;
        }
    }
    return nullptr;
}

// Only intervals with a seconds field have digits after a decimal point.
bool IsIntervalWithSeconds(int16_t sqlType) {
    constexpr int16_t kSecond = 106;
    constexpr int16_t kDayToSecond = 110;
    constexpr int16_t kHourToSecond = 112;
    constexpr int16_t kMinuteToSecond = 113;
    return sqlType == kSecond || sqlType == kDayToSecond || sqlType == kHourToSecond ||
           sqlType == kMinuteToSecond;
}

}  // namespace

DSIExtColumnAttributes::DSIExtColumnAttributes(const Support::SqlTypeMetadata& type, uint32_t columnSize,
                                               int32_t nullable, const Support::orvex_wstring& typeName)
    : m_type(type), m_columnSize(columnSize), m_nullable(nullable), m_typeName(typeName) {}

bool DSIExtColumnAttributes::IsAttributeTag(int32_t tag) {
    switch (tag) {
    case DSI::DSI_DATA_TYPE:
    case DSI::DSI_TYPE_NAME:
    case DSI::DSI_COLUMN_SIZE:
    case DSI::DSI_BUFFER_LENGTH:
    case DSI::DSI_DECIMAL_DIGITS:
    case DSI::DSI_NUM_PREC_RADIX:
    case DSI::DSI_NULLABLE:
    case DSI::DSI_SQL_DATA_TYPE:
    case DSI::DSI_SQL_DATETIME_SUB:
    case DSI::DSI_CHAR_OCTET_LENGTH:
    case DSI::DSI_IS_NULLABLE:
    case DSI::DSI_USER_DATA_TYPE:
        return true;
    default:
        return false;
    }
}

int16_t DSIExtColumnAttributes::GetNullability() const {
    return (m_nullable == 0 || m_nullable == 1) ? static_cast<int16_t>(m_nullable) : 2;
}

bool DSIExtColumnAttributes::Write(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                   int64_t maxSize) const {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    const int16_t sqlType = m_type.GetSqlType();
    const bool isWide = types.IsWideCharacterType(sqlType);
    const bool isCharOrBinary = types.IsCharacterType(sqlType) || types.IsBinaryType(sqlType);
    switch (tag) {
    case DSI::DSI_DATA_TYPE:
        return DSIExtMetadataCells::WriteInt16(sqlType, io_data);
    case DSI::DSI_TYPE_NAME:
        return DSIExtMetadataCells::WriteText(m_typeName, io_data, offset, maxSize);
    case DSI::DSI_COLUMN_SIZE:
        return DSIExtMetadataCells::WriteInt32(ClampToInt32(m_columnSize), io_data);
    case DSI::DSI_BUFFER_LENGTH:
        if (isWide) {
            const auto unitBytes =
                static_cast<uint64_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(m_type.GetEncoding()));
            return DSIExtMetadataCells::WriteInt32(ClampToInt32(m_columnSize * unitBytes), io_data);
        }
        if (isCharOrBinary) {
            return DSIExtMetadataCells::WriteInt32(ClampToInt32(m_columnSize), io_data);
        }
        if (types.IsIntervalType(sqlType)) {
            return DSIExtMetadataCells::WriteInt32(kIntervalTransferLength, io_data);
        }
        if (const TransferLength* fixed = FindTransferLength(sqlType)) {
            return DSIExtMetadataCells::WriteInt32(fixed->bytes, io_data);
        }
        return DSIExtMetadataCells::WriteInt32(ClampToInt32(m_type.GetOctetLength()), io_data);
    case DSI::DSI_DECIMAL_DIGITS:
        if (types.IsTimeOrTimestampType(sqlType) || IsIntervalWithSeconds(sqlType)) {
            return DSIExtMetadataCells::WriteInt16(m_type.GetPrecision(), io_data);
        }
        if (types.IsExactNumericType(sqlType)) {
            return DSIExtMetadataCells::WriteInt16(m_type.GetScale(), io_data);
        }
        if (types.IsIntegerType(sqlType)) {
            return DSIExtMetadataCells::WriteInt16(0, io_data);
        }
        return DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_NUM_PREC_RADIX:
        if (types.IsApproximateNumericType(sqlType) || types.IsExactNumericType(sqlType) ||
            types.IsIntegerType(sqlType)) {
            return DSIExtMetadataCells::WriteInt16(10, io_data);
        }
        return DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_NULLABLE:
        return DSIExtMetadataCells::WriteInt16(GetNullability(), io_data);
    case DSI::DSI_SQL_DATA_TYPE:
        return DSIExtMetadataCells::WriteInt16(m_type.GetVerboseType(), io_data);
    case DSI::DSI_SQL_DATETIME_SUB:
        if (m_type.GetDatetimeIntervalCode() == 0) {
            return DSIExtMetadataCells::WriteNull(io_data);
        }
        return DSIExtMetadataCells::WriteInt16(m_type.GetDatetimeIntervalCode(), io_data);
    case DSI::DSI_CHAR_OCTET_LENGTH:
        if (isWide) {
            return DSIExtMetadataCells::WriteInt32(ClampToInt32(m_columnSize * kCatalogWideUnitBytes),
                                                   io_data);
        }
        if (isCharOrBinary) {
            return DSIExtMetadataCells::WriteInt32(ClampToInt32(m_columnSize), io_data);
        }
        return DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_IS_NULLABLE: {
        const int16_t nullability = GetNullability();
        const Support::orvex_wstring text(nullability == 1 ? u"YES" : nullability == 0 ? u"NO" : u"");
        return DSIExtMetadataCells::WriteText(text, io_data, offset, maxSize);
    }
    case DSI::DSI_USER_DATA_TYPE:
        return DSIExtMetadataCells::WriteInt16(m_type.GetTypeVariant(), io_data);
    default:
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
}

}  // namespace Orvex::SQLEngine
