#include "SQLEngine/ETree/Value/ETConvert.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETExactRounding.h"
#include "SQLEngine/ETree/Value/ETLiteral.h"
#include "SQLEngine/ETree/Value/ETStringFns.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::ConversionResult;
using Support::SqlData;

namespace {

constexpr const char* kETConvertUnit = "ETree\\Value\\ETConvert";
constexpr int32_t kNegationNodeType = 28;

// A negated literal is as constant as the literal.
bool IsConstant(ETValueExpr& operand) {
    if (operand.GetNodeType() == ETLiteral::kNodeType) {
        return true;
    }
    return operand.GetNodeType() == kNegationNodeType && operand.GetNumChildren() == 1 &&
           static_cast<ETValueExpr*>(operand.GetChild(0))->GetNodeType() == ETLiteral::kNodeType;
}

bool IsVariableLength(const SqlData& data) {
    const Support::SqlTypeMetadata* type = data.GetMetadata();
    return type->IsCharacter() || type->IsWideCharacter() || type->IsBinary();
}

}  // namespace

ETConvert::ETConvert(const Support::SqlTypeMetadata& operandType, Support::SharedPtr<ETValueExpr> operand,
                     Support::IWarningListener* listener)
    : ETUnaryValueExpr(std::move(operand)),
      m_operandRequest(const_cast<Support::SqlTypeMetadata*>(&operandType), true),
      m_listener(listener),
      m_isLiteral(IsConstant(*GetOperand())) {
    if (listener == nullptr) {
        ThrowSEInvalidArgument(kETConvertUnit, __LINE__);
    }
    m_operandRequest.SetMaxSize(-1);
}

ETConvert::~ETConvert() = default;

void ETConvert::Accept(ETNodeVisitor& visitor) {
    visitor.VisitConvert(this);
}

Support::orvex_wstring ETConvert::GetLogString() const {
    return Support::orvex_wstring(u"ETConvert");
}

bool ETConvert::RetrieveData(ETDataRequest& request) {
    if (m_isLiteral) {
        return ServeConstant(request);
    }
    SqlData* operandData = m_operandRequest.GetSqlData();
    operandData->SetNull(false);
    operandData->SetLength(0);
    // The operand is read whole: an offset into the result counts the result's bytes, which are not
    // the operand's once the conversion changes the encoding or the type.
    m_operandRequest.SetOffset(0);
    m_operandRequest.SetMaxSize(-1);
    GetOperand()->RetrieveData(m_operandRequest);
    // A NULL is a NULL of every type, as every converter makes it: it needs none, so a pair of types
    // without one (a NULL bound as a date where a number is read) fails only at a value.
    if (operandData->IsNull()) {
        request.GetSqlData()->SetNull(true);
        return false;
    }
    AutoPtr<ConversionResult> result = Convert(request);
    // One warning per value, not one per piece.
    if (result && request.GetOffset() <= 0) {
        m_listener->HandleConversionResult(*result, 0, 0);
    }
    return ETString::ServePieceOfWhole(request);
}

// The constant is converted whole, so that a piece asked by offset comes from the value itself: a
// cache of the first piece alone would hand that piece out again for every later one.
bool ETConvert::ServeConstant(ETDataRequest& request) {
    SqlData* target = request.GetSqlData();
    const bool isFirstRead = !m_isFilled;
    if (isFirstRead) {
        SqlData* operandData = m_operandRequest.GetSqlData();
        operandData->SetNull(false);
        operandData->SetLength(0);
        m_operandRequest.SetOffset(0);
        m_operandRequest.SetMaxSize(-1);
        GetOperand()->RetrieveData(m_operandRequest);
        AutoPtr<ConversionResult> result = Convert(request);
        m_isFilled = true;
        m_isConstantNull = target->IsNull();
        if (!m_isConstantNull) {
            const char* bytes = static_cast<const char*>(target->GetBuffer());
            m_constant.assign(bytes, bytes + target->GetLength());
        }
        m_constantResult = std::move(result);
    } else if (m_isConstantNull) {
        target->SetNull(true);
    }
    if (m_constantResult && (isFirstRead || request.GetOffset() <= 0)) {
        m_listener->HandleConversionResult(*m_constantResult, 0, 0);
    }
    if (m_isConstantNull) {
        return false;
    }
    target->SetNull(false);
    if (!IsVariableLength(*target)) {
        if (target->GetLength() != m_constant.size()) {
            ThrowSELogicError(kETConvertUnit, __LINE__);
        }
        std::memcpy(target->GetBuffer(), m_constant.data(), m_constant.size());
        return false;
    }
    return ETString::WritePiece(m_constant.data(), m_constant.size(), request);
}

AutoPtr<ConversionResult> ETConvert::Convert(ETDataRequest& request) {
    SqlData& source = *m_operandRequest.GetSqlData();
    SqlData& target = *request.GetSqlData();
    // Every value comes here: where the two types leave exact rounding out, once the converter is
    // made no later value asks for the rounding.
    if (m_converter && !m_mayRoundExactly) {
        return m_converter->Convert(source, target);
    }
    if (!m_isRoadChosen) {
        m_mayRoundExactly = target.GetMetadata() != nullptr &&
                            ETExactRounding::MayApply(*source.GetMetadata(), *target.GetMetadata());
        m_isRoadChosen = true;
    }
    if (m_mayRoundExactly && ETExactRounding::Applies(source, target)) {
        return ETExactRounding::Convert(source, target);
    }
    if (!m_converter) {
        m_converter =
            Support::SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(source, target, m_listener);
    }
    return m_converter->Convert(source, target);
}

}  // namespace Orvex::SQLEngine
