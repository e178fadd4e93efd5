// ETScalarFn: the base of every scalar-function node, a value node whose value is computed when a
// consumer asks for it.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/SESqlErrorId.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {
class TDWExactNumericType;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETScalarFn : public ETValueExpr {
public:
    static constexpr int32_t kNodeType = 32;

    // Visited as a scalar function whatever the concrete class.
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    uint64_t GetNumChildren() const override { return 0; }
    // Throws "InvalidOperation": a function without arguments has no children.
    ETNode* GetChild(uint64_t index) override;

    // A function node only ever sets the NULL flag: the caller cleared it before asking.
    static bool WriteNull(ETDataRequest& request) {
        request.GetSqlData()->SetNull(true);
        return false;
    }

    // The request's cell is of the call's result type, whose value type the factory matched to T.
    template <class T>
    static bool WriteFixed(ETDataRequest& request, const T& value) {
        *static_cast<T*>(request.GetSqlData()->GetBuffer()) = value;
        return false;
    }

    // An exact value with more whole digits than the request's type holds raises ScalarFnRangeError
    // naming the function, rather than reaching the application longer than its column.
    static void CheckExactFits(const ETDataRequest& request, const Support::TDWExactNumericType& value,
                               const char16_t* function);
};

// SESqlErrorException of the engine error, with the one parameter when one is given.
[[noreturn]] void ThrowScalarFnError(SESqlErrorId id, const char16_t* parameter = nullptr);

}  // namespace Orvex::SQLEngine
