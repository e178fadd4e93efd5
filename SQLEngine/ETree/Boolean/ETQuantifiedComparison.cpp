#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETQuantifiedComparison::ETQuantifiedComparison(int32_t quantifier, Support::SqlTypeMetadata* metadata,
                                               Support::SharedPtr<ETValueExpr> left,
                                               Support::AutoPtr<ETRelationalExpr> subquery)
    : ETComplexBooleanExpr(metadata, std::move(left), std::move(subquery)), m_quantifier(quantifier) {
    if (quantifier != kAll && quantifier != kAny) {
        ThrowSEInvalidArgument("ETree\\Boolean\\ETQuantifiedComparison", __LINE__);
    }
}

void ETQuantifiedComparison::Accept(ETNodeVisitor& visitor) {
    visitor.VisitQuantifiedComparison(this);
}

Support::orvex_wstring ETQuantifiedComparison::GetLogString() const {
    return MakeLogString(u"ETQuantifiedComparison");
}

Support::orvex_wstring ETQuantifiedComparison::MakeLogString(const char16_t* name) const {
    Support::orvex_wstring text(name);
    text += (m_quantifier == kAny) ? u" ANY" : u" ALL";
    return text;
}

}  // namespace Orvex::SQLEngine
