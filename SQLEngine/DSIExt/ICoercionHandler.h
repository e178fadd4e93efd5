// ICoercionHandler: the data engine's say in the engine's type coercion: each type hook may choose a
// result type itself, and each done hook may adjust the result column the engine derived.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::DSI {
struct DSIColumnMetadata;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

// A type answer is a new description owned by the caller; null leaves the engine's own rule in charge.
// Column sizes are each description's column size for its own length, kept in 64 bits so that a long
// data type is never cut short. The done hooks run after the result type is fixed and may change only
// the result record.
class ICoercionHandler {
public:
    virtual ~ICoercionHandler() = default;

    // Comparisons, and a quantified comparison's value against the subquery's column.
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceComparisonType(
        const Support::SqlTypeMetadata& left, const Support::SqlTypeMetadata& right, uint64_t leftColumnSize,
        uint64_t rightColumnSize) = 0;
    // IN against a value list (one entry per value) or a subquery's column (one entry).
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceInPredicateType(
        const Support::SqlTypeMetadata& left, const std::vector<const Support::SqlTypeMetadata*>& right,
        uint64_t leftColumnSize, const std::vector<uint64_t>& rightColumnSizes) = 0;
    // The match value against the pattern; LIKE has no done hook.
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceLikeType(const Support::SqlTypeMetadata& left,
                                                                      const Support::SqlTypeMetadata& right,
                                                                      uint64_t leftColumnSize,
                                                                      uint64_t rightColumnSize) = 0;
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceDivideType(const Support::SqlTypeMetadata& left,
                                                                        const Support::SqlTypeMetadata& right,
                                                                        uint64_t leftColumnSize,
                                                                        uint64_t rightColumnSize) = 0;
    virtual void OnDivideCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                      DSI::DSIColumnMetadata& io_result) = 0;
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceMinusType(const Support::SqlTypeMetadata& left,
                                                                       const Support::SqlTypeMetadata& right,
                                                                       uint64_t leftColumnSize,
                                                                       uint64_t rightColumnSize) = 0;
    virtual void OnMinusCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                     DSI::DSIColumnMetadata& io_result) = 0;
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceMultiplyType(
        const Support::SqlTypeMetadata& left, const Support::SqlTypeMetadata& right, uint64_t leftColumnSize,
        uint64_t rightColumnSize) = 0;
    virtual void OnMultiplyCoercionDone(const DSI::DSIColumnMetadata& left,
                                        const DSI::DSIColumnMetadata& right,
                                        DSI::DSIColumnMetadata& io_result) = 0;
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoercePlusType(const Support::SqlTypeMetadata& left,
                                                                      const Support::SqlTypeMetadata& right,
                                                                      uint64_t leftColumnSize,
                                                                      uint64_t rightColumnSize) = 0;
    virtual void OnPlusCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                    DSI::DSIColumnMetadata& io_result) = 0;
    // Each column pair of a UNION or of the rows of a VALUES list, and each branch of a CASE against
    // the result type so far.
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceUnionType(const Support::SqlTypeMetadata& left,
                                                                       const Support::SqlTypeMetadata& right,
                                                                       uint64_t leftColumnSize,
                                                                       uint64_t rightColumnSize) = 0;
    virtual void OnUnionCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                     DSI::DSIColumnMetadata& io_result) = 0;
    // Scalar functions that combine two arguments (CONCAT, INSERT, LOCATE, MOD, REPLACE).
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceScalarFnResultType(
        const Support::SqlTypeMetadata& left, const Support::SqlTypeMetadata& right, uint64_t leftColumnSize,
        uint64_t rightColumnSize) = 0;
    // After comparisons, IN, and the scalar functions CONCAT, INSERT and REPLACE.
    virtual void OnCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                DSI::DSIColumnMetadata& io_result) = 0;
};

}  // namespace Orvex::SQLEngine
