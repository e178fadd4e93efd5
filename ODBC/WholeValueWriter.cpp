#include "ODBC/WholeValueWriter.h"

#include <sql.h>
#include <sqlext.h>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

WholeValueWriter::~WholeValueWriter() = default;

void WholeValueWriter::SetTarget(Support::SqlCData* target) {
    if (target == nullptr) {
        return;
    }
    m_target = target;
    const int16_t cType = target->GetMetadata().GetCType();
    if (m_converter == nullptr || cType != m_cType) {
        m_converter = Support::SqlConverterFactory::GetInstance().CreateSqlToCConverter(
            GetSource().GetSqlData(), target->GetMetadata(), &GetListener());
        m_cType = cType;
        m_plainCopySize = m_converter->GetPlainCopySize();
    }
    m_terminatorWidth =
        cType == SQL_C_CHAR || cType == SQL_C_WCHAR
            ? Support::EncodingInfo::GetNumBytesInCodeUnit(target->GetMetadata().GetEncoding())
            : 0;
}

void WholeValueWriter::DropConverter() {
    m_converter.reset();
    m_cType = 0;
    m_plainCopySize = 0;
}

bool WholeValueWriter::Write(SQLLEN* length, SQLLEN* indicator, int64_t row) {
    SetRow(row);
    SqlValueSource& source = GetSource();
    source.SetDataAvailable(true);
    Support::SqlData& value = source.GetPiece(0, -1);
    Support::AutoPtr<Support::ConversionResult> result = m_converter->Convert(value, *m_target);
    if (length != nullptr) {
        StoreLength(length, static_cast<SQLLEN>(m_target->GetConvertedLength()));
    }
    if (m_target->IsNull()) {
        WriteNull(indicator);
        return false;
    }
    if (m_terminatorWidth > 0) {
        TerminateText(*m_target, m_terminatorWidth);
    }
    if (result == nullptr) {
        return false;
    }
    // Warnings are posted, anything else is thrown.
    GetListener().HandleConversionResult(*result, static_cast<int16_t>(GetNumber()), row);
    return true;
}

}  // namespace Orvex::ODBC
