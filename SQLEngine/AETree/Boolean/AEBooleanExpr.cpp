#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAEBooleanExprUnit = "AETree\\Boolean\\AEBooleanExpr";
}  // namespace

AEBooleanExpr::AEBooleanExpr() = default;

AEBooleanExpr::AEBooleanExpr(const AEBooleanExpr& other)
    : AENode(other),
      m_coercedColumnMetadata(other.m_coercedColumnMetadata),
      m_isOptimized(other.m_isOptimized) {
    if (other.m_coercedMetadata) {
        m_coercedMetadata.reset(new Support::SqlTypeMetadata(*other.m_coercedMetadata));
    }
}

// The column record goes before the type.
AEBooleanExpr::~AEBooleanExpr() {
    m_coercedColumnMetadata.reset();
}

bool AEBooleanExpr::IsBooleanExpr() const {
    return true;
}

const AEBooleanExpr* AEBooleanExpr::GetAsBooleanExpr() const {
    return this;
}

AEBooleanExpr* AEBooleanExpr::GetAsBooleanExpr() {
    return this;
}

bool AEBooleanExpr::IsBinaryBooleanExpr() const {
    return false;
}

bool AEBooleanExpr::IsPredicate() const {
    return false;
}

void AEBooleanExpr::SetCoercedMetadata(Support::SqlTypeMetadata* metadata) {
    if (metadata != m_coercedMetadata.get()) {
        m_coercedMetadata.reset(metadata);
    }
}

Support::SqlTypeMetadata* AEBooleanExpr::GetCoercedMetadata() {
    return m_coercedMetadata.get();
}

void AEBooleanExpr::SetCoercedColumnMetadata(DSI::DSIColumnMetadata* columnMetadata) {
    if (columnMetadata == GetCoercedColumnMetadata()) {
        return;
    }
    Support::AutoPtr<DSI::DSIColumnMetadata> taken(columnMetadata);
    if (taken) {
        m_coercedColumnMetadata.emplace(std::move(*taken));
    } else {
        m_coercedColumnMetadata.reset();
    }
}

const DSI::DSIColumnMetadata* AEBooleanExpr::GetCoercedColumnMetadata() const {
    return m_coercedColumnMetadata ? &*m_coercedColumnMetadata : nullptr;
}

DSI::DSIColumnMetadata* AEBooleanExpr::GetCoercedColumnMetadata() {
    return m_coercedColumnMetadata ? &*m_coercedColumnMetadata : nullptr;
}

void AEBooleanExpr::SetOptimized(bool optimized) {
    m_isOptimized = optimized;
}

bool AEBooleanExpr::IsOptimized() const {
    return m_isOptimized;
}

void AEBooleanExpr::SetETBooleanExpr(ETBooleanExpr* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument("AETree\\AEBooleanExpr", __LINE__);
    }
    m_etBooleanExpr = node;
}

const AEBinaryBooleanExpr* AEBooleanExpr::GetAsBinaryBooleanExpr() const {
    ThrowSEInvalidOperation("GetAsBinaryBooleanExpr", kAEBooleanExprUnit, __LINE__);
}

AEBinaryBooleanExpr* AEBooleanExpr::GetAsBinaryBooleanExpr() {
    ThrowSEInvalidOperation("GetAsBinaryBooleanExpr", kAEBooleanExprUnit, __LINE__);
}

const AEAnd* AEBooleanExpr::GetAsAnd() const {
    ThrowSEInvalidOperation("GetAsAnd", kAEBooleanExprUnit, __LINE__);
}

AEAnd* AEBooleanExpr::GetAsAnd() {
    ThrowSEInvalidOperation("GetAsAnd", kAEBooleanExprUnit, __LINE__);
}

const AEBooleanTrue* AEBooleanExpr::GetAsBooleanTrue() const {
    ThrowSEInvalidOperation("GetAsBooleanTrue", kAEBooleanExprUnit, __LINE__);
}

AEBooleanTrue* AEBooleanExpr::GetAsBooleanTrue() {
    ThrowSEInvalidOperation("GetAsBooleanTrue", kAEBooleanExprUnit, __LINE__);
}

const AEComparison* AEBooleanExpr::GetAsComparison() const {
    ThrowSEInvalidOperation("GetAsComparison", kAEBooleanExprUnit, __LINE__);
}

AEComparison* AEBooleanExpr::GetAsComparison() {
    ThrowSEInvalidOperation("GetAsComparison", kAEBooleanExprUnit, __LINE__);
}

const AEExistsPredicate* AEBooleanExpr::GetAsExistsPredicate() const {
    ThrowSEInvalidOperation("GetAsExistsPredicate", kAEBooleanExprUnit, __LINE__);
}

AEExistsPredicate* AEBooleanExpr::GetAsExistsPredicate() {
    ThrowSEInvalidOperation("GetAsExistsPredicate", kAEBooleanExprUnit, __LINE__);
}

const AEInPredicate* AEBooleanExpr::GetAsInPredicate() const {
    ThrowSEInvalidOperation("GetAsInPredicate", kAEBooleanExprUnit, __LINE__);
}

AEInPredicate* AEBooleanExpr::GetAsInPredicate() {
    ThrowSEInvalidOperation("GetAsInPredicate", kAEBooleanExprUnit, __LINE__);
}

const AELikePredicate* AEBooleanExpr::GetAsLikePredicate() const {
    ThrowSEInvalidOperation("GetAsLikePredicate", kAEBooleanExprUnit, __LINE__);
}

AELikePredicate* AEBooleanExpr::GetAsLikePredicate() {
    ThrowSEInvalidOperation("GetAsLikePredicate", kAEBooleanExprUnit, __LINE__);
}

const AENot* AEBooleanExpr::GetAsNot() const {
    ThrowSEInvalidOperation("GetAsNot", kAEBooleanExprUnit, __LINE__);
}

AENot* AEBooleanExpr::GetAsNot() {
    ThrowSEInvalidOperation("GetAsNot", kAEBooleanExprUnit, __LINE__);
}

const AENullPredicate* AEBooleanExpr::GetAsNullPredicate() const {
    ThrowSEInvalidOperation("GetAsNullPredicate", kAEBooleanExprUnit, __LINE__);
}

AENullPredicate* AEBooleanExpr::GetAsNullPredicate() {
    ThrowSEInvalidOperation("GetAsNullPredicate", kAEBooleanExprUnit, __LINE__);
}

const AEOr* AEBooleanExpr::GetAsOr() const {
    ThrowSEInvalidOperation("GetAsOr", kAEBooleanExprUnit, __LINE__);
}

AEOr* AEBooleanExpr::GetAsOr() {
    ThrowSEInvalidOperation("GetAsOr", kAEBooleanExprUnit, __LINE__);
}

const AEQuantifiedComparison* AEBooleanExpr::GetAsQuantifiedComparison() const {
    ThrowSEInvalidOperation("GetAsQuantifiedComparison", kAEBooleanExprUnit, __LINE__);
}

AEQuantifiedComparison* AEBooleanExpr::GetAsQuantifiedComparison() {
    ThrowSEInvalidOperation("GetAsQuantifiedComparison", kAEBooleanExprUnit, __LINE__);
}

ICoercionHandler& AEBooleanExpr::CoercionHandlerOf(DSIExtDataEngineContext* context) {
    if (context == nullptr) {
        ThrowSEInvalidArgument(kAEBooleanExprUnit, __LINE__);
    }
    return *context->GetCustomBehaviorProvider()->GetCoercionHandler();
}

void AEBooleanExpr::UpdateMetadata(DSIExtDataEngineContext*) {}

void AEBooleanExpr::InstallCoercion(ICoercionHandler& handler,
                                    Support::AutoPtr<Support::SqlTypeMetadata> type,
                                    const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right) {
    DSI::DSIColumnMetadata& record = m_coercedColumnMetadata.emplace();
    AEMetadataUtils::DeriveResultColumnAttributes(AEMetadataUtils::kRuleComparison, left, right, record);
    handler.OnCoercionDone(left, right, record);
    SetCoercedMetadata(type.release());
}

}  // namespace Orvex::SQLEngine
