// The nodes of the interval types without seconds, made by ETArithmeticExprFactory.
#include "SQLEngine/ETree/Value/ETArithmeticIntervalMaker.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::SQLEngine {

template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<Support::TDWSingleFieldInterval>(
    ETArithmeticOperation, Support::SqlTypeMetadata*, Operand, Support::SqlTypeMetadata*, Operand);
template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<Support::TDWYearMonthInterval>(
    ETArithmeticOperation, Support::SqlTypeMetadata*, Operand, Support::SqlTypeMetadata*, Operand);
template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<Support::TDWDayHourInterval>(
    ETArithmeticOperation, Support::SqlTypeMetadata*, Operand, Support::SqlTypeMetadata*, Operand);
template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<Support::TDWDayMinuteInterval>(
    ETArithmeticOperation, Support::SqlTypeMetadata*, Operand, Support::SqlTypeMetadata*, Operand);
template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<Support::TDWHourMinuteInterval>(
    ETArithmeticOperation, Support::SqlTypeMetadata*, Operand, Support::SqlTypeMetadata*, Operand);

}  // namespace Orvex::SQLEngine
