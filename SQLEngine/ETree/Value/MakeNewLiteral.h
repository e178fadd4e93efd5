// MakeNewLiteral: the literal node for a literal's text and type.
#pragma once

#include "SQLEngine/ETree/Value/ETLiteral.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Never null. Character types give an ETVariableLiteral of the text, binary types one of the bytes the
// hexadecimal text spells (an odd count or another character throws the hexadecimal conversion's
// error), BIT the unsigned 8-bit literal, other SQL types their fixed literal (intervals with the
// type's leading and fractional-seconds precisions). A type without a literal throws SQL error
// "InvalidSqlDataType"; text the type cannot parse throws the parse error.
Support::SharedPtr<ETLiteral> MakeNewLiteral(const Support::orvex_wstring& text,
                                             const Support::SqlTypeMetadata& metadata);

}  // namespace Orvex::SQLEngine
