#include "SQLEngine/DSIExt/DSIExtColumnFactory.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::NumberConverter;
using Support::orvex_wstring;

namespace {

// Interval types whose last field is SECOND take a fractional-seconds precision as well.
bool HasSeconds(int16_t sqlType) {
    constexpr int16_t kWithSeconds[] = {106, 110, 112, 113};
    for (int16_t type : kWithSeconds) {
        if (type == sqlType) {
            return true;
        }
    }
    return false;
}

[[noreturn]] void ThrowWrongParameters(const orvex_wstring& typeName) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidNumberTypeParameters), {typeName});
}

// A type parameter outside what the type can hold, refused when the column is made.
[[noreturn]] void ThrowParameterOutOfRange(SESqlErrorId id, const orvex_wstring& typeName,
                                           const orvex_wstring& given, int16_t limit) {
    throw SESqlErrorException(SESqlError(id),
                              {typeName, given, NumberConverter::ConvertInt16ToWString(limit)});
}

// The widest exact numeric the engine computes with.
constexpr int16_t kMaxExactPrecision = 38;

// The standard character and binary types written without a length: a fixed-length one holds one
// character, as SQL has it; a varying one (length 0 here) must name its length, since no default would
// suit every use. Other names of these types (a store's STRING) keep the length their type gives.
struct MissingLength {
    int16_t sqlType;
    const char* name;
    uint64_t length;
};
constexpr MissingLength kMissingLengths[] = {
    {SQL_CHAR, "CHAR", 1},       {SQL_WCHAR, "NCHAR", 1},       {SQL_BINARY, "BINARY", 1},
    {SQL_VARCHAR, "VARCHAR", 0}, {SQL_WVARCHAR, "NVARCHAR", 0}, {SQL_VARBINARY, "VARBINARY", 0},
};
static_assert(sizeof(kMissingLengths) / sizeof(kMissingLengths[0]) == 6);

bool IsNamed(const orvex_wstring& typeName, const char* name) {
    const std::string text = typeName.GetAsEncodedString(Support::ENC_UTF8);
    if (text.size() != std::strlen(name)) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char folded =
            (text[i] >= 'a' && text[i] <= 'z') ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (folded != name[i]) {
            return false;
        }
    }
    return true;
}

void ApplyMissingLength(int16_t sqlType, const orvex_wstring& typeName, Support::SqlTypeMetadata& io_type,
                        DSI::DSIColumnMetadata& io_column) {
    for (const MissingLength& entry : kMissingLengths) {
        if (entry.sqlType != sqlType || !IsNamed(typeName, entry.name)) {
            continue;
        }
        if (entry.length == 0) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::TypeLengthMissing), {typeName});
        }
        io_type.SetLengthOrIntervalPrecision(entry.length);
        io_column.m_length = static_cast<uint32_t>(entry.length);
    }
}

void RequireAtMost(size_t allowed, const std::vector<orvex_wstring>& parameters,
                   const orvex_wstring& typeName) {
    if (parameters.size() > allowed) {
        ThrowWrongParameters(typeName);
    }
}

uint64_t ReadUInt64(const orvex_wstring& text) {
    return NumberConverter::ConvertWStringToUInt64WithLength(text, true);
}

int16_t ReadInt16(const orvex_wstring& text) {
    return NumberConverter::ConvertUTF8WStringToInt16(text, true);
}

void ApplyParameters(const std::vector<orvex_wstring>& parameters, const orvex_wstring& typeName,
                     Support::SqlTypeMetadata& io_type, DSI::DSIColumnMetadata& io_column) {
    RequireAtMost(2, parameters, typeName);
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    const int16_t sqlType = io_type.GetSqlType();
    if (types.IsCharacterOrBinaryType(sqlType)) {
        RequireAtMost(1, parameters, typeName);
        if (parameters.empty()) {
            ApplyMissingLength(sqlType, typeName, io_type, io_column);
        } else {
            const uint64_t length = ReadUInt64(parameters[0]);
            // No value fits a column of no characters or bytes: refused here, not at every insert.
            if (length == 0) {
                ThrowParameterOutOfRange(SESqlErrorId::TypePrecisionTooSmall, typeName, parameters[0], 1);
            }
            io_type.SetLengthOrIntervalPrecision(length);
            io_column.m_length = static_cast<uint32_t>(std::min<uint64_t>(length, UINT32_MAX));
        }
    } else if (types.IsIntervalType(sqlType)) {
        if (parameters.size() == 2 && !HasSeconds(sqlType)) {
            ThrowWrongParameters(typeName);
        }
        if (!parameters.empty()) {
            io_type.SetLengthOrIntervalPrecision(ReadUInt64(parameters[0]));
        }
        if (parameters.size() == 2) {
            io_type.SetPrecision(ReadInt16(parameters[1]));
        }
    } else if (types.IsTimeOrTimestampType(sqlType)) {
        RequireAtMost(1, parameters, typeName);
        if (parameters.size() == 1) {
            io_type.SetPrecision(ReadInt16(parameters[0]));
        }
    } else if (types.IsExactNumericType(sqlType)) {
        if (!parameters.empty()) {
            const int16_t precision = ReadInt16(parameters[0]);
            if (precision > kMaxExactPrecision) {
                ThrowParameterOutOfRange(SESqlErrorId::TypePrecisionTooLarge, typeName, parameters[0],
                                         kMaxExactPrecision);
            }
            if (precision < 1) {
                ThrowParameterOutOfRange(SESqlErrorId::TypePrecisionTooSmall, typeName, parameters[0], 1);
            }
            io_type.SetPrecision(precision);
        }
        if (parameters.size() == 2) {
            // A scale above the precision leaves no value the column could hold.
            const int16_t scale = ReadInt16(parameters[1]);
            if (scale > io_type.GetPrecision()) {
                ThrowParameterOutOfRange(SESqlErrorId::TypeScaleTooLarge, typeName, parameters[1],
                                         io_type.GetPrecision());
            }
            io_type.SetScale(scale);
        }
    } else {
        RequireAtMost(0, parameters, typeName);
    }
}

}  // namespace

AutoPtr<DSI::IColumn> DSIExtColumnFactory::CreateColumn(
    const orvex_wstring& catalogName, const orvex_wstring& schemaName, const orvex_wstring& tableName,
    const orvex_wstring& columnName, const orvex_wstring& typeName,
    const std::vector<orvex_wstring>& typeParameters, int16_t nullability) {
    AutoPtr<DSI::IColumn> custom = CreateCustomColumn(catalogName, schemaName, tableName, columnName,
                                                      typeName, typeParameters, nullability);
    if (custom != nullptr) {
        return custom;
    }
    const int16_t sqlType = m_dataEngine->GetContext()->GetSqlTypeForTypeName(typeName);
    if (sqlType == 0) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidSqlDataTypeSpecified), {typeName});
    }
    AutoPtr<DSI::DSIColumnMetadata> column(new DSI::DSIColumnMetadata);
    column->m_catalogName = catalogName;
    column->m_schemaName = schemaName;
    column->m_tableName = tableName;
    column->m_name = columnName;
    column->m_label = columnName;
    column->m_isUnnamed = false;
    column->m_nullable = nullability;

    AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0);
    ApplyParameters(typeParameters, typeName, *type, *column);
    return AutoPtr<DSI::IColumn>(new DSI::DSIResultSetColumn(std::move(type), std::move(column)));
}

AutoPtr<DSI::IColumn> DSIExtColumnFactory::CreateCustomColumn(const orvex_wstring&, const orvex_wstring&,
                                                              const orvex_wstring&, const orvex_wstring&,
                                                              const orvex_wstring&,
                                                              const std::vector<orvex_wstring>&, int16_t) {
    return nullptr;
}

}  // namespace Orvex::SQLEngine
