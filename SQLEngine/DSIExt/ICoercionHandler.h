// ICoercionHandler: the data engine's hooks into the engine's type coercion: each may choose a result
// type itself, or adjust the column attributes the engine derived.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::DSI {
struct DSIColumnMetadata;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

// A type answer is a new description owned by the caller; null leaves the engine's own rules in
// charge. Column sizes are those of each description for its own length.
class ICoercionHandler {
public:
    virtual ~ICoercionHandler() = default;

    // Scalar functions that combine two arguments (CONCAT, INSERT, LOCATE, REPLACE, MOD).
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceScalarFnResultType(
        const Support::SqlTypeMetadata& left, const Support::SqlTypeMetadata& right, uint64_t leftColumnSize,
        uint64_t rightColumnSize) = 0;
    // After the engine derived the result record from the two operands; the handler may change it.
    virtual void OnCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                DSI::DSIColumnMetadata& io_result) = 0;

    // The branches of a searched CASE, folded left to right.
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceCaseResultType(
        const Support::SqlTypeMetadata& soFar, const Support::SqlTypeMetadata& branch,
        uint64_t soFarColumnSize, uint64_t branchColumnSize) = 0;
    virtual void CoerceCaseColumnMetadata(const DSI::DSIColumnMetadata& before,
                                          const DSI::DSIColumnMetadata& branch,
                                          DSI::DSIColumnMetadata& io_merged) = 0;

    // The operand of a simple CASE against one WHEN value.
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceComparisonType(
        const Support::SqlTypeMetadata& left, const Support::SqlTypeMetadata& right, uint64_t leftColumnSize,
        uint64_t rightColumnSize) = 0;

    // The branches of a simple CASE, folded left to right.
    virtual Support::AutoPtr<Support::SqlTypeMetadata> CoerceUnionResultType(
        const Support::SqlTypeMetadata& soFar, const Support::SqlTypeMetadata& branch,
        uint64_t soFarColumnSize, uint64_t branchColumnSize) = 0;
    virtual void CoerceUnionResultColumnMetadata(const DSI::DSIColumnMetadata& before,
                                                 const DSI::DSIColumnMetadata& branch,
                                                 DSI::DSIColumnMetadata& io_merged) = 0;
};

}  // namespace Orvex::SQLEngine
