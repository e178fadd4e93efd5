#include "SQLEngine/ETree/Value/ETScalarFn.h"

#include <vector>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETArithmeticOps.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETScalarFnUnit = "ETree\\Value\\ETScalarFn";

}  // namespace

void ETScalarFn::Accept(ETNodeVisitor& visitor) {
    visitor.VisitScalarFn(this);
}

ETNode* ETScalarFn::GetChild(uint64_t) {
    ThrowSEInvalidOperation("GetChild", kETScalarFnUnit, __LINE__);
}

void ETScalarFn::CheckExactFits(const ETDataRequest& request, const Support::TDWExactNumericType& value,
                                const char16_t* function) {
    if (!ETArithmeticOps::FitsExactType(value, *request.GetSqlData()->GetMetadata())) {
        ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, function);
    }
}

void ThrowScalarFnError(SESqlErrorId id, const char16_t* parameter) {
    std::vector<Support::orvex_wstring> parameters;
    if (parameter != nullptr) {
        parameters.emplace_back(parameter);
    }
    throw SESqlErrorException(SESqlError(id), parameters);
}

}  // namespace Orvex::SQLEngine
