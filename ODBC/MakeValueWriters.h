// MakeValueWriters: the writer and source pairings for result columns and output parameters.
#pragma once

#include <cstdint>

#include "ODBC/PiecewiseValueWriter.h"
#include "ODBC/WholeValueWriter.h"

namespace Orvex::DSI {
class IResult;
}  // namespace Orvex::DSI

namespace Orvex::ODBC {

Support::AutoPtr<PiecewiseValueWriter> MakeResultPiecewiseWriter(Support::IWarningListener& listener,
                                                                 uint16_t columnNumber, DSI::IResult& result,
                                                                 bool totalLength);
Support::AutoPtr<PiecewiseValueWriter> MakeParameterPiecewiseWriter(Support::IWarningListener& listener,
                                                                    uint16_t parameterNumber,
                                                                    Support::SqlData& data);
Support::AutoPtr<WholeValueWriter> MakeResultWholeWriter(Support::IWarningListener& listener,
                                                         uint16_t columnNumber, DSI::IResult& result);
Support::AutoPtr<WholeValueWriter> MakeParameterWholeWriter(Support::IWarningListener& listener,
                                                            uint16_t parameterNumber, Support::SqlData& data);

}  // namespace Orvex::ODBC
