// DSIExtCoercionHandler: the coercion hooks of a data engine that keeps the engine's own rules: it
// answers no type and changes no record.
#pragma once

#include "SQLEngine/DSIExt/ICoercionHandler.h"

namespace Orvex::SQLEngine {

class DSIExtCoercionHandler : public ICoercionHandler {
public:
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceComparisonType(const Support::SqlTypeMetadata& left,
                                                                    const Support::SqlTypeMetadata& right,
                                                                    uint64_t leftColumnSize,
                                                                    uint64_t rightColumnSize) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceInPredicateType(
        const Support::SqlTypeMetadata& left, const std::vector<const Support::SqlTypeMetadata*>& right,
        uint64_t leftColumnSize, const std::vector<uint64_t>& rightColumnSizes) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceLikeType(const Support::SqlTypeMetadata& left,
                                                              const Support::SqlTypeMetadata& right,
                                                              uint64_t leftColumnSize,
                                                              uint64_t rightColumnSize) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceDivideType(const Support::SqlTypeMetadata& left,
                                                                const Support::SqlTypeMetadata& right,
                                                                uint64_t leftColumnSize,
                                                                uint64_t rightColumnSize) override;
    void OnDivideCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                              DSI::DSIColumnMetadata& io_result) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceMinusType(const Support::SqlTypeMetadata& left,
                                                               const Support::SqlTypeMetadata& right,
                                                               uint64_t leftColumnSize,
                                                               uint64_t rightColumnSize) override;
    void OnMinusCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                             DSI::DSIColumnMetadata& io_result) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceMultiplyType(const Support::SqlTypeMetadata& left,
                                                                  const Support::SqlTypeMetadata& right,
                                                                  uint64_t leftColumnSize,
                                                                  uint64_t rightColumnSize) override;
    void OnMultiplyCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                DSI::DSIColumnMetadata& io_result) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoercePlusType(const Support::SqlTypeMetadata& left,
                                                              const Support::SqlTypeMetadata& right,
                                                              uint64_t leftColumnSize,
                                                              uint64_t rightColumnSize) override;
    void OnPlusCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                            DSI::DSIColumnMetadata& io_result) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceUnionType(const Support::SqlTypeMetadata& left,
                                                               const Support::SqlTypeMetadata& right,
                                                               uint64_t leftColumnSize,
                                                               uint64_t rightColumnSize) override;
    void OnUnionCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                             DSI::DSIColumnMetadata& io_result) override;
    Support::AutoPtr<Support::SqlTypeMetadata> CoerceScalarFnResultType(const Support::SqlTypeMetadata& left,
                                                                        const Support::SqlTypeMetadata& right,
                                                                        uint64_t leftColumnSize,
                                                                        uint64_t rightColumnSize) override;
    void OnCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                        DSI::DSIColumnMetadata& io_result) override;
};

}  // namespace Orvex::SQLEngine
