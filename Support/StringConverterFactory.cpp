#include "Support/StringConverterFactory.h"

#include "Support/CopyEncodingConverter.h"
#include "Support/EncodingInfo.h"
#include "Support/ICUEncodingConverter.h"

namespace Orvex::Support {
namespace {

constexpr EncodingType kUsAscii = ENC_US_ASCII;

}  // namespace

AutoPtr<IEncodingConverter> StringConverterFactory::CreateConverter(EncodingType source, EncodingType target,
                                                                    bool terminate) const {
    CheckEncodingType(source);
    CheckEncodingType(target);
    if (source == target) {
        return AutoPtr<IEncodingConverter>(new CopyEncodingConverter(source, terminate));
    }
    // ASCII bytes stand for themselves only in a target that is a superset of ASCII; an EBCDIC
    // target of the same width needs real conversion.
    if (source == kUsAscii && EncodingInfo::GetNumBytesInCodeUnit(target) == 1 &&
        EncodingInfo::IsAsciiCompatible(target)) {
        return AutoPtr<IEncodingConverter>(new CopyEncodingConverter(kUsAscii, terminate));
    }
    return AutoPtr<IEncodingConverter>(new ICUEncodingConverter(source, target, terminate, m_pools));
}

}  // namespace Orvex::Support
