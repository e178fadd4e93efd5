#include "TestServer/SelectListTypes.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "TestServer/Database.h"
#include "TestServer/HiveQLTranslator.h"
#include "TestServer/HiveTokenizer.h"
#include "TestServer/RetypedResultSet.h"
#include "TestServer/ServerError.h"
#include "TestServer/SparkExpressionTyper.h"
#include "TestServer/SparkTypeRules.h"

namespace Orvex::TestServer {

namespace {

using Id = hs2::TTypeId;

// Words that end a select list or a FROM clause.
constexpr std::array<const char*, 15> kSelectListEnds{"from",   "where", "group",      "having",  "order",
                                                      "limit",  "union", "intersect",  "except",  "minus",
                                                      "window", "sort",  "distribute", "cluster", "lateral"};
constexpr std::array<const char*, 4> kSetOperators{"union", "intersect", "except", "minus"};

template <size_t N>
bool IsAnyWord(const HiveToken& token, const std::array<const char*, N>& words) {
    return std::any_of(words.begin(), words.end(),
                       [&token](const char* word) { return HiveTokenizer::IsWord(token, word); });
}

bool IsQueryToken(const HiveToken& token, const char* text) {
    return token.kind == HiveTokenKind::Other && token.text == text;
}

struct Range {
    size_t begin;
    size_t end;
};

// One SELECT of the statement: its items, and its FROM clause (empty without one), as token ranges.
struct Branch {
    std::vector<Range> items;
    Range from{0, 0};
};

struct Query {
    size_t select = 0;  // the first SELECT's token: what comes before it is a WITH clause
    std::vector<Branch> branches;
};

size_t NextSignificantToken(const std::vector<HiveToken>& tokens, size_t i) {
    while (i < tokens.size() && tokens[i].kind == HiveTokenKind::Space) {
        ++i;
    }
    return i;
}

// The outermost SELECTs of a query ("[WITH ...] SELECT ... [UNION [ALL] SELECT ...]"); none for any
// other statement or one whose parentheses do not close.
std::optional<Query> ReadQuery(const std::vector<HiveToken>& tokens) {
    Query query;
    size_t i = NextSignificantToken(tokens, 0);
    int depth = 0;
    if (i < tokens.size() && HiveTokenizer::IsWord(tokens[i], "with")) {
        for (; i < tokens.size() && (depth > 0 || !HiveTokenizer::IsWord(tokens[i], "select")); ++i) {
            depth += IsQueryToken(tokens[i], "(") ? 1 : IsQueryToken(tokens[i], ")") ? -1 : 0;
        }
    }
    if (i == tokens.size() || !HiveTokenizer::IsWord(tokens[i], "select")) {
        return std::nullopt;
    }
    query.select = i;
    while (i < tokens.size()) {
        Branch branch;
        i = NextSignificantToken(tokens, i + 1);
        if (i < tokens.size() &&
            (HiveTokenizer::IsWord(tokens[i], "distinct") || HiveTokenizer::IsWord(tokens[i], "all"))) {
            ++i;
        }
        // Walks at depth 0 to the next of the words, a ";" or the end.
        auto walk = [&](auto ends, bool splitItems) {
            size_t start = i;
            for (; i < tokens.size(); ++i) {
                depth += IsQueryToken(tokens[i], "(") ? 1 : IsQueryToken(tokens[i], ")") ? -1 : 0;
                if (depth < 0) {
                    return false;
                }
                if (depth == 0 && (IsQueryToken(tokens[i], ";") || IsAnyWord(tokens[i], ends))) {
                    break;
                }
                if (splitItems && depth == 0 && IsQueryToken(tokens[i], ",")) {
                    branch.items.push_back({start, i});
                    start = i + 1;
                }
            }
            if (splitItems) {
                branch.items.push_back({start, i});
            }
            return depth == 0;
        };
        if (!walk(kSelectListEnds, true)) {
            return std::nullopt;
        }
        if (i < tokens.size() && HiveTokenizer::IsWord(tokens[i], "from")) {
            // No FROM stands at depth 0 inside a FROM clause: the same words end it.
            const size_t from = i++;
            if (!walk(kSelectListEnds, false)) {
                return std::nullopt;
            }
            branch.from = {from, i};
        }
        if (!walk(kSetOperators, false)) {
            return std::nullopt;
        }
        query.branches.push_back(std::move(branch));
        if (i == tokens.size() || IsQueryToken(tokens[i], ";")) {
            break;
        }
        i = NextSignificantToken(tokens, i + 1);
        if (i < tokens.size() &&
            (HiveTokenizer::IsWord(tokens[i], "all") || HiveTokenizer::IsWord(tokens[i], "distinct"))) {
            i = NextSignificantToken(tokens, i + 1);
        }
        if (i == tokens.size() || !HiveTokenizer::IsWord(tokens[i], "select")) {
            return std::nullopt;
        }
    }
    return query;
}

// "*" or "t.*": an item that stands for as many columns as its table has.
bool IsStar(const std::vector<HiveToken>& tokens, Range item) {
    std::vector<const HiveToken*> significant;
    for (size_t i = item.begin; i < item.end; ++i) {
        if (tokens[i].kind != HiveTokenKind::Space) {
            significant.push_back(&tokens[i]);
        }
    }
    return !significant.empty() && IsQueryToken(*significant.back(), "*") &&
           (significant.size() == 1 || IsQueryToken(*significant[significant.size() - 2], "."));
}

size_t EndOfToken(const std::string& text, const std::vector<HiveToken>& tokens, size_t token) {
    return token < tokens.size() ? tokens[token].start : text.size();
}

// The declared types of the columns the branch's items name, read by selecting them alone from the
// branch's FROM clause (after the statement's WITH clause); one at a time when together they fail.
std::map<std::string, std::optional<HiveType>> ResolveReferences(const std::string& text,
                                                                 const std::vector<HiveToken>& tokens,
                                                                 const Query& query, const Branch& branch,
                                                                 const std::vector<std::string>& references,
                                                                 Database& database) {
    std::map<std::string, std::optional<HiveType>> types;
    if (references.empty() || branch.from.begin == branch.from.end) {
        return types;
    }
    const std::string prefix = text.substr(0, tokens[query.select].start);
    const size_t fromStart = tokens[branch.from.begin].start;
    const std::string from = text.substr(fromStart, EndOfToken(text, tokens, branch.from.end) - fromStart);
    auto probe = [&](const std::vector<std::string>& names) {
        std::string list;
        for (const std::string& name : names) {
            list += (list.empty() ? "" : ", ") + name;
        }
        return database.DeclaredTypes(HiveQLTranslator::Translate(prefix + "SELECT " + list + " " + from));
    };
    try {
        const std::vector<std::optional<HiveType>> declared = probe(references);
        for (size_t i = 0; i < references.size() && i < declared.size(); ++i) {
            types[references[i]] = declared[i];
        }
    } catch (const ServerError&) {
        for (const std::string& reference : references) {
            try {
                types[reference] = probe({reference}).front();
            } catch (const ServerError&) {
                types[reference] = std::nullopt;
            }
        }
    }
    return types;
}

using ItemTypes = std::vector<std::optional<SparkExpressionTyper::Typed>>;

ItemTypes BranchTypes(const std::string& text, const std::vector<HiveToken>& tokens, const Query& query,
                      const Branch& branch, Database& database, SelectListTypes::Typing typing) {
    std::map<std::string, std::optional<HiveType>> known;
    if (typing == SelectListTypes::Typing::Spark) {
        std::vector<std::string> references;
        const SparkExpressionTyper::Resolver collect = [&references](const std::string& reference) {
            if (std::find(references.begin(), references.end(), reference) == references.end()) {
                references.push_back(reference);
            }
            return std::optional<HiveType>();
        };
        for (const Range& item : branch.items) {
            SparkExpressionTyper::Type(text, tokens, item.begin, item.end, collect);
        }
        known = ResolveReferences(text, tokens, query, branch, references, database);
    }
    const SparkExpressionTyper::Resolver resolve = [&known](const std::string& reference) {
        const auto found = known.find(reference);
        return found != known.end() ? found->second : std::nullopt;
    };
    ItemTypes types;
    for (const Range& item : branch.items) {
        std::optional<SparkExpressionTyper::Typed> typed =
            IsStar(tokens, item) ? std::nullopt
                                 : SparkExpressionTyper::Type(text, tokens, item.begin, item.end, resolve);
        const bool floating = typed && typed->cast &&
                              (typed->type.Id() == Id::DOUBLE_TYPE || typed->type.Id() == Id::FLOAT_TYPE);
        types.push_back(typing == SelectListTypes::Typing::Spark || floating ? typed : std::nullopt);
    }
    return types;
}

}  // namespace

std::unique_ptr<ResultSet> SelectListTypes::Apply(const std::string& hiveQL,
                                                  std::unique_ptr<ResultSet> results, Database& database,
                                                  Typing typing) {
    const std::vector<HiveToken> tokens = HiveTokenizer::Tokenize(hiveQL);
    const std::optional<Query> query = ReadQuery(tokens);
    if (!query) {
        return results;
    }
    const size_t count = results->Columns().size();
    // By result column.
    std::vector<std::optional<HiveType>> typed(count);
    const Branch& first = query->branches.front();
    ItemTypes items = BranchTypes(hiveQL, tokens, *query, first, database, typing);
    const bool stars =
        std::any_of(first.items.begin(), first.items.end(), [&](Range item) { return IsStar(tokens, item); });
    if (query->branches.size() > 1) {
        // A UNION's column takes the wider type of its branches' items.
        for (size_t b = 1; b < query->branches.size(); ++b) {
            const ItemTypes more = BranchTypes(hiveQL, tokens, *query, query->branches[b], database, typing);
            if (stars || more.size() != items.size()) {
                return results;
            }
            for (size_t i = 0; i < items.size(); ++i) {
                const std::optional<HiveType> wider =
                    items[i] && more[i] ? SparkTypeRules::Wider(items[i]->type, more[i]->type) : std::nullopt;
                items[i] = wider ? std::optional<SparkExpressionTyper::Typed>({*wider, false}) : std::nullopt;
            }
        }
    }
    if (!stars && items.size() != count) {
        return results;
    }
    // Items before the first star stand for the first columns, those after the last for the last ones.
    std::vector<size_t> starAt;
    for (size_t i = 0; i < first.items.size(); ++i) {
        if (IsStar(tokens, first.items[i])) {
            starAt.push_back(i);
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const bool leading = (starAt.empty() || i < starAt.front()) && i < count;
        const bool trailing = !starAt.empty() && i > starAt.back() && items.size() - i <= count;
        if (items[i] && (leading || trailing)) {
            typed[leading ? i : count - (items.size() - i)] = items[i]->type;
        }
    }
    std::vector<HiveType> types;
    bool changed = false;
    for (size_t c = 0; c < count; ++c) {
        const HiveType& current = results->Columns()[c].type;
        types.push_back(typed[c] ? *typed[c] : current);
        changed = changed || types.back().Id() != current.Id() || types.back().Name() != current.Name();
    }
    return changed ? std::make_unique<RetypedResultSet>(std::move(results), std::move(types))
                   : std::move(results);
}

}  // namespace Orvex::TestServer
