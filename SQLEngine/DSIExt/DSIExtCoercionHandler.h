// DSIExtCoercionHandler: the coercion hooks of a data engine that keeps the engine's own rules: it
// answers no type and changes no attribute.
#pragma once

#include "SQLEngine/DSIExt/ICoercionHandler.h"

namespace Orvex::SQLEngine {

class DSIExtCoercionHandler : public ICoercionHandler {
public:
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceScalarFnResultType(const Support::SqlTypeMetadata& left,
                                                                        const Support::SqlTypeMetadata& right,
                                                                        uint64_t leftColumnSize,
                                                                        uint64_t rightColumnSize) override;
    void OnCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                        DSI::DSIColumnMetadata& io_result) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceCaseResultType(const Support::SqlTypeMetadata& soFar,
                                                                    const Support::SqlTypeMetadata& branch,
                                                                    uint64_t soFarColumnSize,
                                                                    uint64_t branchColumnSize) override;
    void CoerceCaseColumnMetadata(const DSI::DSIColumnMetadata& before, const DSI::DSIColumnMetadata& branch,
                                  DSI::DSIColumnMetadata& io_merged) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceComparisonType(const Support::SqlTypeMetadata& left,
                                                                    const Support::SqlTypeMetadata& right,
                                                                    uint64_t leftColumnSize,
                                                                    uint64_t rightColumnSize) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceUnionResultType(const Support::SqlTypeMetadata& soFar,
                                                                     const Support::SqlTypeMetadata& branch,
                                                                     uint64_t soFarColumnSize,
                                                                     uint64_t branchColumnSize) override;
    void CoerceUnionResultColumnMetadata(const DSI::DSIColumnMetadata& before,
                                         const DSI::DSIColumnMetadata& branch,
                                         DSI::DSIColumnMetadata& io_merged) override;
};

}  // namespace Orvex::SQLEngine
