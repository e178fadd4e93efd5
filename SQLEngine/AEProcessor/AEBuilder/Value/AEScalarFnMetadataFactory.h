// AEScalarFnMetadataFactory: types every ODBC scalar-function call (result, result column record and
// the types each argument is expected in) and checks its arguments: count, type class per position,
// and literal arguments that must convert and lie in the function's domain.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::DSI {
struct DSIColumnMetadata;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEValueExpr;
class AEValueList;
class DSIExtDataEngineContext;

// An argument belongs to a class when its type converts to some member of it.
enum ScalarFnArgClass : int32_t {
    SFN_ARG_CHARACTER = 0,
    SFN_ARG_EXACT_NUMERIC = 1,
    SFN_ARG_APPROXIMATE = 2,
    SFN_ARG_INTEGER = 3,
    SFN_ARG_DATE = 4,
    SFN_ARG_TIME = 5,
    SFN_ARG_DATETIME = 6,
    SFN_ARG_INTERVAL = 7,
    SFN_ARG_NUMERIC = 8,
    SFN_ARG_ANY = 9,
};

// Function ids are those of SEUtils::GetScalarFunctionName; 75 names no function. Ids above 75 are
// ignored by both entry points.
class AEScalarFnMetadataFactory {
public:
    using TypeList = std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>;

    AEScalarFnMetadataFactory() = delete;

    // The three outputs belong to the caller. A maker that leaves the column record empty lets the
    // node keep its default record. The name as written is used only in the messages of LCASE/LOWER,
    // UCASE/UPPER and of an unknown function. The data source's coercion hooks and its own type names
    // are not consulted yet: every call types as with the default handler. For CAST and CONVERT the
    // target type code found goes to out_conversionTarget when one is given, for CheckArgumentTypes.
    static void MakeResultMetadata(DSIExtDataEngineContext* context, const Support::orvex_wstring& name,
                                   int32_t id, AEValueList* arguments,
                                   Support::AutoPtr<Support::SqlTypeMetadata>& out_result,
                                   Support::AutoPtr<DSI::DSIColumnMetadata>& out_columnMetadata,
                                   TypeList& out_argumentTypes, int16_t* out_conversionTarget = nullptr);

    // Narrow types stay narrow, everything else becomes wide; fixed up to 256 characters, varying up
    // to 4097, long beyond. A non-character type gives a 256-character wide string.
    static Support::AutoPtr<Support::SqlTypeMetadata> MakeCharacterMetadata(int16_t sqlType, uint64_t length);
    // A copy of a numeric type, otherwise DOUBLE.
    static Support::AutoPtr<Support::SqlTypeMetadata> MakeNumericOrDoubleMetadata(
        const Support::SqlTypeMetadata& type);
    // CAST and CONVERT once the target type is known.
    static void MakeConversionMetadata(int16_t targetType, AEValueList* arguments,
                                       Support::AutoPtr<Support::SqlTypeMetadata>& out_result,
                                       Support::AutoPtr<DSI::DSIColumnMetadata>& out_columnMetadata,
                                       TypeList& out_argumentTypes);

    // Raises on the first failed check; changes nothing in the tree. conversionTarget is the target
    // MakeResultMetadata found for the same CAST or CONVERT call, so the type name is not looked up
    // again; 0 looks it up.
    static void CheckArgumentTypes(DSIExtDataEngineContext* context, const Support::orvex_wstring& name,
                                   int32_t id, AEValueList* arguments, int16_t conversionTarget = 0);
    // position is 1-based.
    static void CheckArgumentTypeClass(int32_t id, int16_t sqlType, int32_t argClass, uint16_t position);

    // An argument's operand is the argument itself, or the operand of a negation over it.
    static Support::SqlTypeMetadata* GetOperandMetadata(AEValueExpr* argument);
    static DSI::DSIColumnMetadata* GetOperandColumnMetadata(AEValueExpr* argument);
    static bool IsLiteralOperand(AEValueExpr* argument);

    // The operand literal's value, negated under a negation; text that is no number raises
    // ScalarFnLiteralConvError (no integer: ScalarFnIntegerLiteralConvError) with the text.
    static double LiteralToDouble(AEValueExpr* argument);
    static int32_t LiteralToInt32(AEValueExpr* argument);
    // A date or time field that is no number raises ScalarFnLiteralConvError; a malformed or
    // impossible timestamp raises the type system's own error. A negated literal is no timestamp
    // and raises ScalarFnLiteralConvError.
    static Support::TDWTimestamp LiteralToTimestamp(AEValueExpr* argument);

    // The TIMESTAMPADD and TIMESTAMPDIFF interval keywords, in any letter case.
    static bool IsIntervalKeyword(const Support::orvex_wstring& text);

    // Run per value by the execution tree: they allocate only when they raise ScalarFnDomainError.
    // Comparisons are ordered, so a NaN passes every check.
    static void CheckAcosDomain(double x);
    static void CheckAsinDomain(double x);
    static void CheckAtan2Domain(double y, double x);
    static void CheckCotDomain(double x);
    static void CheckLogDomain(double x);
    static void CheckLog10Domain(double x);
    static void CheckPowerDomain(double base, double exponent);
    static void CheckSqrtDomain(double x);
};

}  // namespace Orvex::SQLEngine
