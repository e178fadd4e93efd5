#include "ODBC/InputParameterSetIterator.h"

#include <algorithm>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/BoundParameterSource.h"
#include "ODBC/ConvertInputParameter.h"
#include "ODBC/GetInputLength.h"
#include "ODBC/GetStringConverterFactory.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/NumberTextCheck.h"
#include "ODBC/ReadLengthCell.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/IEncodingConverter.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {
namespace {

using Support::ErrorException;
using Support::ODBC_COMPONENT_ID;

}  // namespace

InputParameterSetIterator::InputParameterSetIterator(Support::IWarningListener* listener,
                                                     Support::ILogger* log, AppDescriptor& apd,
                                                     ImplParamDescriptor& ipd, uint16_t parameterCount,
                                                     const std::set<std::pair<uint64_t, uint16_t>>& pushed)
    : BoundParameterSetIterator(log, apd, ipd, parameterCount),
      m_listener(listener),
      m_parameterCount(parameterCount) {
    m_isPushed.assign(static_cast<size_t>(parameterCount) * m_setSize, 0);
    for (const auto& [set, parameter] : pushed) {
        if (set >= 1 && set <= m_setSize && parameter >= 1 && parameter <= parameterCount) {
            m_isPushed[(set - 1) * parameterCount + (parameter - 1)] = 1;
        }
    }
    m_converters.resize(m_parameters.GetSources().size());
    m_transcoders.resize(m_parameters.GetSources().size());
}

InputParameterSetIterator::~InputParameterSetIterator() = default;

bool InputParameterSetIterator::MoveToNextSet() {
    if (!AdvanceToNextSet(m_setSize)) {
        return false;
    }
    const uint64_t set = m_parameters.GetCurrentSet();
    ForEachSource([&](size_t index, BoundParameterSource& source) { ConvertParameter(set, index, source); });
    return true;
}

void InputParameterSetIterator::ConvertParameter(uint64_t set, size_t index, BoundParameterSource& source) {
    const uint16_t number = source.GetParameterNumber();
    source.GetSqlData()->SetNull(false);
    source.SetDefault(false);
    source.SetPushed(false);
    AppDescriptorRecord& record = m_apd.GetRecordAtSet(number, set);
    if (m_isPushed[(set - 1) * m_parameterCount + (number - 1)] != 0) {
        source.SetPushed(true);
        return;
    }
    Support::SqlCData& cData = record.GetCData();
    const SQLLEN* lengthPtr = record.GetCurrentOctetLength();
    const SQLLEN* indicatorPtr = record.GetCurrentIndicator();
    const Support::SqlTypeMetadata& sqlMetadata = *source.GetSqlData()->GetMetadata();
    int16_t cType = cData.GetMetadata().GetCType();
    if (cType == SQL_C_DEFAULT) {
        cType = static_cast<int16_t>(Support::TypeConversionInfo::GetTypeCode(
            Support::TypeConversionInfo::GetDefaultCType(sqlMetadata.GetTDWType())));
    }
    const bool textToText = (cType == SQL_C_CHAR || cType == SQL_C_WCHAR) &&
                            (sqlMetadata.IsCharacter() || sqlMetadata.IsWideCharacter()) &&
                            !(indicatorPtr != nullptr && ReadLengthCell(indicatorPtr) == SQL_NULL_DATA) &&
                            !(lengthPtr != nullptr && ReadLengthCell(lengthPtr) == SQL_DEFAULT_PARAM);
    if (textToText && cData.GetBuffer() != nullptr) {
        Transcode(set, index, source, cData, lengthPtr);
        return;
    }
    if (m_converters[index] == nullptr) {
        m_converters[index] = Support::SqlConverterFactory::GetInstance().CreateCToSqlConverter(
            cData.GetMetadata(), *source.GetSqlData(), m_listener);
    }
    ConvertInputParameter(lengthPtr, indicatorPtr, cData, set, number, source, m_listener,
                          *m_converters[index]);
}

void InputParameterSetIterator::Transcode(uint64_t set, size_t index, BoundParameterSource& source,
                                          Support::SqlCData& cData, const SQLLEN* lengthPtr) {
    const uint16_t number = source.GetParameterNumber();
    Support::SqlData& value = *source.GetSqlData();
    const Support::EncodingType targetEncoding = value.GetMetadata()->GetEncoding();
    // Text for a number is the number's to judge once it is read: it has no size of its own.
    const uint64_t characters = source.IsNumberMarker() ? UINT64_MAX : value.GetMetadata()->GetLength();

    const bool narrow =
        cData.GetMetadata().GetCType() == SQL_C_CHAR ||
        (cData.GetMetadata().GetCType() == SQL_C_DEFAULT && value.GetMetadata()->IsCharacter());
    const Support::EncodingType sourceEncoding = narrow ? Support::orvex_wstring::GetAnsiEncoding()
                                                        : Support::orvex_wstring::GetDriverManagerEncoding();
    auto& converter = m_transcoders[index];
    if (converter == nullptr) {
        converter = GetStringConverterFactory().CreateConverter(sourceEncoding, targetEncoding, false);
    } else {
        converter->Reset();
    }
    const uint8_t* buffer = cData.GetBuffer();
    int64_t length = GetInputLength(buffer, lengthPtr, set, number);
    if (length == SQL_NTS) {
        length = MeasureTerminatedInput(narrow ? SQL_C_CHAR : SQL_C_WCHAR, buffer,
                                        cData.GetMetadata().GetOctetLength());
    }
    const int32_t sourceBytes = static_cast<int32_t>(length > INT32_MAX ? INT32_MAX : length);
    // The column size counts characters: room for that many of the widest, but never more than the
    // source can give, so that a large described size costs nothing for a short value. A value that
    // stops short of its end here has more characters than the size.
    const uint64_t widest = static_cast<uint64_t>(Support::EncodingInfo::GetMaxBytesPerChar(targetEncoding));
    const uint64_t room =
        std::min<uint64_t>({std::min<uint64_t>(characters, INT32_MAX) * widest,
                            static_cast<uint64_t>(sourceBytes) * widest, static_cast<uint64_t>(INT32_MAX)});
    value.SetLength(static_cast<uint32_t>(room));
    converter->SetSource(buffer, sourceBytes);
    converter->SetTarget(value.GetBuffer(), static_cast<int32_t>(value.GetLength()));
    const int32_t written = converter->Convert(true);
    if (written < 0) {
        throw ErrorException(Support::DIAG_GENERAL_ERROR, ODBC_COMPONENT_ID, "InvalidConvResult");
    }
    value.SetLength(static_cast<uint32_t>(written));
    if (converter->HasPendingInput() || static_cast<uint64_t>(Support::EncodingInfo::CountCharacters(
                                            value.GetBuffer(), written, targetEncoding)) > characters) {
        throw ErrorException(Support::DIAG_STR_RIGHT_TRUNC_ERROR, ODBC_COMPONENT_ID, "StrRightTruncErr",
                             static_cast<int64_t>(set), number);
    }
    if (source.IsNumberMarker()) {
        NumberTextCheck::Check(value.GetBuffer(), static_cast<size_t>(written), targetEncoding, set, number);
    }
}

}  // namespace Orvex::ODBC
