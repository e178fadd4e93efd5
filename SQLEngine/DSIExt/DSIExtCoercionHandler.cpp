#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SqlTypeMetadata;

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceScalarFnResultType(const SqlTypeMetadata&,
                                                                         const SqlTypeMetadata&, uint64_t,
                                                                         uint64_t) {
    return nullptr;
}

void DSIExtCoercionHandler::OnCoercionDone(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&,
                                           DSI::DSIColumnMetadata&) {}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceCaseResultType(const SqlTypeMetadata&,
                                                                     const SqlTypeMetadata&, uint64_t,
                                                                     uint64_t) {
    return nullptr;
}

void DSIExtCoercionHandler::CoerceCaseColumnMetadata(const DSI::DSIColumnMetadata&,
                                                     const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&) {
}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceComparisonType(const SqlTypeMetadata&,
                                                                     const SqlTypeMetadata&, uint64_t,
                                                                     uint64_t) {
    return nullptr;
}

AutoPtr<SqlTypeMetadata> DSIExtCoercionHandler::CoerceUnionResultType(const SqlTypeMetadata&,
                                                                      const SqlTypeMetadata&, uint64_t,
                                                                      uint64_t) {
    return nullptr;
}

void DSIExtCoercionHandler::CoerceUnionResultColumnMetadata(const DSI::DSIColumnMetadata&,
                                                            const DSI::DSIColumnMetadata&,
                                                            DSI::DSIColumnMetadata&) {}

}  // namespace Orvex::SQLEngine
