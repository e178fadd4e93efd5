#include "SQLEngine/AETree/Value/AEParameter.h"

#include <sqlext.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAEParameterUnit = "AETree\\Value\\AEParameter";
constexpr int32_t kOutputParameter = 4;

Support::AutoPtr<SqlTypeMetadata> CopyOf(const SqlTypeMetadata* type) {
    return type == nullptr ? nullptr : Support::AutoPtr<SqlTypeMetadata>(new SqlTypeMetadata(*type));
}

// A dynamic parameter, or a negation or alias over one that has no type yet: none of them can lend a
// type to a neighbour.
bool CountsAsParameter(const AENode* node) {
    if (AEUtils::IsParameter(node)) {
        return true;
    }
    while (node != nullptr && (node->GetNodeType() == AE_NT_NEGATE || node->GetNodeType() == AE_NT_RENAME)) {
        node = node->GetChild(0);
    }
    return node != nullptr && node->GetNodeType() == AE_NT_PARAMETER &&
           !static_cast<const AEValueExpr*>(node)->GetAsParameter()->IsTyped();
}

// A value under a sign is a number or an interval, whatever it is compared with or added to.
bool CanCarrySign(const SqlTypeMetadata* type) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    return type != nullptr &&
           (types.IsNumericType(type->GetSqlType()) || types.IsIntervalType(type->GetSqlType()));
}

// The INSERT whose own rows include this VALUES row: directly, or through a union chain of rows.
AENode* FindInsertAbove(AENode* row) {
    AENode* node = row->GetParent();
    while (node != nullptr && node->GetNodeType() == AE_NT_UNION) {
        node = node->GetParent();
    }
    return node != nullptr && node->GetNodeType() == AE_NT_INSERT ? node : nullptr;
}

// The types a day count moves: a date or a timestamp plus a date or a timestamp is no valid sum.
bool AEParameterIsDatetime(const SqlTypeMetadata& type) {
    const int16_t sqlType = type.GetSqlType();
    return sqlType == SQL_TYPE_DATE || sqlType == SQL_DATE || sqlType == SQL_TYPE_TIMESTAMP ||
           sqlType == SQL_TIMESTAMP;
}

// The types of values of one kind whatever their size: an application binds beside a literal values
// of the literal's kind, not of its size (a whole number past the SMALLINT that 1 is, digits past those
// of 1.5, text past the length of 'abc'). Numbers with a fraction are DOUBLE: it holds any of them
// closely, where a DECIMAL would keep either the whole digits or the places of what is bound.
constexpr uint64_t kMarkerUnsizedLength = 256;
struct MarkerKindType {
    int16_t sqlType;
    uint64_t length;
};
constexpr MarkerKindType kMarkerKindTypes[] = {{SQL_BIGINT, 0},
                                               {SQL_DOUBLE, 0},
                                               {SQL_VARCHAR, kMarkerUnsizedLength},
                                               {SQL_WVARCHAR, kMarkerUnsizedLength},
                                               {SQL_VARBINARY, kMarkerUnsizedLength}};
constexpr size_t kMarkerKindCount = sizeof(kMarkerKindTypes) / sizeof(kMarkerKindTypes[0]);
static_assert(kMarkerKindCount == 5);

// A literal's type and the row of kMarkerKindTypes its kind takes.
struct MarkerLiteralKind {
    int16_t literalType;
    uint8_t kind;
};
constexpr MarkerLiteralKind kMarkerLiteralKinds[] = {
    {SQL_TINYINT, 0}, {SQL_SMALLINT, 0},    {SQL_INTEGER, 0},      {SQL_BIGINT, 0},   {SQL_DECIMAL, 1},
    {SQL_NUMERIC, 1}, {SQL_REAL, 1},        {SQL_FLOAT, 1},        {SQL_DOUBLE, 1},   {SQL_CHAR, 2},
    {SQL_VARCHAR, 2}, {SQL_LONGVARCHAR, 2}, {SQL_WCHAR, 3},        {SQL_WVARCHAR, 3}, {SQL_WLONGVARCHAR, 3},
    {SQL_BINARY, 4},  {SQL_VARBINARY, 4},   {SQL_LONGVARBINARY, 4}};
static_assert(sizeof(kMarkerLiteralKinds) / sizeof(kMarkerLiteralKinds[0]) == 18);

SqlTypeMetadata MakeMarkerKindType(const MarkerKindType& kind) {
    SqlTypeMetadata type =
        Support::SqlTypeMetadataFactory::GetInstance().MakeNewSqlTypeMetadata(kind.sqlType, false, 0);
    if (kind.length != 0) {
        type.SetLengthOrIntervalPrecision(kind.length);
        type.SetOctetLength(type.IsBinary() ? kind.length
                                            : AEMetadataUtils::GetCharacterOctetLength(type, kind.length));
    }
    return type;
}

const SqlTypeMetadata& MarkerKindTypeAt(uint8_t kind) {
    static const SqlTypeMetadata s_types[] = {
        MakeMarkerKindType(kMarkerKindTypes[0]), MakeMarkerKindType(kMarkerKindTypes[1]),
        MakeMarkerKindType(kMarkerKindTypes[2]), MakeMarkerKindType(kMarkerKindTypes[3]),
        MakeMarkerKindType(kMarkerKindTypes[4])};
    static_assert(sizeof(s_types) / sizeof(s_types[0]) == kMarkerKindCount);
    return s_types[kind];
}

// The value a neighbour stands for: a WHEN clause beside a marker's clause, for its result.
AENode* MarkerNeighbourValue(AENode* node) {
    return node->GetNodeType() == AE_NT_SIMPLE_WHEN_CLAUSE ? node->GetChild(1) : node;
}

bool IsLiteralNeighbour(AENode* node) {
    const AENode* value = MarkerNeighbourValue(node);
    const AENode* operand = value->GetNodeType() == AE_NT_NEGATE ? value->GetChild(0) : value;
    return operand->GetNodeType() == AE_NT_LITERAL;
}

// What a marker beside the node takes from it: the node's own type, or for a literal (also under a
// sign) the type of its kind, unless the literal is longer than that.
const SqlTypeMetadata* MarkerNeighbourType(AENode* node) {
    const SqlTypeMetadata* own = MarkerNeighbourValue(node)->GetAsValueExpr()->GetMetadata();
    if (!IsLiteralNeighbour(node)) {
        return own;
    }
    for (const MarkerLiteralKind& row : kMarkerLiteralKinds) {
        if (row.literalType == own->GetSqlType()) {
            const SqlTypeMetadata& kindType = MarkerKindTypeAt(row.kind);
            return kMarkerKindTypes[row.kind].length != 0 && own->GetLength() > kindType.GetLength()
                       ? own
                       : &kindType;
        }
    }
    return own;
}

uint16_t PositionIn(const AENode* list, const AENode* element) {
    for (uint64_t i = 0; i < list->GetNumChildren(); ++i) {
        if (list->GetChild(i) == element) {
            return static_cast<uint16_t>(i);
        }
    }
    ThrowSELogicError(kAEParameterUnit, __LINE__);
}

}  // namespace

AEParameter::AEParameter(uint16_t parameterNumber, bool useDefaultValue, DSIExtDataEngineContext* context)
    : m_parameterNumber(parameterNumber), m_useDefaultValue(useDefaultValue) {
    if (parameterNumber == 0 || (parameterNumber == kReturnValueNumber && !useDefaultValue) ||
        context == nullptr) {
        ThrowSEInvalidArgument(kAEParameterUnit, __LINE__);
    }
    SetContainsParameterFlag(true);
    const DSIExtDataEngineContext::ParameterLengthFloors& floors = context->GetParameterLengthFloors();
    m_binaryFloor = floors.binary;
    m_characterFloor = floors.character;
    m_widenLengths = floors.apply;
}

AEParameter::AEParameter(const AEParameter& other)
    : AETerminalExprT<AEValueExpr>(other),
      m_inputOutputType(other.m_inputOutputType),
      m_inputValue(other.m_inputValue),
      m_outputValue(other.m_outputValue),
      m_parameterNumber(other.m_parameterNumber),
      m_inputLength(other.m_inputLength),
      m_characterFloor(other.m_characterFloor),
      m_binaryFloor(other.m_binaryFloor),
      m_nullable(other.m_nullable),
      m_hasDefault(other.m_hasDefault),
      m_useDefaultValue(other.m_useDefaultValue),
      m_isInPassdown(other.m_isInPassdown),
      m_widenLengths(other.m_widenLengths),
      m_statementType(CopyOf(other.m_statementType.get())),
      m_boundValueType(CopyOf(other.m_boundValueType.get())) {}

const DSI::DSIColumnMetadata& AEParameter::GetDefaultColumnMetadata() const {
    return GetConstantColumnMetadata();
}

void AEParameter::Accept(AENodeVisitor& visitor) {
    visitor.VisitParameter(this);
}

AEParameter* AEParameter::Clone() const {
    return new AEParameter(*this);
}

AENodeType AEParameter::GetNodeType() const {
    return AE_NT_PARAMETER;
}

orvex_wstring AEParameter::GetLogString() const {
    return orvex_wstring(u"AEParameter");
}

bool AEParameter::IsEqualIgnoringChildren(const AENode* other) const {
    if (other == nullptr || other->GetNodeType() != AE_NT_PARAMETER) {
        return false;
    }
    const AEParameter* parameter = other->GetAsValueExpr()->GetAsParameter();
    return parameter->m_parameterNumber == m_parameterNumber &&
           parameter->m_inputOutputType == m_inputOutputType;
}

const AEParameter* AEParameter::GetAsParameter() const {
    return this;
}

AEParameter* AEParameter::GetAsParameter() {
    return this;
}

SqlTypeMetadata* AEParameter::GetMetadata() {
    if (GetOwnMetadata() == nullptr) {
        InferMetadata();
    }
    return GetOwnMetadata();
}

uint32_t AEParameter::GetColumnSize() {
    GetMetadata();
    return AEValueExpr::GetColumnSize();
}

int32_t AEParameter::IsNullable() {
    return m_nullable;
}

void AEParameter::SetMetadata(Support::AutoPtr<SqlTypeMetadata> metadata) {
    SetMetadataReadAs(std::move(metadata), nullptr);
}

void AEParameter::SetMetadataReadAs(Support::AutoPtr<SqlTypeMetadata> read,
                                    Support::AutoPtr<SqlTypeMetadata> bound) {
    if (!read) {
        ThrowSEInvalidArgument(kAEParameterUnit, __LINE__);
    }
    GetStatementMetadata();
    GetOwnColumnMetadata()->m_length = static_cast<uint32_t>(read->GetLength());
    AEValueExpr::SetMetadata(std::move(read));
    m_boundValueType = std::move(bound);
}

// Kept from the first time it is asked, which is before any binding replaces the inferred type. Nothing
// infers one here: a marker whose place gives it none is refused for that where the statement is typed.
const SqlTypeMetadata* AEParameter::GetStatementMetadata() {
    if (!m_statementType) {
        m_statementType = CopyOf(GetOwnMetadata());
    }
    return m_statementType.get();
}

void AEParameter::SetParameterIndex(uint16_t parameterNumber) {
    if (parameterNumber == 0) {
        ThrowSEInvalidArgument(kAEParameterUnit, __LINE__);
    }
    m_parameterNumber = parameterNumber;
}

void AEParameter::SetInputValue(const void* data, int32_t length) {
    m_inputValue = data;
    m_inputLength = length;
}

const void* AEParameter::GetInputValue(int32_t& out_length) const {
    if (m_isInPassdown) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::CannotQueryParameterValueDuringPassdown));
    }
    out_length = m_inputLength;
    return m_inputValue;
}

bool AEParameter::UseDefaultValue() const {
    if (m_isInPassdown) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::CannotQueryParameterValueDuringPassdown));
    }
    return m_useDefaultValue;
}

// A parameter asked again while it infers answers none, so inference always ends; without a parent,
// or when nothing around tells a type, the parameter is a signed INTEGER.
void AEParameter::InferMetadata() {
    if (m_isInferring) {
        return;
    }
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(m_isInferring);

    // Node types are asked once each: every question is a virtual call, and a statement types each of
    // its markers here.
    AENode* parent = GetParent();
    const int32_t parentType = parent != nullptr ? parent->GetNodeType() : -1;
    if (parentType == AE_NT_VALUE_LIST) {
        AENode* grand = parent->GetParent();
        const int32_t grandType = grand != nullptr ? grand->GetNodeType() : -1;
        if (grandType == AE_NT_PROCEDURE) {
            InferFromProcedureArgument(*grand->GetAsRelationalExpr()->GetAsProcedure(), parent);
            return;
        }
        if (grandType == AE_NT_SCALAR_FN) {
            InferFromScalarFnArgument(*grand->GetAsValueExpr()->GetAsScalarFn(), parent);
            return;
        }
        if (grandType == AE_NT_TABLE_CONSTRUCTOR || grandType == AE_NT_INSERTION_TABLE) {
            if (AENode* insert = FindInsertAbove(grand)) {
                InferFromInsertTarget(insert, parent);
                return;
            }
        }
    }
    // TOP ? has one type whether or not the query also orders its rows.
    if (parentType == AE_NT_TOP || parentType == AE_NT_TOP_N_SORT) {
        const bool isPercent = parentType == AE_NT_TOP
                                   ? static_cast<AETop*>(parent->GetAsRelationalExpr())->IsPercent()
                                   : parent->GetAsQueryOperation()->GetAsTopNSort()->IsPercent();
        MakeMetadata(isPercent ? 8 : -5, true);
        return;
    }
    const SqlTypeMetadata* type = parent != nullptr ? InferFromContext(parent, this) : nullptr;
    if (type == nullptr) {
        MakeMetadata(4, false);
        return;
    }
    Install(*type, type->GetLength(), type->GetOctetLength(), true);
}

void AEParameter::InferFromOperand(AEValueExpr& other, bool underSign, bool isAddend) {
    if (IsTyped()) {
        return;
    }
    if (CountsAsParameter(&other) || (underSign && !CanCarrySign(other.GetMetadata())) ||
        (isAddend && AEParameterIsDatetime(*other.GetMetadata()))) {
        MakeMetadata(4, false);
        return;
    }
    const SqlTypeMetadata* type = MarkerNeighbourType(&other);
    Install(*type, type->GetLength(), type->GetOctetLength(), true);
}

// The function converts each argument to its own argument type, so the parameter is that type exactly,
// unwidened. Equal arguments share one type, hence the first equal one counts.
void AEParameter::InferFromScalarFnArgument(const AEScalarFn& function, AENode* arguments) {
    const AEScalarFn::TypeList& types = function.GetArgumentMetadata();
    for (uint64_t i = 0; i < arguments->GetNumChildren(); ++i) {
        if (arguments->GetChild(i)->IsEqual(this)) {
            if (i >= types.size() || !types[i]) {
                break;
            }
            Install(*types[i], types[i]->GetLength(), types[i]->GetOctetLength(), false);
            return;
        }
    }
    ThrowSELogicError(kAEParameterUnit, __LINE__);
}

// The position among the call's arguments names the parameter description, shifted by a return value
// that only one of the call and the procedure has.
void AEParameter::InferFromProcedureArgument(const AEProcedure& procedure, AENode* arguments) {
    const uint64_t position = static_cast<uint64_t>(PositionIn(arguments, this)) + 1;
    const bool hasReturnValue = procedure.GetProcedure()->HasReturnValue();
    const bool hasMarker = procedure.HasReturnValueMarker();
    if (hasMarker && !hasReturnValue && position == 1) {
        // A return value the procedure does not describe.
        MakeMetadata(4, false);
        m_inputOutputType = kOutputParameter;
        return;
    }
    const uint64_t index = hasMarker && !hasReturnValue
                               ? position - 2
                               : (hasReturnValue && !hasMarker ? position : position - 1);
    const AEProcedure::TypeList& expected = procedure.GetExpectedArgMetadata();
    const auto* descriptions = procedure.GetProcedure()->GetParameters();
    if (index >= expected.size() || !expected[index] || descriptions == nullptr ||
        index >= descriptions->size()) {
        ThrowSELogicError(kAEParameterUnit, __LINE__);
    }
    const SqlTypeMetadata& type = *expected[index];
    Install(type, type.GetLength(), type.GetOctetLength(), false);
    const DSIExtParameterDescription& description = *(*descriptions)[index];
    m_hasDefault = description.m_hasDefaultValue;
    m_inputOutputType = description.m_kind;
    if (!description.m_isUnnamed) {
        SetName(description.m_name);
    }
}

void AEParameter::InferFromInsertTarget(AENode* insertNode, AENode* row) {
    AEInsert* insert = insertNode->GetAsStatement()->GetAsInsert();
    const uint16_t position = PositionIn(row, this);
    AEValueList* columns = insert->GetInsertColumns();
    DSI::IColumn* target = nullptr;
    uint64_t length = 0;
    if (columns != nullptr && columns->GetNumChildren() > 0) {
        // The listed column answers as the table column it refers to: asked once here rather than
        // through the reference for each of the three questions below.
        target = columns->GetValue(position)->GetAsColumn()->GetReferencedColumn();
        length = target->GetColumnSize();
    } else {
        target = insert->GetLeftOperand()->GetColumn(position);
        length = target->GetColumnMetadata()->m_length;
    }
    m_nullable = target->GetColumnMetadata()->m_nullable;
    const SqlTypeMetadata& type = *target->GetMetadata();
    if (type.IsInterval()) {
        Install(type, type.GetLength(), length, false);
        return;
    }
    Install(type, length, length, true);
}

// Made in the node, not aside and copied in: a statement types each of its markers here. Only making
// the type can fail, before the node is touched: the setters check against the same type what the
// source's own setters already checked, so a failed inference still installs nothing.
void AEParameter::Install(const SqlTypeMetadata& type, uint64_t length, uint64_t octetLength, bool widen) {
    const int16_t precision = type.GetPrecision();
    const int16_t scale = type.GetScale();
    SqlTypeMetadata& metadata = MakeMetadata(type.GetSqlType(), type.IsUnsigned());
    metadata.SetPrecision(precision);
    metadata.SetScale(scale);
    if (widen) {
        Widen(metadata, length, octetLength);
    }
    metadata.SetLengthOrIntervalPrecision(length);
    metadata.SetOctetLength(octetLength);
}

void AEParameter::Widen(const SqlTypeMetadata& type, uint64_t& io_length, uint64_t& io_octetLength) const {
    if (type.IsWideCharacter() || type.IsCharacter()) {
        if (m_widenLengths) {
            io_length = std::max<uint64_t>(io_length, m_characterFloor);
        }
        // In bytes of the marker's own encoding: a buffer sized from a character count is too small
        // for text beyond ASCII.
        io_octetLength = AEMetadataUtils::GetCharacterOctetLength(type, io_length);
    } else if (type.IsBinary() && m_widenLengths) {
        io_length = std::max<uint64_t>(io_length, m_binaryFloor);
        io_octetLength = std::max<uint64_t>(io_octetLength, m_binaryFloor);
    }
}

const SqlTypeMetadata* AEParameter::InferFromContext(AENode* node, AENode* from) {
    if (node == nullptr) {
        return nullptr;
    }
    switch (node->GetNodeType()) {
    case AE_NT_COMPARISON:
    case AE_NT_IN_PREDICATE:
    case AE_NT_LIKE_PREDICATE:
    case AE_NT_ADD:
    case AE_NT_DIVIDE:
    case AE_NT_MULTIPLY:
    case AE_NT_SUBTRACT: {
        AENode* other = node->GetChild(0) == from ? node->GetChild(1) : node->GetChild(0);
        if (other == nullptr || CountsAsParameter(other)) {
            return nullptr;
        }
        if (other->GetNodeType() == AE_NT_VALUE_LIST) {
            return InferFromContext(other, node);
        }
        const SqlTypeMetadata* otherType = MarkerNeighbourType(other);
        if (node->GetNodeType() == AE_NT_ADD && AEParameterIsDatetime(*otherType)) {
            return nullptr;
        }
        return otherType;
    }
    case AE_NT_SUBQUERY:
    case AE_NT_TOP:
    case AE_NT_TOP_N_SORT:
        return nullptr;
    case AE_NT_NEGATE: {
        const SqlTypeMetadata* type = InferFromContext(node->GetParent(), node);
        return CanCarrySign(type) ? type : nullptr;
    }
    case AE_NT_RENAME:
        return InferFromContext(node->GetParent(), node);
    case AE_NT_VALUE_LIST: {
        AENode* parent = node->GetParent();
        const int32_t parentType = parent != nullptr ? parent->GetNodeType() : -1;
        // A row tested against a subquery's rows: each value is compared with the subquery's column
        // in the same place.
        if ((parentType == AE_NT_IN_PREDICATE || parentType == AE_NT_QUANTIFIED_COMPARISON) &&
            parent->GetChild(0) == node && parent->GetChild(1)->GetNodeType() == AE_NT_SUBQUERY) {
            AERelationalExpr* rows = parent->GetChild(1)->GetAsRelationalExpr();
            const uint16_t position = PositionIn(node, from);
            return position < rows->GetColumnCount() ? rows->GetColumn(position)->GetMetadata() : nullptr;
        }
        // A literal tells only the kind of the values: another value of the list, or what the list is
        // compared with, tells more.
        AENode* literal = nullptr;
        if (parentType != AE_NT_AGGREGATE && parentType != AE_NT_PROJECT && parentType != AE_NT_SELECT) {
            for (uint64_t i = 0; i < node->GetNumChildren(); ++i) {
                AENode* element = node->GetChild(i);
                if (element != from && !CountsAsParameter(element)) {
                    if (!IsLiteralNeighbour(element)) {
                        return element->GetAsValueExpr()->GetMetadata();
                    }
                    literal = literal != nullptr ? literal : element;
                }
            }
        }
        if (parent != nullptr && parent != from &&
            (parentType == AE_NT_COMPARISON || parentType == AE_NT_IN_PREDICATE)) {
            if (const SqlTypeMetadata* type = InferFromContext(parent, node);
                type != nullptr || literal == nullptr) {
                return type;
            }
        }
        if (literal != nullptr) {
            return MarkerNeighbourType(literal);
        }
        // COALESCE tests each argument for NULL and then returns it: the tested copy of a marker takes
        // the type of the returned one, so that one bound value converts alike in both.
        if (parentType == AE_NT_NULL_PREDICATE) {
            AENode* negation = parent->GetParent();
            AENode* clause = negation != nullptr ? negation->GetParent() : nullptr;
            if (negation != nullptr && negation->GetNodeType() == AE_NT_NOT && clause != nullptr &&
                clause->GetNodeType() == AE_NT_SEARCHED_WHEN_CLAUSE && clause->GetChild(0) == negation) {
                return InferFromSearchedCaseResults(
                    *clause->GetParent()->GetParent()->GetAsValueExpr()->GetAsSearchedCase(),
                    clause->GetChild(1));
            }
        }
        return nullptr;
    }
    case AE_NT_SET_CLAUSE:
        return node->GetChild(0)->GetAsValueExpr()->GetMetadata();
    case AE_NT_SIMPLE_CASE: {
        AESimpleCase* simpleCase = node->GetAsValueExpr()->GetAsSimpleCase();
        // An ELSE result is chosen against the THEN results; the operand is compared with the WHEN
        // values.
        if (simpleCase->HasElseClause() && simpleCase->GetElseClause() == from) {
            return InferFromContext(simpleCase->GetWhenClauseList(), from);
        }
        return simpleCase->GetCaseOperandComparisonMetadata();
    }
    case AE_NT_SIMPLE_WHEN_CLAUSE: {
        AESimpleCase* simpleCase = node->GetParent()->GetParent()->GetAsValueExpr()->GetAsSimpleCase();
        if (node->GetChild(0) == from) {
            return simpleCase->GetCaseOperand()->GetMetadata();
        }
        if (const SqlTypeMetadata* type = InferFromContext(simpleCase->GetWhenClauseList(), node)) {
            return type;
        }
        // No other result and no ELSE tells what the CASE returns: no bound value could be converted.
        if (!simpleCase->HasElseClause()) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::DynParamNotAllowed),
                                      {Support::orvex_wstring(u"CASE")});
        }
        AEValueExpr* elseClause = simpleCase->GetElseClause();
        return CountsAsParameter(elseClause) ? nullptr : MarkerNeighbourType(elseClause);
    }
    case AE_NT_SEARCHED_WHEN_CLAUSE:
        // A THEN result is chosen against the other results; a WHEN condition holds no values here.
        return node->GetChild(1) == from
                   ? InferFromSearchedCaseResults(
                         *node->GetParent()->GetParent()->GetAsValueExpr()->GetAsSearchedCase(), from)
                   : nullptr;
    case AE_NT_SEARCHED_CASE:
        return InferFromSearchedCaseResults(*node->GetAsValueExpr()->GetAsSearchedCase(), from);
    default:
        ThrowAEInvalidAet(kAEParameterUnit, __LINE__);
    }
}

// The first result of the CASE other than the parameter's own that is typed: neither a parameter nor
// the untyped NULL, which the rewritten NULLIF and COALESCE place among the results.
const SqlTypeMetadata* AEParameter::InferFromSearchedCaseResults(AESearchedCase& searchedCase, AENode* from) {
    AEValueList* whenClauses = searchedCase.GetWhenClauseList();
    std::vector<AENode*> results;
    results.reserve(whenClauses->GetNumChildren() + 1);
    for (uint64_t i = 0; i < whenClauses->GetNumChildren(); ++i) {
        results.push_back(whenClauses->GetChild(i)->GetChild(1));
    }
    if (searchedCase.HasElseClause()) {
        results.push_back(searchedCase.GetElseClause());
    }
    for (AENode* result : results) {
        if (result != from && !CountsAsParameter(result) && result->GetNodeType() != AE_NT_NULL) {
            return MarkerNeighbourType(result);
        }
    }
    // NULLIF(a, b) returns a copy of a, compared with b in its one condition: that copy types as the
    // compared one does.
    if (searchedCase.HasElseClause() && searchedCase.GetElseClause() == from &&
        whenClauses->GetNumChildren() == 1) {
        AENode* condition = whenClauses->GetChild(0)->GetChild(0);
        if (condition->GetNodeType() == AE_NT_COMPARISON) {
            return InferFromContext(condition, condition->GetChild(0));
        }
    }
    return nullptr;
}

}  // namespace Orvex::SQLEngine
