#include "SQLEngine/ETree/Value/ETAddWCharFunctor.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETAddCharFunctor.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

bool ETAddWCharFunctor::Execute(ETDataRequest& result) {
    const Support::EncodingType encoding = m_left.GetSqlData()->GetMetadata()->GetEncoding();
    const int32_t width = Support::EncodingInfo::GetNumBytesInCodeUnit(encoding);
    return ETAddCharFunctor::Concatenate(m_left, m_right, result, static_cast<uint32_t>(width));
}

}  // namespace Orvex::SQLEngine
