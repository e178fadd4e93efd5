#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using DSI::DSIColumnMetadata;
using Support::AutoPtr;
using Support::SqlTypeMetadata;

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceComparisonType(const SqlTypeMetadata&,
                                                                     const SqlTypeMetadata&, uint64_t,
                                                                     uint64_t) {
    return nullptr;
}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceInPredicateType(
    const SqlTypeMetadata&, const std::vector<const SqlTypeMetadata*>&, uint64_t,
    const std::vector<uint64_t>&) {
    return nullptr;
}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceLikeType(const SqlTypeMetadata&, const SqlTypeMetadata&,
                                                               uint64_t, uint64_t) {
    return nullptr;
}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceDivideType(const SqlTypeMetadata&,
                                                                 const SqlTypeMetadata&, uint64_t, uint64_t) {
    return nullptr;
}

void DSIExtCoercionHandler::OnDivideCoercionDone(const DSIColumnMetadata&, const DSIColumnMetadata&,
                                                 DSIColumnMetadata&) {}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceMinusType(const SqlTypeMetadata&,
                                                                const SqlTypeMetadata&, uint64_t, uint64_t) {
    return nullptr;
}

void DSIExtCoercionHandler::OnMinusCoercionDone(const DSIColumnMetadata&, const DSIColumnMetadata&,
                                                DSIColumnMetadata&) {}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceMultiplyType(const SqlTypeMetadata&,
                                                                   const SqlTypeMetadata&, uint64_t,
                                                                   uint64_t) {
    return nullptr;
}

void DSIExtCoercionHandler::OnMultiplyCoercionDone(const DSIColumnMetadata&, const DSIColumnMetadata&,
                                                   DSIColumnMetadata&) {}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoercePlusType(const SqlTypeMetadata&, const SqlTypeMetadata&,
                                                               uint64_t, uint64_t) {
    return nullptr;
}

void DSIExtCoercionHandler::OnPlusCoercionDone(const DSIColumnMetadata&, const DSIColumnMetadata&,
                                               DSIColumnMetadata&) {}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceUnionType(const SqlTypeMetadata&,
                                                                const SqlTypeMetadata&, uint64_t, uint64_t) {
    return nullptr;
}

void DSIExtCoercionHandler::OnUnionCoercionDone(const DSIColumnMetadata&, const DSIColumnMetadata&,
                                                DSIColumnMetadata&) {}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceScalarFnResultType(const SqlTypeMetadata&,
                                                                         const SqlTypeMetadata&, uint64_t,
                                                                         uint64_t) {
    return nullptr;
}

void DSIExtCoercionHandler::OnCoercionDone(const DSIColumnMetadata&, const DSIColumnMetadata&,
                                           DSIColumnMetadata&) {}

}  // namespace Orvex::SQLEngine
