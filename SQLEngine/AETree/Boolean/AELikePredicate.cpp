#include "SQLEngine/AETree/Boolean/AELikePredicate.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAELikePredicateUnit = "AETree\\Boolean\\AELikePredicate";
constexpr int16_t kChar = 1;
constexpr int32_t kAELikePredicateBooleanOperation = 4;
constexpr int32_t kLikePredicate = 62;

// A non-character operand is matched as its CHAR form, when it has one.
int16_t MatchedType(const Support::SqlTypeMetadata& type) {
    if (type.IsCharacter() || type.IsWideCharacter()) {
        return type.GetSqlType();
    }
    if (!AEUtils::IsConversionSupported(type.GetSqlType(), kChar)) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::LikePredicateRequiresCharTypes));
    }
    return kChar;
}

}  // namespace

AELikePredicate::AELikePredicate(DSIExtDataEngineContext* context, Support::SharedPtr<AEValueExpr> value,
                                 Support::SharedPtr<AEValueExpr> pattern,
                                 Support::SharedPtr<AEValueExpr> escape)
    : AELikePredicateBase(std::move(value), std::move(pattern)), m_escape(std::move(escape)) {
    if (m_escape) {
        m_escape->SetParent(this);
    }
    InitializeMetadata(context);
}

AELikePredicate::AELikePredicate(const AELikePredicate& other)
    : AELikePredicateBase(other),
      m_escape(AECloneOperand<Support::SharedPtr<AEValueExpr>>(other.m_escape.Get())) {
    AEParentIfPresent(this, m_escape);
}

AELikePredicate::~AELikePredicate() {
    AEReleaseOperand(m_escape);
}

void AELikePredicate::Accept(AENodeVisitor& visitor) {
    visitor.VisitLikePredicate(this);
}

AELikePredicate* AELikePredicate::Clone() const {
    return new AELikePredicate(*this);
}

AENodeType AELikePredicate::GetNodeType() const {
    return AE_NT_LIKE_PREDICATE;
}

Support::orvex_wstring AELikePredicate::GetLogString() const {
    return Support::orvex_wstring(u"AELikePredicate");
}

uint64_t AELikePredicate::GetNumChildren() const {
    return m_escape ? 3 : 2;
}

const AENode* AELikePredicate::GetChild(uint64_t index) const {
    return const_cast<AELikePredicate*>(this)->GetChild(index);
}

AENode* AELikePredicate::GetChild(uint64_t index) {
    if (index < 2) {
        return AELikePredicateBase::GetChild(index);
    }
    if (index == 2 && m_escape) {
        return m_escape.Get();
    }
    ThrowSEInvalidArgument(kAELikePredicateUnit, __LINE__);
}

bool AELikePredicate::IsPredicate() const {
    return true;
}

const AELikePredicate* AELikePredicate::GetAsLikePredicate() const {
    return this;
}

AELikePredicate* AELikePredicate::GetAsLikePredicate() {
    return this;
}

void AELikePredicate::SetEscapeCharacter(Support::SharedPtr<AEValueExpr> escape) {
    AEInstallOperand(this, m_escape, std::move(escape), "SetEscapeCharacter", kAELikePredicateUnit);
}

Support::SharedPtr<AEValueExpr> AELikePredicate::TakeEscapeCharacter() {
    return AETakeOperand(m_escape, "TakeEscapeCharacter", kAELikePredicateUnit);
}

// The character rule and the operand check come before the handler: a data engine may pick the
// character type, not allow a match over something that is no text at all.
void AELikePredicate::InitializeMetadata(DSIExtDataEngineContext* context) {
    AEValueExpr& value = *GetLeftOperand();
    AEValueExpr& pattern = *GetRightOperand();
    const int16_t valueType = MatchedType(*value.GetMetadata());
    const int16_t patternType = MatchedType(*pattern.GetMetadata());
    AESemantics::CheckPredicateOperandTypes(valueType, patternType, kLikePredicate);
    ICoercionHandler& handler = CoercionHandlerOf(context);
    Support::AutoPtr<Support::SqlTypeMetadata> type = handler.CoerceLikeType(
        *value.GetMetadata(), *pattern.GetMetadata(), value.GetColumnSize(), pattern.GetColumnSize());
    if (!type) {
        const int16_t sqlType = AESqlTypesLookupTable::GetResultTypeForTypes(
            kAELikePredicateBooleanOperation, valueType, true, patternType, true);
        type = Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0);
    }
    SetCoercedMetadata(type.release());
}

}  // namespace Orvex::SQLEngine
