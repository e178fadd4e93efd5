// IFunctorFactory: lets a data source evaluate comparisons and arithmetic its own way; the execution
// tree asks before it picks one of its own operators.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"
#include "SQLEngine/DSIExt/DSIExtUnaryFunctor.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::DSI {
struct DSICollation;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class ICollatorFactory;

// Every answer is owned by the caller; null lets the engine use its own operator.
class IFunctorFactory {
public:
    virtual ~IFunctorFactory() = default;

    virtual Support::AutoPtr<DSIExtBinaryFunctor> CreateBinaryArithmeticFunctor(
        int32_t operatorCode, const Support::SqlTypeMetadata& resultType) = 0;
    // operatorCode: 0 EQ, 1 NE, 2 GT, 3 GE, 4 LT, 5 LE; comparisonType is the type both operands are
    // compared in. The collation and the collator factory may be null.
    virtual Support::AutoPtr<DSIExtBinaryFunctor> CreateComparisonFunctor(
        int32_t operatorCode, const Support::SqlTypeMetadata& comparisonType,
        const DSI::DSICollation* collation, ICollatorFactory* collatorFactory) = 0;
    // Unary minus.
    virtual Support::AutoPtr<DSIExtUnaryFunctor> CreateUnaryFunctor(
        const Support::SqlTypeMetadata& operandType) = 0;
};

}  // namespace Orvex::SQLEngine
