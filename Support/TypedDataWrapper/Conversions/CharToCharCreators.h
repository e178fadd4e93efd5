// CharToCharCreators: the creators of the character-to-character cells of the three converter tables,
// which choose between the plain copy and transcoding once, when the converter is made.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

class SqlCTypeMetadata;
class SqlTypeMetadata;

// Each makes a CharToCharCopyCvt when the source's encoding equals the target's and a
// CharToCharTranscodeCvt otherwise; text that needs no conversion never meets a code-page converter.
// The application buffer's encoding is CharToCharTranscodeCvt::GetTargetEncoding's (fetch) or
// GetSourceEncoding's (parameter), so SQL_C_DEFAULT is wide exactly when the SQL side is.
AutoPtr<ISqlToCConverter> CreateCharToCharSqlToCConverter(const SqlTypeMetadata& in_source,
                                                          const SqlCTypeMetadata& in_target);
AutoPtr<ISqlToSqlConverter> CreateCharToCharSqlToSqlConverter(const SqlTypeMetadata& in_source,
                                                              const SqlTypeMetadata& in_target);
AutoPtr<ICToSqlConverter> CreateCharToCharCToSqlConverter(const SqlCTypeMetadata& in_source,
                                                          const SqlTypeMetadata& in_target);

}  // namespace Orvex::Support
