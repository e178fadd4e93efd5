#include "SQLEngine/AETree/Value/AENull.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

AENull::AENull() = default;

AENull::AENull(const AENull& other) : AETerminalExprT<AEValueExpr>(other) {}

AENull::~AENull() = default;

const DSI::DSIColumnMetadata& AENull::GetDefaultColumnMetadata() const {
    return GetConstantColumnMetadata();
}

void AENull::Accept(AENodeVisitor& visitor) {
    visitor.VisitNull(this);
}

AENull* AENull::Clone() const {
    return new AENull(*this);
}

AENodeType AENull::GetNodeType() const {
    return AE_NT_NULL;
}

Support::orvex_wstring AENull::GetLogString() const {
    return Support::orvex_wstring(u"AENull");
}

Support::SqlTypeMetadata* AENull::GetMetadata() {
    if (!m_nullMetadata) {
        Support::AutoPtr<Support::SqlTypeMetadata> metadata =
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(-8, false, 0);
        metadata->SetOctetLength(Support::EncodingInfo::GetNumBytesInCodeUnit(metadata->GetEncoding()));
        metadata->SetLengthOrIntervalPrecision(1);
        m_nullMetadata = std::move(metadata);
    }
    return m_nullMetadata.get();
}

}  // namespace Orvex::SQLEngine
