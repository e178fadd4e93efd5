#include "SQLEngine/AEProcessor/AEBuilder/AEGroupListBuilder.h"

#include <cstdint>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/Value/AELiteral.h"

namespace Orvex::SQLEngine {

namespace {

constexpr int32_t kAEGroupListBuilderUnsignedIntegerLiteral = 9;

}  // namespace

bool AEGroupListBuilder::GetGroupByPosition(const AEValueExpr& item, uint16_t& out_position) {
    if (item.GetNodeType() != AE_NT_LITERAL) {
        return false;
    }
    const AELiteral* literal = item.GetAsLiteral();
    if (literal->GetLiteralType() != kAEGroupListBuilderUnsignedIntegerLiteral) {
        return false;
    }
    const Support::orvex_wstring& text = literal->GetLiteralValue();
    const char16_t* digits = text.GetConstBuffer();
    const int32_t length = text.GetLength();
    uint32_t value = 0;
    bool valid = length > 0;
    for (int32_t i = 0; valid && i < length; ++i) {
        valid = digits[i] >= u'0' && digits[i] <= u'9';
        value = value * 10 + static_cast<uint32_t>(digits[i] - u'0');
        valid = valid && value <= UINT16_MAX;
    }
    if (!valid || value == 0) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::GroupByPositionNumberOutOfRange));
    }
    out_position = static_cast<uint16_t>(value - 1);
    return true;
}

}  // namespace Orvex::SQLEngine
