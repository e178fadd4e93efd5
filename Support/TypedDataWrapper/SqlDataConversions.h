// SqlDataConversions: one conversion between a cell and an application value through the installed
// converter factory.
#pragma once

namespace Orvex::Support {

class IWarningListener;
class SqlCData;
class SqlData;

// Both take the target first. A warning is posted to in_listener and the function returns; an error
// result is thrown by the listener. The converter and the result are released in every case.
void ConvertCDataToSqlData(SqlData& io_target, SqlCData& in_source, IWarningListener& in_listener);
void ConvertSqlDataToCData(SqlCData& io_target, SqlData& in_source, IWarningListener& in_listener);

}  // namespace Orvex::Support
