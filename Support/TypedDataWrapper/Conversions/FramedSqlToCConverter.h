// FramedSqlToCConverter: the ISqlToCConverter part of a converter class whose body sees non-NULL sources
// only; the NULL step and the shared checks of the buffer's description run here, so that a family
// cannot forget them.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

// Body derives from this (and from the framed parts of its other directions) and declares
//     AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
// which is called, without a second virtual call, once the target's null flag has been cleared and
// the target passed ConversionFrame::CheckTarget.
template <class Body>
class FramedSqlToCConverter : public ISqlToCConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) final {
        if (ConversionFrame::TakeNull(in_source, io_target)) {
            return nullptr;
        }
        if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckTarget(io_target)) {
            return invalid;
        }
        return static_cast<Body*>(this)->ConvertValue(in_source, io_target);
    }
};

}  // namespace Orvex::Support
