#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnBuilder.h"

#include <algorithm>
#include <iterator>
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
#include "Support/AsciiCase.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kScalarFnUnit = "AEBuilder\\Value\\AEScalarFnBuilder";

// Any argument count: the metadata checks the count for the id.
constexpr int32_t kScalarFnAnyArgumentCount = -1;

struct ScalarFnName {
    const char* name;
    int32_t argumentCount;
    int32_t id;
};

// One row per name and argument count; a name that appears with a fixed count has no row for any
// other count, which is SQL error 50.
constexpr ScalarFnName kScalarFnNames[] = {
    {"ASCII", kScalarFnAnyArgumentCount, 0},
    {"CHAR", kScalarFnAnyArgumentCount, 1},
    {"CONCAT", kScalarFnAnyArgumentCount, 2},
    {"INSERT", kScalarFnAnyArgumentCount, 3},
    {"LCASE", kScalarFnAnyArgumentCount, 4},
    {"LEFT", kScalarFnAnyArgumentCount, 5},
    {"LENGTH", kScalarFnAnyArgumentCount, 6},
    {"LOCATE", 2, 7},
    {"LOCATE", 3, 8},
    {"LTRIM", kScalarFnAnyArgumentCount, 9},
    {"REPEAT", kScalarFnAnyArgumentCount, 10},
    {"REPLACE", kScalarFnAnyArgumentCount, 11},
    {"RIGHT", kScalarFnAnyArgumentCount, 12},
    {"RTRIM", kScalarFnAnyArgumentCount, 13},
    {"SOUNDEX", kScalarFnAnyArgumentCount, 14},
    {"SPACE", kScalarFnAnyArgumentCount, 15},
    {"SUBSTRING", 3, 16},
    {"SUBSTRING", 2, 17},
    {"UCASE", kScalarFnAnyArgumentCount, 18},
    {"CURDATE", kScalarFnAnyArgumentCount, 19},
    {"CURTIME", kScalarFnAnyArgumentCount, 20},
    {"CURRENT_DATE", kScalarFnAnyArgumentCount, 21},
    {"CURRENT_TIME", 0, 22},
    {"CURRENT_TIME", 1, 23},
    {"CURRENT_TIMESTAMP", 0, 24},
    {"CURRENT_TIMESTAMP", 1, 25},
    {"DAYNAME", kScalarFnAnyArgumentCount, 26},
    {"DAYOFMONTH", kScalarFnAnyArgumentCount, 27},
    {"DAYOFWEEK", kScalarFnAnyArgumentCount, 28},
    {"DAYOFYEAR", kScalarFnAnyArgumentCount, 29},
    {"HOUR", kScalarFnAnyArgumentCount, 30},
    {"MINUTE", kScalarFnAnyArgumentCount, 31},
    {"MONTH", kScalarFnAnyArgumentCount, 32},
    {"MONTHNAME", kScalarFnAnyArgumentCount, 33},
    {"NOW", kScalarFnAnyArgumentCount, 34},
    {"QUARTER", kScalarFnAnyArgumentCount, 35},
    {"SECOND", kScalarFnAnyArgumentCount, 36},
    {"TIMESTAMPADD", kScalarFnAnyArgumentCount, 37},
    {"TIMESTAMPDIFF", kScalarFnAnyArgumentCount, 38},
    {"WEEK", kScalarFnAnyArgumentCount, 39},
    {"WEEK_ISO", kScalarFnAnyArgumentCount, 40},
    {"YEAR", kScalarFnAnyArgumentCount, 41},
    {"ABS", kScalarFnAnyArgumentCount, 42},
    {"ACOS", kScalarFnAnyArgumentCount, 43},
    {"ASIN", kScalarFnAnyArgumentCount, 44},
    {"ATAN", kScalarFnAnyArgumentCount, 45},
    {"ATAN2", kScalarFnAnyArgumentCount, 46},
    {"CEILING", kScalarFnAnyArgumentCount, 47},
    {"COS", kScalarFnAnyArgumentCount, 48},
    {"COT", kScalarFnAnyArgumentCount, 49},
    {"DEGREES", kScalarFnAnyArgumentCount, 50},
    {"EXP", kScalarFnAnyArgumentCount, 51},
    {"FLOOR", kScalarFnAnyArgumentCount, 52},
    {"LOG", kScalarFnAnyArgumentCount, 53},
    {"LOG10", kScalarFnAnyArgumentCount, 54},
    {"MOD", kScalarFnAnyArgumentCount, 55},
    {"PI", kScalarFnAnyArgumentCount, 56},
    {"POWER", kScalarFnAnyArgumentCount, 57},
    {"RADIANS", kScalarFnAnyArgumentCount, 58},
    {"RAND", 0, 59},
    {"RAND", 1, 60},
    {"ROUND", kScalarFnAnyArgumentCount, 61},
    {"SIGN", kScalarFnAnyArgumentCount, 62},
    {"SIN", kScalarFnAnyArgumentCount, 63},
    {"SQRT", kScalarFnAnyArgumentCount, 64},
    {"TAN", kScalarFnAnyArgumentCount, 65},
    {"TRUNCATE", kScalarFnAnyArgumentCount, 66},
    {"DATABASE", kScalarFnAnyArgumentCount, 67},
    {"IFNULL", kScalarFnAnyArgumentCount, 68},
    {"NULL", kScalarFnAnyArgumentCount, 69},
    {"USER", kScalarFnAnyArgumentCount, 70},
    {"CONVERT", kScalarFnAnyArgumentCount, 71},
    {"CAST", kScalarFnAnyArgumentCount, 72},
    {"LOWER", kScalarFnAnyArgumentCount, 73},
    {"UPPER", kScalarFnAnyArgumentCount, 74},
};
static_assert(sizeof(kScalarFnNames) / sizeof(kScalarFnNames[0]) == SEUtils::kNoScalarFunction,
              "one row per function id");

constexpr int32_t kScalarFnConvert = 71;
constexpr int32_t kScalarFnCast = 72;

constexpr size_t kScalarFnRows = sizeof(kScalarFnNames) / sizeof(kScalarFnNames[0]);
static_assert(kScalarFnRows <= 256, "a row number fits a byte");

// A name of up to 24 ASCII characters packed into words, the first character in the highest byte of
// the first word and zeros after the last: comparing the words in turn orders names as strcmp does,
// and a lookup compares a few words in place of calling strcmp per row.
struct ScalarFnKey {
    static constexpr size_t kLongest = 24;
    uint64_t words[3] = {0, 0, 0};

    constexpr void Put(size_t index, char c) {
        words[index / 8] |= static_cast<uint64_t>(static_cast<unsigned char>(c)) << (56 - 8 * (index % 8));
    }
    constexpr bool operator<(const ScalarFnKey& other) const {
        for (size_t i = 0; i < 3; ++i) {
            if (words[i] != other.words[i]) {
                return words[i] < other.words[i];
            }
        }
        return false;
    }
    constexpr bool operator==(const ScalarFnKey& other) const {
        return words[0] == other.words[0] && words[1] == other.words[1] && words[2] == other.words[2];
    }
};

struct ScalarFnKeyedRow {
    ScalarFnKey key;
    uint8_t row;
};

// The rows in name order: rows of one name stand together.
struct ScalarFnNameOrder {
    ScalarFnKeyedRow rows[kScalarFnRows];
};

constexpr ScalarFnNameOrder MakeScalarFnNameOrder() {
    ScalarFnNameOrder order{};
    for (size_t i = 0; i < kScalarFnRows; ++i) {
        ScalarFnKeyedRow next{};
        for (size_t k = 0; kScalarFnNames[i].name[k] != '\0'; ++k) {
            // Longer names do not fit the key: the table holds none.
            if (k == ScalarFnKey::kLongest) {
                throw "scalar function name too long";
            }
            next.key.Put(k, kScalarFnNames[i].name[k]);
        }
        next.row = static_cast<uint8_t>(i);
        size_t j = i;
        for (; j > 0 && next.key < order.rows[j - 1].key; --j) {
            order.rows[j] = order.rows[j - 1];
        }
        order.rows[j] = next;
    }
    return order;
}
constexpr ScalarFnNameOrder kScalarFnNameOrder = MakeScalarFnNameOrder();

// The first row of the name in name order; null for a name without one.
const ScalarFnKeyedRow* FindScalarFnRows(const ScalarFnKey& key) {
    const ScalarFnKeyedRow* const end = std::end(kScalarFnNameOrder.rows);
    const ScalarFnKeyedRow* first = std::lower_bound(
        std::begin(kScalarFnNameOrder.rows), end, key,
        [](const ScalarFnKeyedRow& row, const ScalarFnKey& sought) { return row.key < sought; });
    return first != end && first->key == key ? first : nullptr;
}

// The written name in capitals, ASCII letters only: every known name is ASCII, and a locale's folding
// must not make one match. False for a name no row can have: too long, or with a character that no
// known name holds (beyond ASCII, or NUL, which the key could not tell from its end).
bool MakeScalarFnKey(const Support::orvex_wstring& name, ScalarFnKey& out_key) {
    const int32_t length = name.GetLength();
    if (length < 0 || static_cast<size_t>(length) > ScalarFnKey::kLongest) {
        return false;
    }
    const char16_t* text = name.GetConstBuffer();
    for (int32_t i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (c == u'\0' || c > 0x7F) {
            return false;
        }
        out_key.Put(static_cast<size_t>(i), static_cast<char>(Support::ToUpperAscii(c)));
    }
    return true;
}

// The node that names CAST's or CONVERT's target type: a keyword or identifier as it stands, or the
// bare name of what the parser read as a column reference. Anything else names no type.
PSParseNode* GetScalarFnConversionTypeNode(PSParseNode* argument, int32_t id) {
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

// The node of a call whose arguments are built: typed, then its arguments checked against the types
// the function takes.
Support::SharedPtr<AEValueExpr> MakeScalarFnNode(DSIExtDataEngineContext* context,
                                                 const Support::orvex_wstring& name, int32_t id,
                                                 Support::AutoPtr<AEValueList> argumentList) {
    Support::AutoPtr<Support::SqlTypeMetadata> resultType;
    Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata;
    AEScalarFnMetadataFactory::TypeList argumentTypes;
    int16_t conversionTarget = 0;
    AEScalarFnMetadataFactory::MakeResultMetadata(context, name, id, argumentList.get(), resultType,
                                                  columnMetadata, argumentTypes, &conversionTarget);
    AEValueList* checkedArguments = argumentList.get();
    Support::SharedPtr<AEValueExpr> node(new AEScalarFn(name, id, std::move(resultType),
                                                        std::move(columnMetadata), std::move(argumentList),
                                                        std::move(argumentTypes)));
    AEScalarFnMetadataFactory::CheckArgumentTypes(context, name, id, checkedArguments, conversionTarget);
    return node;
}

}  // namespace

int32_t AEScalarFnBuilder::LookupScalarFnID(const Support::orvex_wstring& name, uint64_t argumentCount) {
    ScalarFnKey key;
    if (!MakeScalarFnKey(name, key)) {
        return SEUtils::kNoScalarFunction;
    }
    const ScalarFnKeyedRow* const end = std::end(kScalarFnNameOrder.rows);
    const ScalarFnKeyedRow* row = FindScalarFnRows(key);
    if (row == nullptr) {
        return SEUtils::kNoScalarFunction;
    }
    bool isKnown = false;
    for (; row != end && row->key == key; ++row) {
        const ScalarFnName& entry = kScalarFnNames[row->row];
        if (entry.argumentCount == kScalarFnAnyArgumentCount ||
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
    // Read in place: the parse tree outlives the build, and the node keeps its own copy.
    const Support::orvex_wstring& name = function->GetChild(0)->GetStringValue();
    PSParseNode* arguments = function->GetChild(1);
    const bool hasArguments = arguments->GetDataType() != PS_DT_NULL;
    const uint64_t argumentCount = hasArguments ? arguments->GetChildCount() : 0;
    const int32_t id = LookupScalarFnID(name, argumentCount);
    Support::AutoPtr<AEValueList> argumentList;
    if (hasArguments) {
        argumentList.reset(new AEValueList());
        argumentList->Reserve(argumentCount);
        AEValueExprBuilder valueBuilder(scope);
        for (uint64_t i = 0; i < argumentCount; ++i) {
            PSParseNode* argument = arguments->GetChild(i);
            if (i == 1 && (id == kScalarFnConvert || id == kScalarFnCast)) {
                argument = GetScalarFnConversionTypeNode(argument, id);
            }
            argumentList->AddNode(valueBuilder.Build(argument));
        }
    }
    m_result = MakeScalarFnNode(scope->GetContext(), name, id, std::move(argumentList));
    if (!wasInOperand) {
        scope->SetInExpressionOperand(false);
    }
}

Support::SharedPtr<AEValueExpr> AEScalarFnBuilder::BuildWithoutArguments(AEQueryScope* scope,
                                                                         const Support::orvex_wstring& name) {
    return MakeScalarFnNode(scope->GetContext(), name, LookupScalarFnID(name, 0), nullptr);
}

}  // namespace Orvex::SQLEngine
