#include "SQLEngine/Materializer/ETComparisonMaterializer.h"

#include <utility>

#include <sqlext.h>

#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"
#include "SQLEngine/DSIExt/IFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETBigintDoubleComparison.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/Boolean/ETInVLPredicate.h"
#include "SQLEngine/ETree/Boolean/ETOr.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Materializer/ETPredicateWarningListener.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SharedPtr;

namespace {

// A row value of exactly one element: the engine compares single values only.
void RequireSingleValueComparisonRow(const AEValueList* row) {
    if (row == nullptr || row->GetNumChildren() != 1) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::RowConstructorNotSupported));
    }
}

// The collation both sides are compared under; none only for a predicate that was never typed.
const DSI::DSICollation* ComparisonCollationOf(AEBooleanExpr& predicate) {
    const DSI::DSIColumnMetadata* columnMetadata = predicate.GetCoercedColumnMetadata();
    return columnMetadata == nullptr ? nullptr : &columnMetadata->m_collation;
}

// Whether values compare the same in either type: one code and sign and, but for REAL and DOUBLE whose
// precision is only described, one precision and scale. Lengths differ where the list's type is the
// longer and change no answer.
bool ComparesAlike(const Support::SqlTypeMetadata& one, const Support::SqlTypeMetadata& other) {
    if (one.GetSqlType() != other.GetSqlType() || one.IsUnsigned() != other.IsUnsigned()) {
        return false;
    }
    return Support::SqlDataTypeUtilities::GetInstance().IsApproximateNumericType(one.GetSqlType()) ||
           (one.GetPrecision() == other.GetPrecision() && one.GetScale() == other.GetScale());
}

// A parameter bound for this execution, bare or negated: -? has the type of its parameter.
bool IsParameterOperand(AEValueExpr& operand) {
    AEValueExpr* node = &operand;
    while (node->GetNodeType() == AE_NT_NEGATE) {
        node = node->GetAsUnaryValueExpr()->GetOperand();
    }
    return node->GetNodeType() == AE_NT_PARAMETER;
}

// A parameter has the type the application binds for this execution, which may hold values the type
// it was prepared with does not (2.5 bound as a DOUBLE against an INTEGER): the comparison is typed
// again for it, as for a literal of that type. Null where the prepared type stands.
AutoPtr<Support::SqlTypeMetadata> TypeForBoundParameters(AEComparison& node) {
    AEValueExpr& left = *node.GetLeftOperand()->GetValue(0);
    AEValueExpr& right = *node.GetRightOperand()->GetValue(0);
    if (!IsParameterOperand(left) && !IsParameterOperand(right)) {
        return nullptr;
    }
    AutoPtr<Support::SqlTypeMetadata> bound = AEMetadataUtils::GetComparisonMetadataForOperands(left, right);
    if (AEMetadataUtils::IsSameType(*bound, *node.GetCoercedMetadata())) {
        return nullptr;
    }
    return bound;
}

// A parameter meets a subquery's column as it meets any other value: typed for the value bound, not
// brought to the type the column gave it when prepared (3.5 to 3 against an INTEGER column). Null
// where the prepared type stands.
AutoPtr<Support::SqlTypeMetadata> TypeForBoundParameter(AEBooleanExpr& predicate, AEValueList& row,
                                                        AERelationalExpr& subquery) {
    AEValueExpr& left = *row.GetValue(0);
    if (!IsParameterOperand(left)) {
        return nullptr;
    }
    DSI::IColumn* column = subquery.GetColumn(0);
    DSI::DSIColumnMetadata working(*column->GetColumnMetadata());
    AutoPtr<Support::SqlTypeMetadata> bound =
        AEMetadataUtils::GetItemsComparisonMetadata(left, {column}, working);
    if (AEMetadataUtils::IsSameType(*bound, *predicate.GetCoercedMetadata())) {
        return nullptr;
    }
    return bound;
}

// Exact values compare exactly whatever their scales, and bringing one to the common scale of the two
// may need more digits than an exact value holds (38 whole digits against 37 places): an exact value
// compared as an exact number is left as it is.
bool ComparedAsItIs(const Support::SqlTypeMetadata& own, const Support::SqlTypeMetadata& type) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    return types.IsExactNumericType(type.GetSqlType()) && types.IsExactNumericType(own.GetSqlType());
}

void ConvertComparedValueIfNeeded(AEValueExpr* node, const Support::SqlTypeMetadata& type,
                                  SharedPtr<ETValueExpr>& io_value, Support::IWarningListener* listener) {
    if (!ComparedAsItIs(*node->GetMetadata(), type)) {
        ETMaterializerUtils::ConvertValueIfNeeded(node, type, io_value, listener);
    }
}

bool ComparisonNullAsEmptyFlagOf(ETMaterializer& materializer) {
    return materializer.GetExecutorContext()->GetDataEngineContext()->GetCaseInsensitiveFlag();
}

bool IsBigint(const Support::SqlTypeMetadata& type) {
    return type.GetSqlType() == SQL_BIGINT;
}

// A BIGINT compared in DOUBLE with an approximate value is compared by the two exact values instead, as
// an index seek compares them: the DOUBLE holds no more than 53 bits of the BIGINT. Null for any other
// comparison.
AutoPtr<ETBooleanExpr> MakeBigintDoubleComparison(ETMaterializer& materializer, int32_t operatorCode,
                                                  AEValueExpr& left, AEValueExpr& right,
                                                  Support::SqlTypeMetadata& type) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    const bool integerIsLeft = IsBigint(*left.GetMetadata());
    AEValueExpr& other = integerIsLeft ? right : left;
    if ((type.GetSqlType() != SQL_DOUBLE && type.GetSqlType() != SQL_FLOAT) ||
        (!integerIsLeft && !IsBigint(*right.GetMetadata())) ||
        !types.IsApproximateNumericType(other.GetMetadata()->GetSqlType())) {
        return nullptr;
    }
    AEValueExpr& integer = integerIsLeft ? left : right;
    SharedPtr<ETValueExpr> integerValue = materializer.MaterializeValueExpr(&integer);
    SharedPtr<ETValueExpr> otherValue = materializer.MaterializeValueExpr(&other);
    ETMaterializerUtils::ConvertValueIfNeeded(&other, type, otherValue,
                                              &ETPredicateWarningListener::GetInstance());
    return AutoPtr<ETBooleanExpr>(new ETBigintDoubleComparison(
        operatorCode, integer.GetMetadata(), &type, integerIsLeft ? integerValue : otherValue,
        integerIsLeft ? otherValue : integerValue, integerIsLeft));
}

}  // namespace

ETComparisonMaterializer::ETComparisonMaterializer(ETMaterializer* materializer)
    : m_materializer(materializer) {
    if (materializer == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
}

AutoPtr<ETBooleanExpr> ETComparisonMaterializer::MaterializeComparison(AEComparison* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    RequireSingleValueComparisonRow(node->GetLeftOperand());
    RequireSingleValueComparisonRow(node->GetRightOperand());
    AutoPtr<Support::SqlTypeMetadata> bound = TypeForBoundParameters(*node);
    Support::SqlTypeMetadata& type = bound ? *bound : *node->GetCoercedMetadata();
    AutoPtr<ETBooleanExpr> exact = MakeBigintDoubleComparison(*m_materializer, node->GetComparisonOp(),
                                                              *node->GetLeftOperand()->GetValue(0),
                                                              *node->GetRightOperand()->GetValue(0), type);
    if (exact) {
        return exact;
    }
    SharedPtr<ETValueExpr> left = MaterializeOperand(node->GetLeftOperand(), type);
    SharedPtr<ETValueExpr> right = MaterializeOperand(node->GetRightOperand(), type);
    return ETComparisonFactory::MakeNewComparison(
        node->GetComparisonOp(), &type, ComparisonCollationOf(*node), std::move(left), std::move(right),
        m_materializer->GetFunctorFactory(), m_materializer->GetCollatorFactory(),
        ComparisonNullAsEmptyFlagOf(*m_materializer));
}

AutoPtr<ETBooleanExpr> ETComparisonMaterializer::MaterializeQuantifiedComparison(
    AEQuantifiedComparison* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    RequireSingleValueComparisonRow(node->GetLeftOperand());
    AutoPtr<Support::SqlTypeMetadata> bound =
        TypeForBoundParameter(*node, *node->GetLeftOperand(), *node->GetRightOperand());
    Support::SqlTypeMetadata& type = bound ? *bound : *node->GetCoercedMetadata();
    SharedPtr<ETValueExpr> left = MaterializeOperand(node->GetLeftOperand(), type);
    AutoPtr<ETRelationalExpr> subquery = MaterializeSubQuery(node->GetRightOperand(), type);
    return ETComparisonFactory::MakeNewQuantifiedComparison(
        node->GetQuantifierType(), node->GetComparisonOp(), &type, ComparisonCollationOf(*node),
        std::move(left), std::move(subquery), m_materializer->GetCollatorFactory(),
        ComparisonNullAsEmptyFlagOf(*m_materializer));
}

AutoPtr<ETBooleanExpr> ETComparisonMaterializer::MaterializeInPredicate(AEInPredicate* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    RequireSingleValueComparisonRow(node->GetLeftOperand());
    AENode* right = node->GetRightOperand();
    const AENodeType rightType = right == nullptr ? AE_NT_NULL : right->GetNodeType();
    if (rightType != AE_NT_SUBQUERY && rightType != AE_NT_VALUE_LIST) {
        ThrowAEInvalidAet(kSourceUnit, __LINE__);
    }
    Support::SqlTypeMetadata* type = node->GetCoercedMetadata();
    const DSI::DSICollation* collation = ComparisonCollationOf(*node);
    IFunctorFactory* functorFactory = m_materializer->GetFunctorFactory();
    ICollatorFactory* collatorFactory = m_materializer->GetCollatorFactory();
    const bool nullAsEmpty = ComparisonNullAsEmptyFlagOf(*m_materializer);

    if (rightType == AE_NT_SUBQUERY) {
        AERelationalExpr& relation = *right->GetAsRelationalExpr();
        AutoPtr<Support::SqlTypeMetadata> bound =
            TypeForBoundParameter(*node, *node->GetLeftOperand(), relation);
        Support::SqlTypeMetadata& compared = bound ? *bound : *type;
        SharedPtr<ETValueExpr> left = MaterializeOperand(node->GetLeftOperand(), compared);
        AutoPtr<ETRelationalExpr> subquery = MaterializeSubQuery(&relation, compared);
        return ETComparisonFactory::MakeNewInPredicate(&compared, collation, std::move(left),
                                                       std::move(subquery), collatorFactory, functorFactory,
                                                       nullAsEmpty);
    }

    AutoPtr<DSIExtBinaryFunctor> functor;
    if (functorFactory != nullptr) {
        functor =
            functorFactory->CreateComparisonFunctor(AE_COMPARISON_EQ, *type, collation, collatorFactory);
    }
    if (functor) {
        SharedPtr<ETValueExpr> left = MaterializeOperand(node->GetLeftOperand(), *node->GetCoercedMetadata());
        AutoPtr<ETValueList> values =
            MaterializeInValueList(right->GetAsValueList(), type, &ETPredicateWarningListener::GetInstance());
        return AutoPtr<ETBooleanExpr>(
            new ETInVLPredicate(type, std::move(left), std::move(values), std::move(functor)));
    }
    return ETMaterializerUtils::MaterializeInListAsDisjunction(
        *m_materializer, node->GetLeftOperand()->GetValue(0), right->GetAsValueList(), type, collation);
}

SharedPtr<ETValueExpr> ETComparisonMaterializer::MaterializeOperand(AEValueList* row,
                                                                    const Support::SqlTypeMetadata& type) {
    AEValueExpr* element = row->GetValue(0);
    SharedPtr<ETValueExpr> operand = m_materializer->MaterializeValueExpr(element);
    ConvertComparedValueIfNeeded(element, type, operand, &ETPredicateWarningListener::GetInstance());
    return operand;
}

AutoPtr<ETRelationalExpr> ETComparisonMaterializer::MaterializeSubQuery(
    AERelationalExpr* subquery, const Support::SqlTypeMetadata& type) {
    DSIExtExecutorContext* context = m_materializer->GetExecutorContext();
    AutoPtr<ETRelationalExpr> result;
    {
        AutoPtr<ETMaterializer> own = context->GetQueryExecutor()->CreateMaterializer();
        result = own->MaterializeRelationalExpr(subquery, nullptr);
    }
    if (!ComparedAsItIs(*subquery->GetColumn(0)->GetMetadata(), type)) {
        ETMaterializerUtils::ConvertSubqueryColumnIfNeeded(type, subquery, result,
                                                           &ETPredicateWarningListener::GetInstance());
    }
    return result;
}

AutoPtr<ETValueList> ETComparisonMaterializer::MaterializeInValueList(AEValueList* list,
                                                                      Support::SqlTypeMetadata* type,
                                                                      Support::IWarningListener* listener) {
    AutoPtr<ETValueList> values(new ETValueList());
    for (uint64_t i = 0; i < list->GetNumChildren(); ++i) {
        AEValueExpr* element = list->GetValue(i);
        SharedPtr<ETValueExpr> value = m_materializer->MaterializeValueExpr(element);
        ConvertComparedValueIfNeeded(element, *type, value, listener);
        values->AddNode(std::move(value));
    }
    return values;
}

AutoPtr<ETBooleanExpr> ETMaterializerUtils::MaterializeInListAsDisjunction(
    ETMaterializer& materializer, AEValueExpr* leftElement, AEValueList* list, Support::SqlTypeMetadata* type,
    const DSI::DSICollation* collation) {
    Support::IWarningListener* listener = &ETPredicateWarningListener::GetInstance();
    const bool nullAsEmpty = ComparisonNullAsEmptyFlagOf(materializer);
    const SharedPtr<ETValueExpr> left = materializer.MaterializeValueExpr(leftElement);
    SharedPtr<ETValueExpr> leftInListType = left;
    ConvertComparedValueIfNeeded(leftElement, *type, leftInListType, listener);
    AutoPtr<ETBooleanExpr> chain;
    for (uint64_t i = 0; i < list->GetNumChildren(); ++i) {
        AEValueExpr* element = list->GetValue(i);
        // A NULL has no type of its own to compare in; the list's serves.
        AutoPtr<Support::SqlTypeMetadata> own;
        if (element->GetNodeType() != AE_NT_NULL) {
            own = AEMetadataUtils::GetComparisonMetadataForOperands(*leftElement, *element);
        }
        Support::SqlTypeMetadata& equalityType = own && !ComparesAlike(*own, *type) ? *own : *type;
        AutoPtr<ETBooleanExpr> equality =
            MakeBigintDoubleComparison(materializer, AE_COMPARISON_EQ, *leftElement, *element, equalityType);
        if (!equality) {
            SharedPtr<ETValueExpr> value = materializer.MaterializeValueExpr(element);
            ConvertComparedValueIfNeeded(element, equalityType, value, listener);
            SharedPtr<ETValueExpr> operand = leftInListType;
            if (&equalityType != type) {
                operand = left;
                ConvertComparedValueIfNeeded(leftElement, equalityType, operand, listener);
            }
            equality = ETComparisonFactory::MakeNewComparison(
                AE_COMPARISON_EQ, &equalityType, collation, std::move(operand), std::move(value),
                materializer.GetFunctorFactory(), materializer.GetCollatorFactory(), nullAsEmpty);
        }
        chain = chain ? AutoPtr<ETBooleanExpr>(new ETOr(std::move(chain), std::move(equality)))
                      : std::move(equality);
    }
    return chain;
}

}  // namespace Orvex::SQLEngine
