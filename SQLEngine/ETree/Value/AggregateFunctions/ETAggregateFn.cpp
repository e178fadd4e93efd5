#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"

#include <utility>

#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETAggregateFnUnit = "ETree\\Value\\AggregateFunctions\\ETAggregateFn";

Support::SqlTypeMetadata* CheckedMetadata(Support::SqlTypeMetadata* metadata) {
    if (metadata == nullptr) {
        ThrowSEInvalidArgument(kETAggregateFnUnit, __LINE__);
    }
    return metadata;
}

}  // namespace

ETAggregateFn::ETAggregateFn(Support::SharedPtr<ETValueExpr> operand,
                             Support::SqlTypeMetadata* argumentMetadata, uint32_t aggrFunctionId,
                             int32_t setQuantifier)
    : ETUnaryValueExpr(std::move(operand)),
      m_argumentMetadata(CheckedMetadata(argumentMetadata)),
      m_operandRequest(argumentMetadata, true),
      m_aggrFunctionId(aggrFunctionId),
      m_setQuantifier(setQuantifier) {
    // Of a long value only what a temporary-table row keeps is fetched: COUNT needs none of it, and
    // the other kinds that accept long types read it whole themselves.
    if (argumentMetadata->IsBinary() || argumentMetadata->IsCharacter() ||
        argumentMetadata->IsWideCharacter()) {
        m_operandRequest.SetMaxSize(argumentMetadata->IsLong() ? DSI::TemporaryTable::GetMaxInRowLength()
                                                               : -1);
    }
}

void ETAggregateFn::Accept(ETNodeVisitor& visitor) {
    visitor.VisitAggregateFn(this);
}

void ETAggregateFn::Close() {
    GetOperand()->Close();
    Reset();
}

bool ETAggregateFn::IsOpen() const {
    return GetOperand()->IsOpen();
}

void ETAggregateFn::Open() {
    GetOperand()->Open();
}

}  // namespace Orvex::SQLEngine
