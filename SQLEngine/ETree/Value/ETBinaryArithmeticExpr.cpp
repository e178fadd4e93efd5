#include "SQLEngine/ETree/Value/ETBinaryArithmeticExpr.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kBinaryArithmeticUnit = "ETree\\Value\\ETBinaryArithmeticExpr";

struct BinaryArithmeticAnswers {
    int32_t nodeType;
    const char16_t* logText;
};

constexpr BinaryArithmeticAnswers kBinaryArithmeticAnswers[] = {
    {15, u"ETBinaryArithmeticExpr +"},
    {38, u"ETBinaryArithmeticExpr -"},
    {27, u"ETBinaryArithmeticExpr *"},
    {23, u"ETBinaryArithmeticExpr \\"},
};
static_assert(sizeof(kBinaryArithmeticAnswers) / sizeof(kBinaryArithmeticAnswers[0]) == 4);

const BinaryArithmeticAnswers& BinaryArithmeticAnswersOf(ETArithmeticOperation operation, int32_t line) {
    if (operation < ET_ARITHMETIC_ADD || operation > ET_ARITHMETIC_DIVIDE) {
        ThrowSEInvalidArgument(kBinaryArithmeticUnit, line);
    }
    return kBinaryArithmeticAnswers[operation];
}

void SetUpArithmeticOperandRequest(ETDataRequest& request, Support::SqlTypeMetadata* metadata) {
    request.SetMetadata(metadata, true);
    request.SetMaxSize(-1);
}

}  // namespace

ETBinaryArithmeticExpr::ETBinaryArithmeticExpr(ETArithmeticOperation operation,
                                               Support::SqlTypeMetadata* leftMetadata,
                                               Support::SharedPtr<ETValueExpr> left,
                                               Support::SqlTypeMetadata* rightMetadata,
                                               Support::SharedPtr<ETValueExpr> right,
                                               Support::AutoPtr<DSIExtBinaryFunctor> functor)
    : ETBinaryValueExpr(std::move(left), std::move(right)),
      m_functor(std::move(functor)),
      m_operation(operation) {
    SetUpArithmeticOperandRequest(m_leftRequest, leftMetadata);
    SetUpArithmeticOperandRequest(m_rightRequest, rightMetadata);
    if (m_functor) {
        m_functor->SetLeftDataRequest(&m_leftRequest);
        m_functor->SetRightDataRequest(&m_rightRequest);
    }
}

void ETBinaryArithmeticExpr::Accept(ETNodeVisitor& visitor) {
    visitor.VisitBinaryArithmeticExpr(this);
}

int32_t ETBinaryArithmeticExpr::GetNodeType() const {
    return BinaryArithmeticAnswersOf(m_operation, __LINE__).nodeType;
}

Support::orvex_wstring ETBinaryArithmeticExpr::GetLogString() const {
    return Support::orvex_wstring(BinaryArithmeticAnswersOf(m_operation, __LINE__).logText);
}

bool ETBinaryArithmeticExpr::RetrieveData(ETDataRequest& result) {
    if (!m_functor) {
        // Only the typed nodes compute without the data engine, and they answer this themselves.
        ThrowSEInvalidOperation("RetrieveData", kBinaryArithmeticUnit, __LINE__);
    }
    RetrieveOperands();
    return m_functor->Execute(result);
}

void ETBinaryArithmeticExpr::Update() {
    GetLeftOperand()->Update();
    GetRightOperand()->Update();
}

void ETBinaryArithmeticExpr::ResetDataRequests() {
    for (ETDataRequest* request : {&m_leftRequest, &m_rightRequest}) {
        Support::SqlData* data = request->GetSqlData();
        data->SetNull(false);
        data->SetLength(0);
    }
}

}  // namespace Orvex::SQLEngine
