#include "ODBC/OutputParameterSetIterator.h"

#include <sqlext.h>

#include "DSI/IParameterSetStatus.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/BoundParameterSource.h"
#include "ODBC/MakeValueWriters.h"
#include "ODBC/ReadLengthCell.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::ODBC {
namespace {

bool OutputParameterSetIteratorIsTextOrBinaryCType(int16_t cType) {
    return cType == SQL_C_CHAR || cType == SQL_C_WCHAR || cType == SQL_C_BINARY;
}

}  // namespace

OutputParameterSetIterator::OutputParameterSetIterator(Support::IWarningListener& listener,
                                                       Support::ILogger* log, AppDescriptor& apd,
                                                       ImplParamDescriptor& ipd,
                                                       DSI::IParameterSetStatus& status,
                                                       uint16_t parameterCount)
    : BoundParameterSetIterator(log, apd, ipd, parameterCount), m_listener(listener), m_status(status) {
    m_writers.resize(m_parameters.GetSources().size());
    m_isPiecewise.assign(m_parameters.GetSources().size(), 0);
}

OutputParameterSetIterator::~OutputParameterSetIterator() = default;

bool OutputParameterSetIterator::MoveToNextSet() {
    const uint64_t set = m_parameters.GetCurrentSet();
    if (set >= 1 && set <= m_setSize) {
        try {
            ForEachSource(
                [&](size_t index, BoundParameterSource& source) { WriteParameter(set, index, source); });
        } catch (const Support::ErrorException&) {
            m_status.SetStatus(set, DSI::PARAM_SET_ERROR);
            throw;
        }
    }
    // Past the end once done, so a further call writes nothing twice.
    return AdvanceToNextSet(m_setSize + 1);
}

void OutputParameterSetIterator::WriteParameter(uint64_t set, size_t index, BoundParameterSource& source) {
    const uint16_t number = source.GetParameterNumber();
    AppDescriptorRecord& record = m_apd.GetRecordAtSet(number, set);
    Support::SqlCData& cData = record.GetCData();
    SQLLEN* length = record.GetCurrentOctetLength();
    SQLLEN* indicator = record.GetCurrentIndicator();
    if (cData.GetDataPointer() == nullptr) {
        if (indicator != nullptr && ReadLengthCell(indicator) == SQL_NULL_DATA) {
            return;
        }
        throw Support::ErrorException(static_cast<Support::DiagState>(83), Support::ODBC_COMPONENT_ID,
                                      "InvalidStrOrBuffLen", static_cast<int64_t>(set), number);
    }
    Support::SqlData& value = *source.GetSqlData();
    auto& writer = m_writers[index];
    const bool first = writer == nullptr;
    if (first) {
        const Support::SqlTypeMetadata& metadata = *value.GetMetadata();
        const bool textValue = metadata.IsCharacter() || metadata.IsWideCharacter() || metadata.IsBinary();
        m_isPiecewise[index] =
            textValue && OutputParameterSetIteratorIsTextOrBinaryCType(cData.GetMetadata().GetCType()) ? 1
                                                                                                       : 0;
        if (m_isPiecewise[index] != 0) {
            writer = MakeParameterPiecewiseWriter(m_listener, number, value);
        } else {
            writer = MakeParameterWholeWriter(m_listener, number, value);
        }
    } else {
        writer->GetSource().SetSqlData(value);
    }
    if (m_isPiecewise[index] != 0) {
        auto& piecewise = static_cast<PiecewiseValueWriter&>(*writer);
        if (!first) {
            piecewise.Restart();
        }
        piecewise.SetTarget(&cData);
        piecewise.SetRow(static_cast<int64_t>(set));
        // A value longer than the buffer is cut, and the cut reported (01004) by the writer.
        piecewise.WritePiece(length, indicator, static_cast<int64_t>(set));
        return;
    }
    auto& whole = static_cast<WholeValueWriter&>(*writer);
    whole.SetTarget(&cData);
    whole.Write(length, indicator, static_cast<int64_t>(set));
}

}  // namespace Orvex::ODBC
