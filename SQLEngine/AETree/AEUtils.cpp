#include "SQLEngine/AETree/AEUtils.h"

#include <array>
#include <cstddef>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/SEInvalidParseTreeException.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAEUtilsUnit = "AETree\\AEUtils";

// The ODBC conversion bit of each SQL type code.
struct ConversionBit {
    int16_t sqlType;
    uint32_t bit;
};

constexpr uint32_t kYearMonthBit = 0x80000;
constexpr uint32_t kDayTimeBit = 0x100000;

constexpr ConversionBit kConversionBits[] = {
    {1, 0x1},
    {2, 0x2},
    {3, 0x4},
    {4, 0x8},
    {5, 0x10},
    {6, 0x20},
    {7, 0x40},
    {8, 0x80},
    {12, 0x100},
    {-1, 0x200},
    {-2, 0x400},
    {-3, 0x800},
    {-7, 0x1000},
    {-6, 0x2000},
    {-5, 0x4000},
    {9, 0x8000},
    {91, 0x8000},
    {10, 0x10000},
    {92, 0x10000},
    {11, 0x20000},
    {93, 0x20000},
    {-4, 0x40000},
    {101, kYearMonthBit},
    {102, kYearMonthBit},
    {107, kYearMonthBit},
    {103, kDayTimeBit},
    {104, kDayTimeBit},
    {105, kDayTimeBit},
    {106, kDayTimeBit},
    {108, kDayTimeBit},
    {109, kDayTimeBit},
    {110, kDayTimeBit},
    {111, kDayTimeBit},
    {112, kDayTimeBit},
    {113, kDayTimeBit},
    {-8, 0x200000},
    {-10, 0x400000},
    {-9, 0x800000},
    {-11, 0x1000000},
};
static_assert(sizeof(kConversionBits) / sizeof(kConversionBits[0]) == 39);

// The types a first type converts to, as a mask of conversion bits.
struct ConversionMask {
    int16_t sqlType;
    uint32_t mask;
};

constexpr ConversionMask kConversionMasks[] = {
    {1, 0x1FFFFFF},   {12, 0x1FFFFFF},  {-8, 0x1FFFFFF},  {-9, 0x1FFFFFF},  {2, 0x0F863FF},
    {3, 0x0F863FF},   {4, 0x0F87FFF},   {5, 0x0F87FFF},   {6, 0x0F87FFF},   {7, 0x0F87FFF},
    {8, 0x0F87FFF},   {-6, 0x0F87FFF},  {-5, 0x0F87FFF},  {9, 0x0E28F01},   {91, 0x0E28F01},
    {10, 0x0E30F01},  {92, 0x0E30F01},  {11, 0x0E38F01},  {93, 0x0E38F01},  {101, 0x0E86F1F},
    {102, 0x0E86F1F}, {107, 0x0E86F1F}, {103, 0x0F06F1F}, {104, 0x0F06F1F}, {105, 0x0F06F1F},
    {106, 0x0F06F1F}, {108, 0x0F06F1F}, {109, 0x0F06F1F}, {110, 0x0F06F1F}, {111, 0x0F06F1F},
    {112, 0x0F06F1F}, {113, 0x0F06F1F}, {-11, 0x1E00F01}, {-1, 0x1FBF3FF},  {-10, 0x1FBF3FF},
    {-7, 0x0E47FFF},  {-2, 0x0E40F01},  {-3, 0x0E40F01},  {-4, 0x0E40F01},
};
static_assert(sizeof(kConversionMasks) / sizeof(kConversionMasks[0]) == 39);

// Every type code of the tables lies in this range, so a code finds its row by one index instead of a
// search: an INSERT asks for each of its columns.
constexpr int16_t kLowestTypeCode = -11;
constexpr int16_t kHighestTypeCode = 113;
constexpr std::size_t kTypeCodeCount = kHighestTypeCode - kLowestTypeCode + 1;
constexpr int8_t kNoRow = -1;

template <class Row, std::size_t N>
constexpr std::array<int8_t, kTypeCodeCount> RowsByTypeCode(const Row (&rows)[N]) {
    std::array<int8_t, kTypeCodeCount> byCode{};
    for (int8_t& row : byCode) {
        row = kNoRow;
    }
    for (std::size_t i = 0; i < N; ++i) {
        int8_t& row = byCode[static_cast<std::size_t>(rows[i].sqlType - kLowestTypeCode)];
        // A search took the first row of a code: a second one would be a table error.
        row = row == kNoRow ? static_cast<int8_t>(i) : throw "a type code listed twice";
    }
    return byCode;
}

constexpr std::array<int8_t, kTypeCodeCount> kConversionBitRows = RowsByTypeCode(kConversionBits);
constexpr std::array<int8_t, kTypeCodeCount> kConversionMaskRows = RowsByTypeCode(kConversionMasks);

// The row of the type code in a table indexed by RowsByTypeCode, or kNoRow.
int8_t RowOfTypeCode(const std::array<int8_t, kTypeCodeCount>& byCode, int16_t sqlType) {
    if (sqlType < kLowestTypeCode || sqlType > kHighestTypeCode) {
        return kNoRow;
    }
    return byCode[static_cast<std::size_t>(sqlType - kLowestTypeCode)];
}

// Highest first.
constexpr int16_t kPrecedence[] = {93,  11,  91,  9,   92,  10,  110, 112, 109, 113, 108, 111,
                                   107, 106, 103, 104, 105, 102, 101, -10, -1,  -11, 2,   3,
                                   8,   6,   7,   -5,  4,   5,   -6,  -7,  -9,  -8,  12};
static_assert(sizeof(kPrecedence) / sizeof(kPrecedence[0]) == 35);

[[noreturn]] void AEUtilsThrowInvalidSqlDataType(int16_t sqlType, int32_t line) {
    throw SESqlErrorException(
        SESqlError(SESqlErrorId::InvalidSqlDataType),
        {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType), orvex_wstring(kAEUtilsUnit),
         Support::NumberConverter::ConvertInt32ToWString(line)});
}

int PrecedenceRank(int16_t sqlType) {
    for (size_t i = 0; i < sizeof(kPrecedence) / sizeof(kPrecedence[0]); ++i) {
        if (kPrecedence[i] == sqlType) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

constexpr int32_t kCatalogNameProperty = 9;
constexpr int32_t kReadOnlyProperty = 16;
constexpr int32_t kAEUtilsCurrentCatalogProperty = 22;
constexpr int32_t kSchemaTermProperty = 99;

bool AEUtilsIsGiven(const orvex_wstring& part) {
    return part.GetLength() > 0;
}

// The catalog name property says catalogs are supported with "Y" exactly. Every table a statement opens
// asks, and a general string comparison costs several times this.
bool IsExactlyCatalogsYes(const orvex_wstring& value) {
    const char16_t* units = value.GetConstBuffer();
    return units != nullptr && value.GetLength() == 1 && units[0] == u'Y';
}

// The schema term is asked only of a name that gives a schema: most names give none, and each first
// read of a connection property goes to the connection.
bool AreSchemasSupported(DSIExtDataEngineContext* context) {
    const orvex_wstring* schemaTerm = context->GetConnectionProperty(kSchemaTermProperty)->GetWStringValue();
    return schemaTerm != nullptr && schemaTerm->GetLength() > 0;
}

}  // namespace

void AEUtils::CheckCatalogAndSchemaSupport(DSIExtDataEngineContext* context, orvex_wstring& io_catalog,
                                           orvex_wstring& io_schema, bool useDefaultCatalog) {
    const orvex_wstring* catalogName =
        context->GetConnectionProperty(kCatalogNameProperty)->GetWStringValue();
    const bool catalogs = catalogName != nullptr && IsExactlyCatalogsYes(*catalogName);
    if (AEUtilsIsGiven(io_catalog) && !catalogs) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::CatalogNotSupported));
    }
    bool catalogWritten = AEUtilsIsGiven(io_catalog);
    if (AEUtilsIsGiven(io_schema) && !AreSchemasSupported(context)) {
        if (catalogWritten || !catalogs) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::SchemaNotSupported));
        }
        io_catalog = io_schema;
        io_schema.Clear();
        catalogWritten = true;
    }
    if (useDefaultCatalog && !catalogWritten && catalogs) {
        const orvex_wstring* current =
            context->GetConnectionProperty(kAEUtilsCurrentCatalogProperty)->GetWStringValue();
        if (current != nullptr && current->GetLength() > 0) {
            io_catalog = *current;
        }
    }
}

void AEUtils::CheckDataEngineWritable(DSIExtDataEngineContext* context, const orvex_wstring& statement) {
    if (context->GetConnectionProperty(kReadOnlyProperty)->GetUInt32Value() == 1) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidOpDriverReadOnly), {statement});
    }
}

void AEUtils::CopyColumnAttributes(DSI::IColumn& source, DSI::DSIColumnMetadata& target) {
    target.m_length = source.GetColumnSize();
    target.m_nullable = source.IsNullable();
    target.m_collatingCoercibility = source.GetCollatingCoercibility();
    target.m_collation = *source.GetCollatingSequence();
}

void AEUtils::CopyColumnAttributes(const DSI::DSIColumnMetadata& source, DSI::DSIColumnMetadata& target) {
    target.m_length = source.m_length;
    target.m_nullable = source.m_nullable;
    target.m_collatingCoercibility = source.m_collatingCoercibility;
    target.m_collation = source.m_collation;
}

bool AEUtils::IsNumericOrBitType(const Support::SqlTypeMetadata& type) {
    return type.IsInteger() || type.IsApproximateNumeric() || type.IsExactNumeric() ||
           type.GetSqlType() == -7;
}

AENode* AEUtils::FindFirstNodeOfType(AENode* root, AENodeType nodeType) {
    AETreeWalker walker(root);
    while (walker.HasMore()) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == nodeType) {
            return node;
        }
    }
    return nullptr;
}

PSParseNode* AEUtils::FindFirstParseNodeOfType(PSParseNode* root, PSDataType dataType,
                                               const orvex_wstring& text) {
    PSTreeWalker walker(root);
    while (walker.HasMore()) {
        PSParseNode* node = walker.GetNext();
        if (node->GetDataType() == dataType &&
            (dataType != PS_DT_IDENTIFIER || node->GetStringValue() == text)) {
            return node;
        }
    }
    return nullptr;
}

void AEUtils::GetColumnReferenceNames(const PSParseNode* columnReference, orvex_wstring (&out_names)[4]) {
    if (columnReference->GetChildCount() != 4) {
        throw SEInvalidParseTreeException(
            orvex_wstring(u"InvalidParseTree"),
            {orvex_wstring(kAEUtilsUnit), Support::NumberConverter::ConvertInt32ToWString(__LINE__)});
    }
    orvex_wstring names[4] = {u"", u"", u"", u""};
    for (uint64_t i = 0; i < 4; ++i) {
        const PSParseNode* child = columnReference->GetChild(i);
        if (child->GetDataType() == PS_DT_IDENTIFIER) {
            names[i] = child->GetStringValue();
        }
    }
    // A star counts only behind a table qualifier (t.*); an unqualified star names no column.
    if (columnReference->GetChild(3)->GetDataType() == PS_DT_FLAG && names[2].GetLength() != 0) {
        names[3] = orvex_wstring(u"*");
    }
    for (uint64_t i = 0; i < 4; ++i) {
        out_names[i] = std::move(names[i]);
    }
}

bool AEUtils::ContainsNodeOfType(AENode* root, AENodeType nodeType) {
    return FindFirstNodeOfType(root, nodeType) != nullptr;
}

bool AEUtils::ContainsEqualNode(AENode* root, const AENode* node) {
    AETreeWalker walker(root);
    while (walker.HasMore()) {
        if (walker.GetNext()->IsEqual(node)) {
            return true;
        }
    }
    return false;
}

orvex_wstring AEUtils::GetQualifiedTableName(const QualifiedColumnNameView& name) {
    orvex_wstring result;
    if (name.m_catalogName.GetLength() > 0) {
        result += name.m_catalogName;
        result += orvex_wstring(u".");
    }
    if (name.m_schemaName.GetLength() > 0) {
        result += name.m_schemaName;
        result += orvex_wstring(u".");
    } else if (result.GetLength() > 0) {
        result += orvex_wstring(u".");
    }
    if (name.m_tableName.GetLength() > 0) {
        result += name.m_tableName;
    }
    return result;
}

orvex_wstring AEUtils::GetQualifiedColumnName(const QualifiedColumnNameView& name) {
    if (name.m_columnName.GetLength() == 0) {
        ThrowSEInvalidArgument(kAEUtilsUnit, __LINE__);
    }
    orvex_wstring result = GetQualifiedTableName(name);
    if (result.GetLength() > 0) {
        result += orvex_wstring(u".");
    }
    result += name.m_columnName;
    return result;
}

orvex_wstring AEUtils::GetColumnDisplayName(AEValueExpr* expression) {
    if (expression == nullptr) {
        ThrowSEInvalidArgument(kAEUtilsUnit, __LINE__);
    }
    QualifiedColumnName name;
    expression->GetQualifiedName(name);
    if (name.m_columnName.GetLength() == 0) {
        return orvex_wstring(u"<expression>");
    }
    return GetQualifiedColumnName(name);
}

uint32_t AEUtils::GetConversionBit(int16_t sqlType) {
    const int8_t row = RowOfTypeCode(kConversionBitRows, sqlType);
    if (row == kNoRow) {
        AEUtilsThrowInvalidSqlDataType(sqlType, __LINE__);
    }
    return kConversionBits[row].bit;
}

void AEUtils::CheckAssignable(AEValueExpr& value, int16_t targetType) {
    const AENodeType type = value.GetNodeType();
    if (type == AE_NT_NULL || type == AE_NT_DEFAULT || type == AE_NT_PARAMETER) {
        return;
    }
    CheckConvertible(value.GetMetadata()->GetSqlType(), targetType);
}

void AEUtils::CheckConvertible(int16_t sourceType, int16_t targetType) {
    if (!IsConversionSupported(sourceType, targetType)) {
        const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
        throw SESqlErrorException(SESqlError(SESqlErrorId::IncompatibleInsertType),
                                  {types.GetTypeName(targetType), types.GetTypeName(sourceType)});
    }
}

bool AEUtils::IsConversionSupported(int16_t fromType, int16_t toType) {
    const int8_t row = RowOfTypeCode(kConversionMaskRows, fromType);
    if (row == kNoRow) {
        AEUtilsThrowInvalidSqlDataType(fromType, __LINE__);
    }
    return (kConversionMasks[row].mask & GetConversionBit(toType)) != 0;
}

int16_t AEUtils::GetHigherPrecedenceType(int16_t firstType, int16_t secondType) {
    const int first = PrecedenceRank(firstType);
    const int second = PrecedenceRank(secondType);
    if (second >= 0 && (first < 0 || second < first)) {
        return secondType;
    }
    return firstType;
}

bool AEUtils::GetResultUnsignedFlag(int16_t sqlType, bool firstUnsigned, bool secondUnsigned) {
    if (!Support::SqlDataTypeUtilities::GetInstance().IsIntegerType(sqlType)) {
        return true;
    }
    return firstUnsigned && secondUnsigned;
}

int32_t AEUtils::GetComparisonOperator(PSNonTerminalType operatorType) {
    switch (operatorType) {
    case PS_NT_EQUALS_OP:
        return 0;
    case PS_NT_NOT_EQUALS_OP:
        return 1;
    case PS_NT_GREATER_THAN_OP:
        return 2;
    case PS_NT_GREATER_THAN_OR_EQUALS_OP:
        return 3;
    case PS_NT_LESS_THAN_OP:
        return 4;
    case PS_NT_LESS_THAN_OR_EQUALS_OP:
        return 5;
    default:
        ThrowSEInvalidArgument(kAEUtilsUnit, __LINE__);
    }
}

int32_t AEUtils::GetQuantifierType(int32_t flag) {
    if (flag == 0) {
        return 0;
    }
    if (flag == 3) {
        return 1;
    }
    ThrowSEInvalidArgument(kAEUtilsUnit, __LINE__);
}

bool AEUtils::IsParameter(const AENode* node) {
    if (node->GetNodeType() == AE_NT_PARAMETER) {
        return true;
    }
    if (node->GetNodeType() == AE_NT_NEGATE) {
        const AENode* operand = node->GetChild(0);
        return operand != nullptr && operand->GetNodeType() == AE_NT_PARAMETER;
    }
    return false;
}

orvex_wstring AEUtils::StripQuotes(const orvex_wstring& text, const orvex_wstring& quote) {
    // Only a one-unit quote can match a one-unit end. Compared in place: every literal passes here, and a
    // copy of each end was an allocation.
    const int32_t length = text.GetLength();
    if (length == 0 || quote.GetLength() != 1) {
        return text;
    }
    const char16_t mark = quote.GetConstBuffer()[0];
    const char16_t* units = text.GetConstBuffer();
    if (units[0] != mark) {
        return text;
    }
    if (length == 1) {
        return orvex_wstring(u"");
    }
    if (units[length - 1] == mark) {
        return text.Substr(1, length - 2);
    }
    return text;
}

}  // namespace Orvex::SQLEngine
