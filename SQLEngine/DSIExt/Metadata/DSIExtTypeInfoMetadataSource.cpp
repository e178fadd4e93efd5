#include "SQLEngine/DSIExt/Metadata/DSIExtTypeInfoMetadataSource.h"

#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"
#include "Support/InvalidOperationException.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

namespace Orvex::SQLEngine {

namespace {

constexpr int kReportType = 1;
constexpr int kSkipType = 0;

// Generic attributes by type: size, literal quotes, create parameters, case sensitivity, searchability.
struct GenericType {
    int16_t sqlType;
    int32_t columnSize;
    const char16_t* prefix;
    const char16_t* suffix;
    const char16_t* createParams;
    bool caseSensitive;
    int16_t searchable;
};

constexpr const char16_t* kQuote = u"'";
constexpr const char16_t* kHex = u"0x";

constexpr GenericType kGenericTypes[] = {
    {1, 255, kQuote, kQuote, u"LENGTH", true, 3},
    {-8, 255, kQuote, kQuote, u"LENGTH", true, 3},
    {12, 510, kQuote, kQuote, u"max length", true, 3},
    {-9, 510, kQuote, kQuote, u"max length", true, 3},
    {-1, 65500, kQuote, kQuote, u"LENGTH", true, 3},
    {-10, 65500, kQuote, kQuote, u"LENGTH", true, 3},
    {2, 38, nullptr, nullptr, u"precision,scale", false, 2},
    {3, 38, nullptr, nullptr, u"precision,scale", false, 2},
    {4, 10, nullptr, nullptr, nullptr, false, 2},
    {5, 5, nullptr, nullptr, nullptr, false, 2},
    {6, 15, nullptr, nullptr, nullptr, false, 2},
    {8, 15, nullptr, nullptr, nullptr, false, 2},
    {7, 7, nullptr, nullptr, nullptr, false, 2},
    {-5, 19, nullptr, nullptr, nullptr, false, 2},
    {-6, 3, nullptr, nullptr, nullptr, false, 2},
    {-7, 1, nullptr, nullptr, nullptr, false, 2},
    {-11, 36, nullptr, nullptr, nullptr, false, 2},
    {9, 10, kQuote, kQuote, nullptr, false, 3},
    {91, 10, kQuote, kQuote, nullptr, false, 3},
    {10, 8, kQuote, kQuote, nullptr, false, 3},
    {92, 8, kQuote, kQuote, nullptr, false, 3},
    {11, 29, kQuote, kQuote, nullptr, false, 3},
    {93, 29, kQuote, kQuote, nullptr, false, 3},
    {101, 2, nullptr, nullptr, nullptr, false, 2},
    {102, 2, nullptr, nullptr, nullptr, false, 2},
    {103, 2, nullptr, nullptr, nullptr, false, 2},
    {104, 2, nullptr, nullptr, nullptr, false, 2},
    {105, 2, nullptr, nullptr, nullptr, false, 2},
    {106, 9, nullptr, nullptr, nullptr, false, 2},
    {107, 5, nullptr, nullptr, nullptr, false, 2},
    {108, 5, nullptr, nullptr, nullptr, false, 2},
    {111, 5, nullptr, nullptr, nullptr, false, 2},
    {109, 8, nullptr, nullptr, nullptr, false, 2},
    {110, 18, nullptr, nullptr, nullptr, false, 2},
    {112, 15, nullptr, nullptr, nullptr, false, 2},
    {113, 12, nullptr, nullptr, nullptr, false, 2},
    {-2, 512, kHex, nullptr, u"LENGTH", false, 0},
    {-3, 32767, kHex, nullptr, u"max length", false, 0},
    {-4, 2147483000, kHex, nullptr, u"LENGTH", false, 0},
};

Support::orvex_wstring TextOrNull(const char16_t* text) {
    return text == nullptr ? Support::orvex_wstring() : Support::orvex_wstring(text);
}

}  // namespace

DSIExtTypeInfoMetadataSource::DSIExtTypeInfoMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                                           bool isOdbc3)
    : DSI::DSIMetadataSource(restrictions) {
    m_types = {1,   -5,  -2,  -7,  3,   8,   6,   -11, 4,  103, 108, 109, 110, 104,
               111, 112, 105, 113, 102, 106, 101, 107, -1, -4,  2,   7,   5,   -6};
    const int16_t dateTimeTypes[2][3] = {{9, 10, 11}, {91, 92, 93}};
    for (int16_t code : dateTimeTypes[isOdbc3 ? 1 : 0]) {
        m_types.push_back(code);
    }
    for (int16_t code : {-3, 12, -8, -10, -9}) {
        m_types.push_back(code);
    }
}

DSIExtTypeInfoMetadataSource::~DSIExtTypeInfoMetadataSource() = default;

void DSIExtTypeInfoMetadataSource::AddUserDataType(int16_t code) {
    m_userTypes.push_back(code);
}

void DSIExtTypeInfoMetadataSource::InitializeTypeRow(int16_t sqlType, TypeInfoRow& out_row) {
    const GenericType* generic = nullptr;
    for (const GenericType& type : kGenericTypes) {
        if (type.sqlType == sqlType) {
            generic = &type;
        }
    }
    if (generic == nullptr) {
        ThrowSEInvalidArgument("Metadata\\DSIExtTypeInfoMetadataSource", 772);
    }
    ResetTypeRow(out_row);
    out_row.sqlType = sqlType;
    const Support::orvex_wstring constant = Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType);
    out_row.typeName = Support::orvex_wstring(constant.GetAsWString().substr(4).c_str());
    out_row.localTypeName = out_row.typeName;
    out_row.columnSize = generic->columnSize;
    out_row.literalPrefix = TextOrNull(generic->prefix);
    out_row.literalSuffix = TextOrNull(generic->suffix);
    out_row.createParams = TextOrNull(generic->createParams);
    out_row.caseSensitive = generic->caseSensitive;
    out_row.searchable = generic->searchable;
    if (sqlType == 2 || sqlType == 3) {
        out_row.maximumScale = 38;
    }
    if (sqlType >= 101 && sqlType <= 113) {
        out_row.intervalPrecision = 2;
    }
}

void DSIExtTypeInfoMetadataSource::InitializeUserDataType(int16_t /*code*/, TypeInfoRow& /*io_row*/) {
    throw Support::InvalidOperationException(
        Support::SupportError(Support::SE_INVALID_OPERATION),
        {Support::orvex_wstring(u"InitializeUserDataType"),
         Support::orvex_wstring(u"Metadata\\DSIExtTypeInfoMetadataSource"), Support::orvex_wstring(u"784")});
}

void DSIExtTypeInfoMetadataSource::CloseCursor() {
    m_typeCursor = m_types.size();
    m_userTypeCursor = m_userTypes.size();
}

bool DSIExtTypeInfoMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    DSIExtMetadataCells::CheckDirection(direction);
    while (m_typeCursor < m_types.size()) {
        if (!m_repeatType) {
            InitializeTypeRow(m_types[m_typeCursor], m_row);
        }
        const int answer = PrepareType(m_row);
        if (answer == kSkipType) {
            m_repeatType = false;
            ++m_typeCursor;
            continue;
        }
        m_repeatType = answer != kReportType;
        if (!m_repeatType) {
            ++m_typeCursor;
        }
        return true;
    }
    if (m_userTypeCursor >= m_userTypes.size()) {
        return false;
    }
    InitializeUserDataType(m_userTypes[m_userTypeCursor++], m_row);
    return true;
}

bool DSIExtTypeInfoMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                               int64_t maxSize) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    const int16_t sqlType = m_row.sqlType;
    const bool isNumeric = types.IsApproximateNumericType(sqlType) || types.IsExactNumericType(sqlType) ||
                           types.IsIntegerType(sqlType);
    const bool hasScale = types.IsExactNumericType(sqlType) || types.IsIntegerType(sqlType) ||
                          sqlType == -7 || sqlType == 10 || sqlType == 11 || sqlType == 92 || sqlType == 93;
    switch (tag) {
    case DSI::DSI_DATA_TYPE:
        return DSIExtMetadataCells::WriteInt16(sqlType, io_data);
    case DSI::DSI_TYPE_NAME:
        return DSIExtMetadataCells::WriteText(m_row.typeName, io_data, offset, maxSize);
    case DSI::DSI_COLUMN_SIZE:
        return DSIExtMetadataCells::WriteInt32(m_row.columnSize, io_data);
    case DSI::DSI_LITERAL_PREFIX:
        return DSIExtMetadataCells::WriteText(m_row.literalPrefix, io_data, offset, maxSize);
    case DSI::DSI_LITERAL_SUFFIX:
        return DSIExtMetadataCells::WriteText(m_row.literalSuffix, io_data, offset, maxSize);
    case DSI::DSI_CREATE_PARAMS:
        return DSIExtMetadataCells::WriteText(m_row.createParams, io_data, offset, maxSize);
    case DSI::DSI_NULLABLE:
        return DSIExtMetadataCells::WriteInt16(m_row.nullable, io_data);
    case DSI::DSI_CASE_SENSITIVE:
        return DSIExtMetadataCells::WriteInt16(
            types.IsAnyCharacterType(sqlType) && m_row.caseSensitive ? 1 : 0, io_data);
    case DSI::DSI_SEARCHABLE:
        return DSIExtMetadataCells::WriteInt16(m_row.searchable, io_data);
    case DSI::DSI_UNSIGNED_ATTRIBUTE:
        return isNumeric ? DSIExtMetadataCells::WriteInt16(m_row.unsignedAttribute ? 1 : 0, io_data)
                         : DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_FIXED_PREC_SCALE:
        return DSIExtMetadataCells::WriteInt16(m_row.fixedPrecScale ? 1 : 0, io_data);
    case DSI::DSI_AUTO_UNIQUE_VALUE:
        return isNumeric && m_row.autoUniqueValue != -1
                   ? DSIExtMetadataCells::WriteInt16(m_row.autoUniqueValue, io_data)
                   : DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_LOCAL_TYPE_NAME:
        return DSIExtMetadataCells::WriteText(m_row.localTypeName, io_data, offset, maxSize);
    case DSI::DSI_MINIMUM_SCALE:
        return hasScale ? DSIExtMetadataCells::WriteInt16(m_row.minimumScale, io_data)
                        : DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_MAXIMUM_SCALE:
        return hasScale ? DSIExtMetadataCells::WriteInt16(m_row.maximumScale, io_data)
                        : DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_SQL_DATA_TYPE:
        return DSIExtMetadataCells::WriteInt16(Support::SqlDataTypeUtilities::GetVerboseType(sqlType),
                                               io_data);
    case DSI::DSI_SQL_DATETIME_SUB: {
        const int16_t code = Support::SqlDataTypeUtilities::GetDatetimeIntervalCode(sqlType);
        return code == 0 ? DSIExtMetadataCells::WriteNull(io_data)
                         : DSIExtMetadataCells::WriteInt16(code, io_data);
    }
    case DSI::DSI_NUM_PREC_RADIX:
        return isNumeric ? DSIExtMetadataCells::WriteInt16(10, io_data)
                         : DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_INTERVAL_PRECISION:
        return types.IsIntervalType(sqlType)
                   ? DSIExtMetadataCells::WriteInt16(m_row.intervalPrecision, io_data)
                   : DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_USER_DATA_TYPE:
        return DSIExtMetadataCells::WriteInt16(m_row.userDataType, io_data);
    default:
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
}

}  // namespace Orvex::SQLEngine
