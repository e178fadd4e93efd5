// The nodes of the interval types with seconds, made by ETArithmeticExprFactory.
#include "SQLEngine/ETree/Value/ETArithmeticIntervalMaker.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

namespace Orvex::SQLEngine {

template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<Support::TDWDaySecondInterval>(
    ETArithmeticOperation, Support::SqlTypeMetadata*, Operand, Support::SqlTypeMetadata*, Operand);
template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<Support::TDWHourSecondInterval>(
    ETArithmeticOperation, Support::SqlTypeMetadata*, Operand, Support::SqlTypeMetadata*, Operand);
template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<Support::TDWMinuteSecondInterval>(
    ETArithmeticOperation, Support::SqlTypeMetadata*, Operand, Support::SqlTypeMetadata*, Operand);
template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<Support::TDWSecondInterval>(
    ETArithmeticOperation, Support::SqlTypeMetadata*, Operand, Support::SqlTypeMetadata*, Operand);

}  // namespace Orvex::SQLEngine
