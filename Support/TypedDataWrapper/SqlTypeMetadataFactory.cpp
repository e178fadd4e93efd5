// SqlTypeMetadataFactory: the per-type defaults of SQL descriptions and the installed factory.
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/InstalledInstance.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

namespace Orvex::Support {
namespace {

enum SqlTypeMetadataFactoryCategoryFlag : uint16_t {
    kSqlTypeMetadataFactoryApproximate = 1 << 0,
    kSqlTypeMetadataFactoryBinary = 1 << 1,
    kSqlTypeMetadataFactoryCharacter = 1 << 2,
    kSqlTypeMetadataFactoryDatetime = 1 << 3,
    kSqlTypeMetadataFactoryExact = 1 << 4,
    kInteger = 1 << 5,
    kSqlTypeMetadataFactoryInterval = 1 << 6,
    kLong = 1 << 7,
    kSqlTypeMetadataFactorySeconds = 1 << 8,
    kSqlTypeMetadataFactoryWide = 1 << 9,
};

// A size the fill leaves as the description holds it: those types compute their sizes from length
// and precision, or take them from the declaration.
constexpr int64_t kKeep = -1;

struct FillRow {
    int16_t code;
    TDWType type;
    const char* typeName;
    const char* localTypeName;
    const char* createParams;
    const char* literalPrefix;
    const char* literalSuffix;
    int64_t columnSize;
    int64_t displaySize;
    int64_t octetLength;
    int16_t precision;
    uint64_t length;
    int32_t radix;
    uint16_t flags;
};

// Sorted by code. The integer rows hold their signed variant; SetIntegerSignedness settles the
// variant. Code 0 is the description of a value whose type is not known yet.
constexpr FillRow kFillRows[] = {
    {SQL_GUID, TDW_SQL_GUID, "SQL_GUID", "GUID", "", "", "", 36, 36, 16, 16, 36, 0, 0},
    {SQL_WLONGVARCHAR, TDW_SQL_WLONGVARCHAR, "SQL_WLONGVARCHAR", "WLONGVARCHAR", "length", "'", "'", kKeep,
     kKeep, kKeep, 0, 0, 0, kSqlTypeMetadataFactoryWide | kLong},
    {SQL_WVARCHAR, TDW_SQL_WVARCHAR, "SQL_WVARCHAR", "WVARCHAR", "length", "'", "'", kKeep, kKeep, kKeep, 0,
     0, 0, kSqlTypeMetadataFactoryWide},
    {SQL_WCHAR, TDW_SQL_WCHAR, "SQL_WCHAR", "WCHAR", "max length", "'", "'", kKeep, kKeep, kKeep, 0, 0, 0,
     kSqlTypeMetadataFactoryWide},
    {SQL_BIT, TDW_SQL_BIT, "SQL_BIT", "BIT", "", "", "", 1, 1, 1, 1, 1, 0, 0},
    {SQL_TINYINT, TDW_SQL_STINYINT, "SQL_TINYINT", "STINYINT", "", "", "", 3, 4, 1, 3, 3, 0, kInteger},
    {SQL_BIGINT, TDW_SQL_SBIGINT, "SQL_BIGINT", "SBIGINT", "", "", "", 19, 20, 20, 19, 19, 0, kInteger},
    {SQL_LONGVARBINARY, TDW_SQL_LONGVARBINARY, "SQL_LONGVARBINARY", "LONGVARBINARY", "length", "0x", "",
     kKeep, kKeep, kKeep, 1, 1, 0, kSqlTypeMetadataFactoryBinary | kLong},
    {SQL_VARBINARY, TDW_SQL_VARBINARY, "SQL_VARBINARY", "VARBINARY", "length", "0x", "", kKeep, kKeep, kKeep,
     1, 1, 0, kSqlTypeMetadataFactoryBinary},
    {SQL_BINARY, TDW_SQL_BINARY, "SQL_BINARY", "BINARY", "length", "0x", "", kKeep, kKeep, kKeep, 1, 1, 0,
     kSqlTypeMetadataFactoryBinary},
    {SQL_LONGVARCHAR, TDW_SQL_LONGVARCHAR, "SQL_LONGVARCHAR", "LONGVARCHAR", "length", "'", "'", kKeep, kKeep,
     kKeep, 1, 1, 0, kSqlTypeMetadataFactoryCharacter | kLong},
    {0, TDW_SQL_NOTYPE, "", "", "", "", "", kKeep, kKeep, kKeep, 1, 1, 0, 0},
    {SQL_CHAR, TDW_SQL_CHAR, "SQL_CHAR", "CHAR", "length", "'", "'", kKeep, kKeep, kKeep, 1, 1, 0,
     kSqlTypeMetadataFactoryCharacter},
    // The octet length of exact numerics follows from the precision (digits, sign and point).
    {SQL_NUMERIC, TDW_SQL_NUMERIC, "SQL_NUMERIC", "NUMERIC", "precision,scale", "", "", kKeep, kKeep, 40, 38,
     38, 10, kSqlTypeMetadataFactoryExact},
    {SQL_DECIMAL, TDW_SQL_DECIMAL, "SQL_DECIMAL", "DECIMAL", "precision,scale", "", "", kKeep, kKeep, 40, 38,
     38, 10, kSqlTypeMetadataFactoryExact},
    {SQL_INTEGER, TDW_SQL_SINTEGER, "SQL_INTEGER", "SINTEGER", "", "", "", 10, 11, 4, 10, 10, 0, kInteger},
    {SQL_SMALLINT, TDW_SQL_SSMALLINT, "SQL_SMALLINT", "SSMALLINT", "", "", "", 5, 6, 2, 5, 5, 0, kInteger},
    {SQL_FLOAT, TDW_SQL_FLOAT, "SQL_FLOAT", "FLOAT", "", "", "", 15, 24, 8, 53, 53, 2,
     kSqlTypeMetadataFactoryApproximate},
    {SQL_REAL, TDW_SQL_REAL, "SQL_REAL", "REAL", "", "", "", 7, 14, 4, 24, 24, 2,
     kSqlTypeMetadataFactoryApproximate},
    {SQL_DOUBLE, TDW_SQL_DOUBLE, "SQL_DOUBLE", "DOUBLE", "", "", "", 15, 24, 8, 53, 53, 2,
     kSqlTypeMetadataFactoryApproximate},
    {SQL_DATE, TDW_SQL_TYPE_DATE, "SQL_DATE", "DATE", "", "'", "'", 10, 10, 6, 0, 10, 0,
     kSqlTypeMetadataFactoryDatetime},
    {SQL_TIME, TDW_SQL_TYPE_TIME, "SQL_TIME", "TIME", "", "'", "'", 8, 8, 6, 0, 8, 0,
     kSqlTypeMetadataFactoryDatetime | kSqlTypeMetadataFactorySeconds},
    {SQL_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP, "SQL_TIMESTAMP", "TIMESTAMP", "", "'", "'", 26, 26, 16, 6, 26, 0,
     kSqlTypeMetadataFactoryDatetime | kSqlTypeMetadataFactorySeconds},
    {SQL_VARCHAR, TDW_SQL_VARCHAR, "SQL_VARCHAR", "VARCHAR", "length", "'", "'", kKeep, kKeep, kKeep, 1, 1, 0,
     kSqlTypeMetadataFactoryCharacter},
    {SQL_TYPE_DATE, TDW_SQL_TYPE_DATE, "SQL_TYPE_DATE", "TYPE_DATE", "", "'", "'", 10, 10, 6, 0, 10, 0,
     kSqlTypeMetadataFactoryDatetime},
    {SQL_TYPE_TIME, TDW_SQL_TYPE_TIME, "SQL_TYPE_TIME", "TYPE_TIME", "", "'", "'", 8, 8, 6, 0, 8, 0,
     kSqlTypeMetadataFactoryDatetime | kSqlTypeMetadataFactorySeconds},
    {SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP, "SQL_TYPE_TIMESTAMP", "TYPE_TIMESTAMP", "", "'", "'", 26, 26,
     16, 6, 26, 0, kSqlTypeMetadataFactoryDatetime | kSqlTypeMetadataFactorySeconds},
    {SQL_INTERVAL_YEAR, TDW_SQL_INTERVAL_YEAR, "SQL_INTERVAL_YEAR", "INTERVAL_YEAR", "precision", "", "", 2,
     3, 34, 0, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_MONTH, "SQL_INTERVAL_MONTH", "INTERVAL_MONTH", "precision", "", "",
     2, 3, 34, 0, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_DAY, "SQL_INTERVAL_DAY", "INTERVAL_DAY", "precision", "", "", 2, 3,
     34, 0, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_HOUR, TDW_SQL_INTERVAL_HOUR, "SQL_INTERVAL_HOUR", "INTERVAL_HOUR", "precision", "", "", 2,
     3, 34, 0, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_MINUTE, TDW_SQL_INTERVAL_MINUTE, "SQL_INTERVAL_MINUTE", "INTERVAL_MINUTE", "precision", "",
     "", 2, 3, 34, 0, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_SECOND, TDW_SQL_INTERVAL_SECOND, "SQL_INTERVAL_SECOND", "INTERVAL_SECOND", "precision", "",
     "", 9, 10, 34, 6, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_YEAR_TO_MONTH, TDW_SQL_INTERVAL_YEAR_TO_MONTH, "SQL_INTERVAL_YEAR_TO_MONTH",
     "INTERVAL_YEAR_TO_MONTH", "precision", "", "", 5, 6, 34, 0, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_INTERVAL_DAY_TO_HOUR, "SQL_INTERVAL_DAY_TO_HOUR",
     "INTERVAL_DAY_TO_HOUR", "precision", "", "", 5, 6, 34, 0, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_DAY_TO_MINUTE, TDW_SQL_INTERVAL_DAY_TO_MINUTE, "SQL_INTERVAL_DAY_TO_MINUTE",
     "INTERVAL_DAY_TO_MINUTE", "precision", "", "", 8, 9, 34, 0, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_INTERVAL_DAY_TO_SECOND, "SQL_INTERVAL_DAY_TO_SECOND",
     "INTERVAL_DAY_TO_SECOND", "precision", "", "", 18, 19, 34, 6, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_INTERVAL_HOUR_TO_MINUTE, "SQL_INTERVAL_HOUR_TO_MINUTE",
     "INTERVAL_HOUR_TO_MINUTE", "precision", "", "", 5, 6, 34, 0, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_HOUR_TO_SECOND, "SQL_INTERVAL_HOUR_TO_SECOND",
     "INTERVAL_HOUR_TO_SECOND", "precision", "", "", 15, 16, 34, 6, 2, 0, kSqlTypeMetadataFactoryInterval},
    {SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_INTERVAL_MINUTE_TO_SECOND, "SQL_INTERVAL_MINUTE_TO_SECOND",
     "INTERVAL_MINUTE_TO_SECOND", "precision", "", "", 12, 13, 34, 6, 2, 0, kSqlTypeMetadataFactoryInterval},
};
static_assert(std::size(kFillRows) == 40);

constexpr bool SqlTypeMetadataFactoryIsStrictlyAscending() {
    for (size_t i = 1; i < std::size(kFillRows); ++i) {
        if (kFillRows[i - 1].code >= kFillRows[i].code) {
            return false;
        }
    }
    return true;
}
static_assert(SqlTypeMetadataFactoryIsStrictlyAscending(), "kFillRows must be sorted by code");

// The lowest and highest codes of the fill rows: a code's row is found by one index read.
constexpr int16_t kFillRowsLowestCode = kFillRows[0].code;
constexpr int16_t kFillRowsHighestCode = kFillRows[std::size(kFillRows) - 1].code;
constexpr size_t kFillRowsCodeSpan = static_cast<size_t>(kFillRowsHighestCode - kFillRowsLowestCode) + 1;
constexpr int8_t kNoFillRow = -1;

struct FillRowIndex {
    int8_t rowOf[kFillRowsCodeSpan];
};

constexpr FillRowIndex MakeFillRowIndex() {
    FillRowIndex index{};
    for (int8_t& row : index.rowOf) {
        row = kNoFillRow;
    }
    for (size_t i = 0; i < std::size(kFillRows); ++i) {
        index.rowOf[kFillRows[i].code - kFillRowsLowestCode] = static_cast<int8_t>(i);
    }
    return index;
}
constexpr FillRowIndex kFillRowIndex = MakeFillRowIndex();

const FillRow* FindFillRow(int16_t in_sqlType) {
    if (in_sqlType < kFillRowsLowestCode || in_sqlType > kFillRowsHighestCode) {
        return nullptr;
    }
    const int8_t row = kFillRowIndex.rowOf[in_sqlType - kFillRowsLowestCode];
    return row == kNoFillRow ? nullptr : &kFillRows[row];
}

size_t FillRowNumber(const FillRow& row) {
    return static_cast<size_t>(&row - std::begin(kFillRows));
}

struct SignednessRow {
    int16_t code;
    bool isUnsigned;
    TDWType type;
    const char* localTypeName;
    int64_t displaySize;
    int64_t columnSize;
    int16_t precision;
};

// kKeep leaves a field as the fill set it. The variants differ by the minus sign and, for BIGINT,
// by the extra digit of the unsigned maximum.
constexpr SignednessRow kSignednessRows[] = {
    {SQL_TINYINT, false, TDW_SQL_STINYINT, "STINYINT", 4, kKeep, kKeep},
    {SQL_TINYINT, true, TDW_SQL_UTINYINT, "UTINYINT", 3, kKeep, kKeep},
    {SQL_SMALLINT, false, TDW_SQL_SSMALLINT, "SSMALLINT", 6, kKeep, kKeep},
    {SQL_SMALLINT, true, TDW_SQL_USMALLINT, "USMALLINT", 5, kKeep, kKeep},
    {SQL_INTEGER, false, TDW_SQL_SINTEGER, "SINTEGER", 11, kKeep, kKeep},
    {SQL_INTEGER, true, TDW_SQL_UINTEGER, "UINTEGER", 10, kKeep, kKeep},
    {SQL_BIGINT, false, TDW_SQL_SBIGINT, "SBIGINT", kKeep, 19, 19},
    {SQL_BIGINT, true, TDW_SQL_UBIGINT, "UBIGINT", kKeep, 20, 20},
};
static_assert(std::size(kSignednessRows) == 8);

// The local type names of the signedness rows, made once per process with lasting texts: switching
// signedness then shares a name without counting it.
const orvex_wstring& SqlTypeMetadataFactoryLocalTypeName(const SignednessRow& row) {
    // Never freed, so that the lasting texts stay reachable to the end of the process.
    static const orvex_wstring* const s_names = [] {
        auto* names = new orvex_wstring[std::size(kSignednessRows)];
        for (size_t i = 0; i < std::size(kSignednessRows); ++i) {
            names[i] = kSignednessRows[i].localTypeName;
            names[i].MakeLasting();
        }
        return names;
    }();
    return s_names[static_cast<size_t>(&row - std::begin(kSignednessRows))];
}

InstalledInstance<SqlTypeMetadataFactory> s_installedSqlTypeMetadataFactory;

// What a fill takes from the call and from the settings of the moment rather than from the ready
// description: the encodings are settled during start-up, after a description may have been made.
void SqlTypeMetadataFactoryFinishFill(SqlTypeMetadata& io_metadata, int32_t in_attachedBuffer) {
    const bool isWide = io_metadata.IsWideCharacter();
    io_metadata.SetEncoding(isWide ? orvex_wstring::GetDatabaseWCharEncoding()
                                   : orvex_wstring::GetDatabaseCharEncoding());
    const bool takesBuffer = isWide || io_metadata.IsCharacter() || io_metadata.IsBinary();
    io_metadata.SetAttachedBuffer(takesBuffer ? in_attachedBuffer : 0);
    // Numbers other than integers become signed through the installed factory on every fill, so that
    // a data source sees every signedness change; other types stay unsigned, which changes nothing.
    if (io_metadata.IsApproximateNumeric() || io_metadata.IsExactNumeric()) {
        SqlTypeMetadataFactory::GetInstance().ChangeSignedness(io_metadata, false);
        io_metadata.UpdatePrecisionBearing();
    }
}

}  // namespace

SqlTypeMetadataFactory::~SqlTypeMetadataFactory() = default;

AutoPtr<SqlTypeMetadata> SqlTypeMetadataFactory::CreateNewSqlTypeMetadata(int16_t in_sqlType,
                                                                          bool in_isUnsigned,
                                                                          int32_t in_attachedBuffer) {
    AutoPtr<SqlTypeMetadata> custom =
        CreateCustomSqlTypeMetadata(in_sqlType, in_isUnsigned, in_attachedBuffer);
    if (custom) {
        return custom;
    }
    // A ready description is a new one filled, but for what the call and today's settings decide.
    AutoPtr<SqlTypeMetadata> metadata(new SqlTypeMetadata(GetReadyDescription(in_sqlType, in_isUnsigned)));
    SqlTypeMetadataFactoryFinishFill(*metadata, in_attachedBuffer);
    return metadata;
}

SqlTypeMetadata SqlTypeMetadataFactory::MakeNewSqlTypeMetadata(int16_t in_sqlType, bool in_isUnsigned,
                                                               int32_t in_attachedBuffer) {
    std::optional<SqlTypeMetadata> made;
    return EmplaceNewSqlTypeMetadata(made, in_sqlType, in_isUnsigned, in_attachedBuffer);
}

SqlTypeMetadata& SqlTypeMetadataFactory::EmplaceNewSqlTypeMetadata(std::optional<SqlTypeMetadata>& io_place,
                                                                   int16_t in_sqlType, bool in_isUnsigned,
                                                                   int32_t in_attachedBuffer) {
    AutoPtr<SqlTypeMetadata> custom =
        CreateCustomSqlTypeMetadata(in_sqlType, in_isUnsigned, in_attachedBuffer);
    SqlTypeMetadata& metadata =
        io_place.emplace(custom ? *custom : GetReadyDescription(in_sqlType, in_isUnsigned));
    if (!custom) {
        SqlTypeMetadataFactoryFinishFill(metadata, in_attachedBuffer);
    }
    return metadata;
}

const SqlTypeMetadata& SqlTypeMetadataFactory::GetReadyDescription(int16_t in_sqlType, bool in_isUnsigned) {
    const FillRow* row = FindFillRow(in_sqlType);
    if (!row) {
        SqlTypeMetadata unknown;
        // Throws.
        FillPerTypeFields(unknown, in_sqlType);
    }
    return GetPrototype(FillRowNumber(*row), (row->flags & kInteger) != 0 && in_isUnsigned);
}

void SqlTypeMetadataFactory::InitializeSqlTypeMetadata(SqlTypeMetadata& io_metadata, int16_t in_sqlType,
                                                       bool in_isUnsigned, int32_t in_attachedBuffer) {
    const FillRow* row = FindFillRow(in_sqlType);
    if (!row) {
        // Throws, after setting the fields that follow from the code alone.
        FillPerTypeFields(io_metadata, in_sqlType);
    }

    // The sizes the type takes from its declaration, and the data source's own attribute, outlive
    // the re-type.
    const uint32_t columnSize = io_metadata.m_columnSize;
    const uint32_t displaySize = io_metadata.m_displaySize;
    const uint64_t octetLength = io_metadata.GetOctetLength();
    const int16_t customAttribute = io_metadata.m_customAttribute;

    io_metadata = GetPrototype(FillRowNumber(*row), (row->flags & kInteger) != 0 && in_isUnsigned);
    if (row->columnSize == kKeep) {
        io_metadata.m_columnSize = columnSize;
    }
    if (row->displaySize == kKeep) {
        io_metadata.m_displaySize = displaySize;
    }
    if (row->octetLength == kKeep) {
        io_metadata.SetOctetLength(octetLength);
    }
    io_metadata.m_customAttribute = customAttribute;

    SqlTypeMetadataFactoryFinishFill(io_metadata, in_attachedBuffer);
}

// Each description is copied from a ready one, whose texts are lasting: a fill is then plain field
// copies, where filling each field and counting each shared text cost more than the rest of making a
// literal's or a parameter's type.
const SqlTypeMetadata& SqlTypeMetadataFactory::GetPrototype(size_t in_fillRow, bool in_isUnsigned) {
    // Never freed, so that the lasting texts stay reachable to the end of the process.
    static const SqlTypeMetadata* const s_prototypes = [this] {
        auto* prototypes = new SqlTypeMetadata[std::size(kFillRows) * 2];
        for (size_t i = 0; i < std::size(kFillRows); ++i) {
            const FillRow& row = kFillRows[i];
            const orvex_wstring texts[] = {row.typeName, row.localTypeName, row.createParams,
                                           row.literalPrefix, row.literalSuffix};
            for (const bool isUnsigned : {false, true}) {
                SqlTypeMetadata& prototype = prototypes[i * 2 + (isUnsigned ? 1 : 0)];
                FillPerTypeFields(prototype, row.code);
                prototype.SetTypeName(texts[0]);
                prototype.SetLocalTypeName(texts[1]);
                prototype.SetCreateParams(texts[2]);
                prototype.SetLiteralPrefix(texts[3]);
                prototype.SetLiteralSuffix(texts[4]);
                if ((row.flags & kInteger) != 0) {
                    SetIntegerSignedness(prototype, isUnsigned);
                }
                prototype.UpdatePrecisionBearing();
            }
        }
        // Once every name has its final holders: a text made lasting and then replaced (the integer
        // types take their signedness's local name) would be left unreachable.
        for (size_t i = 0; i < std::size(kFillRows) * 2; ++i) {
            prototypes[i].m_names.MakeLasting();
        }
        return prototypes;
    }();
    return s_prototypes[in_fillRow * 2 + (in_isUnsigned ? 1 : 0)];
}

// The per-type fields of a fill, before signedness: the ready descriptions are made of these. For an
// unknown code the code fields are set before it is reported.
void SqlTypeMetadataFactory::FillPerTypeFields(SqlTypeMetadata& io_metadata, int16_t in_sqlType) {
    io_metadata.SetSqlType(in_sqlType);
    io_metadata.SetTypeVariant(0);
    io_metadata.SetVerboseType(SqlDataTypeUtilities::GetVerboseType(in_sqlType));
    io_metadata.ClearCategoryFlags();
    io_metadata.m_isUnsigned = true;
    io_metadata.SetDatetimeIntervalCode(SqlDataTypeUtilities::GetDatetimeIntervalCode(in_sqlType));
    const FillRow* row = FindFillRow(in_sqlType);
    if (!row) {
        std::vector<orvex_wstring> params{SqlDataTypeUtilities::GetInstance().GetTypeName(in_sqlType),
                                          NumberConverter::ConvertInt16ToWString(in_sqlType)};
        throw SupportException(SupportError(SE_SQL_TYPE_NOT_SUPPORTED), params);
    }
    io_metadata.SetTDWType(row->type);
    io_metadata.SetApproximateNumeric(row->flags & kSqlTypeMetadataFactoryApproximate);
    io_metadata.SetBinary(row->flags & kSqlTypeMetadataFactoryBinary);
    io_metadata.SetCharacter(row->flags & kSqlTypeMetadataFactoryCharacter);
    io_metadata.SetDatetime(row->flags & kSqlTypeMetadataFactoryDatetime);
    io_metadata.SetExactNumeric(row->flags & kSqlTypeMetadataFactoryExact);
    io_metadata.SetInteger(row->flags & kInteger);
    io_metadata.SetInterval(row->flags & kSqlTypeMetadataFactoryInterval);
    io_metadata.SetLong(row->flags & kLong);
    io_metadata.SetSecondsPrecision(row->flags & kSqlTypeMetadataFactorySeconds);
    io_metadata.SetWideCharacter(row->flags & kSqlTypeMetadataFactoryWide);
    if (row->columnSize != kKeep) {
        io_metadata.SetColumnSize(static_cast<uint32_t>(row->columnSize));
    }
    if (row->displaySize != kKeep) {
        io_metadata.SetDisplaySize(static_cast<uint32_t>(row->displaySize));
    }
    if (row->octetLength != kKeep) {
        io_metadata.SetOctetLength(static_cast<uint64_t>(row->octetLength));
    }
    io_metadata.SetRadix(row->radix);
    io_metadata.SetFixedPrecScale(false);
    io_metadata.SetWideStorage((row->flags & kSqlTypeMetadataFactoryWide) != 0);
    io_metadata.m_length = row->length;
    io_metadata.SetScale(0);
    // After the flags: the precision checks and the exact numerics' octet length depend on them.
    io_metadata.SetPrecision(row->precision);
}

void SqlTypeMetadataFactory::ChangeSqlType(int16_t in_sqlType, SqlTypeMetadata& io_metadata) {
    if (!ResetCustomSqlTypeMetadata(in_sqlType, io_metadata)) {
        ResetSqlTypeMetadata(in_sqlType, io_metadata);
    }
}

void SqlTypeMetadataFactory::ResetSqlTypeMetadata(int16_t in_sqlType, SqlTypeMetadata& io_metadata) {
    const uint64_t length = io_metadata.GetLength();
    const int16_t scale = io_metadata.GetScale();
    const int16_t precision = io_metadata.GetPrecision();
    // A description without a type has no signedness of its own; TINYINT then takes its usual
    // unsigned variant.
    const bool isUnsigned =
        (io_metadata.GetTDWType() == TDW_SQL_NOTYPE) ? (in_sqlType == SQL_TINYINT) : io_metadata.IsUnsigned();

    InitializeSqlTypeMetadata(io_metadata, in_sqlType, isUnsigned, io_metadata.GetAttachedBuffer());

    switch (in_sqlType) {
    case SQL_WLONGVARCHAR:
    case SQL_WVARCHAR:
    case SQL_WCHAR:
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_LONGVARCHAR:
    case SQL_INTEGER:
    case SQL_SMALLINT:
        io_metadata.SetLengthOrIntervalPrecision(length);
        io_metadata.SetPrecision(precision);
        io_metadata.SetScale(scale);
        break;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
        io_metadata.SetLengthOrIntervalPrecision(length);
        break;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        // A re-typed exact numeric starts from the widest precision, so no digit of the old type is
        // cut.
        break;
    default:
        // GUID, the other binary and narrow character types, the approximate numerics and the
        // intervals keep only the scale.
        io_metadata.SetScale(scale);
        break;
    }
}

void SqlTypeMetadataFactory::ChangeSignedness(SqlTypeMetadata& io_metadata, bool in_isUnsigned) {
    if (io_metadata.IsUnsigned() == in_isUnsigned) {
        return;
    }
    if (!SetCustomSignedness(io_metadata, in_isUnsigned)) {
        SetIntegerSignedness(io_metadata, in_isUnsigned);
    }
}

void SqlTypeMetadataFactory::SetIntegerSignedness(SqlTypeMetadata& io_metadata, bool in_isUnsigned) {
    io_metadata.m_isUnsigned = in_isUnsigned;
    for (const SignednessRow& row : kSignednessRows) {
        if (row.code != io_metadata.GetSqlType() || row.isUnsigned != in_isUnsigned) {
            continue;
        }
        io_metadata.SetTDWType(row.type);
        io_metadata.SetLocalTypeName(SqlTypeMetadataFactoryLocalTypeName(row));
        if (row.displaySize != kKeep) {
            io_metadata.SetDisplaySize(static_cast<uint32_t>(row.displaySize));
        }
        if (row.columnSize != kKeep) {
            io_metadata.SetColumnSize(static_cast<uint32_t>(row.columnSize));
        }
        if (row.precision != kKeep) {
            io_metadata.SetPrecision(row.precision);
        }
        return;
    }
}

SqlTypeMetadataFactory& SqlTypeMetadataFactory::GetInstance() {
    if (SqlTypeMetadataFactory* installed = s_installedSqlTypeMetadataFactory.Get()) {
        return *installed;
    }
    static SqlTypeMetadataFactory s_default;
    return s_default;
}

void SqlTypeMetadataFactory::InstallInstance(AutoPtr<SqlTypeMetadataFactory> in_instance) {
    s_installedSqlTypeMetadataFactory.Install(std::move(in_instance));
}

AutoPtr<SqlTypeMetadata> SqlTypeMetadataFactory::CreateCustomSqlTypeMetadata(int16_t, bool, int32_t) {
    return nullptr;
}

bool SqlTypeMetadataFactory::ResetCustomSqlTypeMetadata(int16_t, SqlTypeMetadata&) {
    return false;
}

bool SqlTypeMetadataFactory::SetCustomSignedness(SqlTypeMetadata&, bool) {
    return false;
}

}  // namespace Orvex::Support
