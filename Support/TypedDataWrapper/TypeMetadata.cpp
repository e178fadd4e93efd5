// TypeMetadata: the shared part of SQL and C type descriptions.
#include "Support/TypedDataWrapper/TypeMetadata.h"

namespace Orvex::Support {

TypeMetadata::TypeMetadata() = default;

TypeMetadata::~TypeMetadata() = default;

void TypeMetadata::ClearCategoryFlags() {
    m_isApproximateNumeric = false;
    m_isBinary = false;
    m_isCharacter = false;
    m_isDatetime = false;
    m_isExactNumeric = false;
    m_isInteger = false;
    m_isInterval = false;
    m_isLong = false;
    m_hasSecondsPrecision = false;
    m_isWideCharacter = false;
}

}  // namespace Orvex::Support
