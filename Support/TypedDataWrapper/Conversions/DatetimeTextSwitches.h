// DatetimeTextSwitches: the start-up switches that decide whether a zero fraction is written in time
// and timestamp text.
#pragma once

namespace Orvex::Support {

// Off until driver start-up sets them; converters only read them, so the reads take no lock.
bool GetTimeZeroFractionWritten();
void SetTimeZeroFractionWritten(bool in_isOn);
bool GetTimestampZeroFractionWritten();
void SetTimestampZeroFractionWritten(bool in_isOn);

}  // namespace Orvex::Support
