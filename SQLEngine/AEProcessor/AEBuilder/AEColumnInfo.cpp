#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

AEColumnInfo::AEColumnInfo(AENamedRelationalExpr* namedRelation, uint16_t columnNumber)
    : m_namedRelation(namedRelation), m_columnNumber(columnNumber) {
    if (namedRelation == nullptr) {
        ThrowSEInvalidArgument("SQLEngine\\AETree\\AEColumnInfo", __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
