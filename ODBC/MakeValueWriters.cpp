#include "ODBC/MakeValueWriters.h"

#include "ODBC/ParameterValueSource.h"
#include "ODBC/ResultColumnPieceSource.h"
#include "ODBC/ResultColumnWholeSource.h"

namespace Orvex::ODBC {

Support::AutoPtr<PiecewiseValueWriter> MakeResultPiecewiseWriter(Support::IWarningListener& listener,
                                                                 uint16_t columnNumber, DSI::IResult& result,
                                                                 bool totalLength) {
    return Support::AutoPtr<PiecewiseValueWriter>(new PiecewiseValueWriter(
        Support::AutoPtr<SqlValueSource>(new ResultColumnPieceSource(result, columnNumber)), listener,
        columnNumber, totalLength));
}

Support::AutoPtr<PiecewiseValueWriter> MakeParameterPiecewiseWriter(Support::IWarningListener& listener,
                                                                    uint16_t parameterNumber,
                                                                    Support::SqlData& data) {
    return Support::AutoPtr<PiecewiseValueWriter>(new PiecewiseValueWriter(
        Support::AutoPtr<SqlValueSource>(new ParameterValueSource(parameterNumber, data)), listener,
        parameterNumber, true));
}

Support::AutoPtr<WholeValueWriter> MakeResultWholeWriter(Support::IWarningListener& listener,
                                                         uint16_t columnNumber, DSI::IResult& result) {
    return Support::AutoPtr<WholeValueWriter>(new WholeValueWriter(
        Support::AutoPtr<SqlValueSource>(new ResultColumnWholeSource(result, columnNumber)), listener,
        columnNumber));
}

Support::AutoPtr<WholeValueWriter> MakeParameterWholeWriter(Support::IWarningListener& listener,
                                                            uint16_t parameterNumber,
                                                            Support::SqlData& data) {
    return Support::AutoPtr<WholeValueWriter>(new WholeValueWriter(
        Support::AutoPtr<SqlValueSource>(new ParameterValueSource(parameterNumber, data)), listener,
        parameterNumber));
}

}  // namespace Orvex::ODBC
