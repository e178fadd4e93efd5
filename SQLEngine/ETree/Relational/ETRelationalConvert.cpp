#include "SQLEngine/ETree/Relational/ETRelationalConvert.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETExactRounding.h"
#include "SQLEngine/ETree/Value/ETStringFns.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETRelationalConvertUnit = "ETree\\Relational\\ETRelationalConvert";
}  // namespace

ETRelationalConvert::ETRelationalConvert(const std::vector<Support::SqlTypeMetadata*>& inputTypes,
                                         Support::AutoPtr<ETRelationalExpr> input,
                                         Support::IWarningListener* listener)
    : ETUnaryRelationalExpr(std::move(input)), m_listener(listener) {
    if (listener == nullptr) {
        ThrowSEInvalidArgument(kETRelationalConvertUnit, __LINE__);
    }
    m_requests.reserve(inputTypes.size());
    for (Support::SqlTypeMetadata* type : inputTypes) {
        Support::AutoPtr<ETDataRequest> request;
        if (type != nullptr) {
            request.reset(new ETDataRequest(type, false));
            request->SetMaxSize(-1);
        }
        m_requests.push_back(std::move(request));
    }
    m_converters.resize(inputTypes.size());
}

ETRelationalConvert::~ETRelationalConvert() = default;

void ETRelationalConvert::Accept(ETNodeVisitor& visitor) {
    visitor.VisitRelationalConvert(this);
}

Support::orvex_wstring ETRelationalConvert::GetLogString() const {
    return Support::orvex_wstring(u"ETRelationalConvert");
}

bool ETRelationalConvert::RetrieveData(uint16_t column, ETDataRequest& request) {
    if (column >= m_requests.size()) {
        ThrowSEInvalidArgument(kETRelationalConvertUnit, __LINE__);
    }
    ETDataRequest* columnRequest = m_requests[column].get();
    if (columnRequest == nullptr) {
        return GetOperand()->RetrieveData(column, request);
    }
    Support::SqlData* source = columnRequest->GetSqlData();
    columnRequest->ResetCell();
    // The value is read and converted whole: an offset into the result counts the result's bytes,
    // which are not the operand's once the conversion changes the encoding or the type.
    columnRequest->SetOffset(0);
    columnRequest->SetMaxSize(-1);
    GetOperand()->RetrieveData(column, *columnRequest);
    Support::AutoPtr<Support::ConversionResult> result;
    if (ETExactRounding::Applies(*source, *request.GetSqlData())) {
        result = ETExactRounding::Convert(*source, *request.GetSqlData());
    } else {
        Support::AutoPtr<Support::ISqlToSqlConverter>& converter = m_converters[column];
        if (!converter) {
            converter = Support::SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(
                *source, *request.GetSqlData(), m_listener);
        }
        result = converter->Convert(*source, *request.GetSqlData());
    }
    if (result && request.GetOffset() <= 0) {
        m_listener->HandleConversionResult(*result, 0, 0);
    }
    return ETString::ServePieceOfWhole(request);
}

}  // namespace Orvex::SQLEngine
