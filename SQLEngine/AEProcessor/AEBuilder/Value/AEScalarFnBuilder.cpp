#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnBuilder.h"

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEUtils.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kScalarFnUnit = "AEBuilder\\Value\\AEScalarFnBuilder";

// Any argument count: the metadata checks the count for the id.
constexpr int32_t kAnyArgumentCount = -1;

struct ScalarFnName {
    const char* name;
    int32_t argumentCount;
    int32_t id;
};

// One row per name and argument count; a name that appears with a fixed count has no row for any
// other count, which is SQL error 50.
constexpr ScalarFnName kScalarFnNames[] = {
    {"ASCII", kAnyArgumentCount, 0},
    {"CHAR", kAnyArgumentCount, 1},
    {"CONCAT", kAnyArgumentCount, 2},
    {"INSERT", kAnyArgumentCount, 3},
    {"LCASE", kAnyArgumentCount, 4},
    {"LEFT", kAnyArgumentCount, 5},
    {"LENGTH", kAnyArgumentCount, 6},
    {"LOCATE", 2, 7},
    {"LOCATE", 3, 8},
    {"LTRIM", kAnyArgumentCount, 9},
    {"REPEAT", kAnyArgumentCount, 10},
    {"REPLACE", kAnyArgumentCount, 11},
    {"RIGHT", kAnyArgumentCount, 12},
    {"RTRIM", kAnyArgumentCount, 13},
    {"SOUNDEX", kAnyArgumentCount, 14},
    {"SPACE", kAnyArgumentCount, 15},
    {"SUBSTRING", 3, 16},
    {"SUBSTRING", 2, 17},
    {"UCASE", kAnyArgumentCount, 18},
    {"CURDATE", kAnyArgumentCount, 19},
    {"CURTIME", kAnyArgumentCount, 20},
    {"CURRENT_DATE", kAnyArgumentCount, 21},
    {"CURRENT_TIME", 0, 22},
    {"CURRENT_TIME", 1, 23},
    {"CURRENT_TIMESTAMP", 0, 24},
    {"CURRENT_TIMESTAMP", 1, 25},
    {"DAYNAME", kAnyArgumentCount, 26},
    {"DAYOFMONTH", kAnyArgumentCount, 27},
    {"DAYOFWEEK", kAnyArgumentCount, 28},
    {"DAYOFYEAR", kAnyArgumentCount, 29},
    {"HOUR", kAnyArgumentCount, 30},
    {"MINUTE", kAnyArgumentCount, 31},
    {"MONTH", kAnyArgumentCount, 32},
    {"MONTHNAME", kAnyArgumentCount, 33},
    {"NOW", kAnyArgumentCount, 34},
    {"QUARTER", kAnyArgumentCount, 35},
    {"SECOND", kAnyArgumentCount, 36},
    {"TIMESTAMPADD", kAnyArgumentCount, 37},
    {"TIMESTAMPDIFF", kAnyArgumentCount, 38},
    {"WEEK", kAnyArgumentCount, 39},
    {"WEEK_ISO", kAnyArgumentCount, 40},
    {"YEAR", kAnyArgumentCount, 41},
    {"ABS", kAnyArgumentCount, 42},
    {"ACOS", kAnyArgumentCount, 43},
    {"ASIN", kAnyArgumentCount, 44},
    {"ATAN", kAnyArgumentCount, 45},
    {"ATAN2", kAnyArgumentCount, 46},
    {"CEILING", kAnyArgumentCount, 47},
    {"COS", kAnyArgumentCount, 48},
    {"COT", kAnyArgumentCount, 49},
    {"DEGREES", kAnyArgumentCount, 50},
    {"EXP", kAnyArgumentCount, 51},
    {"FLOOR", kAnyArgumentCount, 52},
    {"LOG", kAnyArgumentCount, 53},
    {"LOG10", kAnyArgumentCount, 54},
    {"MOD", kAnyArgumentCount, 55},
    {"PI", kAnyArgumentCount, 56},
    {"POWER", kAnyArgumentCount, 57},
    {"RADIANS", kAnyArgumentCount, 58},
    {"RAND", 0, 59},
    {"RAND", 1, 60},
    {"ROUND", kAnyArgumentCount, 61},
    {"SIGN", kAnyArgumentCount, 62},
    {"SIN", kAnyArgumentCount, 63},
    {"SQRT", kAnyArgumentCount, 64},
    {"TAN", kAnyArgumentCount, 65},
    {"TRUNCATE", kAnyArgumentCount, 66},
    {"DATABASE", kAnyArgumentCount, 67},
    {"IFNULL", kAnyArgumentCount, 68},
    {"NULL", kAnyArgumentCount, 69},
    {"USER", kAnyArgumentCount, 70},
    {"CONVERT", kAnyArgumentCount, 71},
    {"CAST", kAnyArgumentCount, 72},
    {"LOWER", kAnyArgumentCount, 73},
    {"UPPER", kAnyArgumentCount, 74},
};
static_assert(sizeof(kScalarFnNames) / sizeof(kScalarFnNames[0]) == SEUtils::kNoScalarFunction,
              "one row per function id");

constexpr int32_t kScalarFnConvert = 71;
constexpr int32_t kScalarFnCast = 72;

// ASCII letters only: every known name is ASCII, and a locale's folding must not make one match.
bool IsScalarFnName(const Support::orvex_wstring& written, const char* known) {
    const char16_t* text = written.GetConstBuffer();
    const int32_t length = written.GetLength();
    int32_t i = 0;
    for (; i < length && known[i] != '\0'; ++i) {
        char16_t c = text[i];
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
        if (c != static_cast<char16_t>(known[i])) {
            return false;
        }
    }
    return i == length && known[i] == '\0';
}

// The node that names CAST's or CONVERT's target type: a keyword or identifier as it stands, or the
// bare name of what the parser read as a column reference. Anything else names no type.
PSParseNode* GetConversionTypeNode(PSParseNode* argument, int32_t id) {
    const PSDataType type = argument->GetDataType();
    if (type == PS_DT_LITERAL || type == PS_DT_IDENTIFIER) {
        return argument;
    }
    if (type == PS_DT_NONTERMINAL && argument->GetNonTerminalType() == PS_NT_COLUMN_REFERENCE &&
        argument->GetChildCount() == 4 && argument->GetChild(3)->GetDataType() == PS_DT_IDENTIFIER) {
        return argument->GetChild(3);
    }
    throw SESqlErrorException(SESqlError(id == kScalarFnConvert ? SESqlErrorId::InvalidSecondArgForConvertFn
                                                                : SESqlErrorId::InvalidSecondArgForCastFn));
}

}  // namespace

int32_t AEScalarFnBuilder::LookupScalarFnID(const Support::orvex_wstring& name, uint64_t argumentCount) {
    bool isKnown = false;
    for (const ScalarFnName& entry : kScalarFnNames) {
        if (!IsScalarFnName(name, entry.name)) {
            continue;
        }
        if (entry.argumentCount == kAnyArgumentCount ||
            static_cast<uint64_t>(entry.argumentCount) == argumentCount) {
            return entry.id;
        }
        isKnown = true;
    }
    if (isKnown) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidScalarFnArgCount), {name});
    }
    return SEUtils::kNoScalarFunction;
}

void AEScalarFnBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 1 || node->GetChild(0)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree(kScalarFnUnit, __LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    const bool wasInOperand = scope->IsInExpressionOperand();
    scope->SetInExpressionOperand(true);
    PSParseNode* function = node->GetChild(0);
    if (function->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kScalarFnUnit, __LINE__);
    }
    const Support::orvex_wstring name(function->GetChild(0)->GetStringValue());
    PSParseNode* arguments = function->GetChild(1);
    const bool hasArguments = arguments->GetDataType() != PS_DT_NULL;
    const uint64_t argumentCount = hasArguments ? arguments->GetChildCount() : 0;
    const int32_t id = LookupScalarFnID(name, argumentCount);
    Support::AutoPtr<AEValueList> argumentList;
    if (hasArguments) {
        argumentList.reset(new AEValueList());
        AEValueExprBuilder valueBuilder(scope);
        for (uint64_t i = 0; i < argumentCount; ++i) {
            PSParseNode* argument = arguments->GetChild(i);
            if (i == 1 && (id == kScalarFnConvert || id == kScalarFnCast)) {
                argument = GetConversionTypeNode(argument, id);
            }
            argumentList->AddNode(valueBuilder.Build(argument));
        }
    }
    DSIExtDataEngineContext* context = scope->GetContext();
    Support::AutoPtr<Support::SqlTypeMetadata> resultType;
    Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata;
    AEScalarFnMetadataFactory::TypeList argumentTypes;
    AEScalarFnMetadataFactory::MakeResultMetadata(context, name, id, argumentList.get(), resultType,
                                                  columnMetadata, argumentTypes);
    AEValueList* checkedArguments = argumentList.get();
    m_result = Support::SharedPtr<AEValueExpr>(
        new AEScalarFn(name, id, std::move(resultType), std::move(columnMetadata), std::move(argumentList),
                       std::move(argumentTypes)));
    AEScalarFnMetadataFactory::CheckArgumentTypes(context, name, id, checkedArguments);
    if (!wasInOperand) {
        scope->SetInExpressionOperand(false);
    }
}

}  // namespace Orvex::SQLEngine
