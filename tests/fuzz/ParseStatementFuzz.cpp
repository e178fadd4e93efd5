// The parse entry on arbitrary statement text: it returns a tree or throws the engine's errors, never
// crashes, reads nothing out of bounds, and every tree it returns can be walked, copied and freed. A
// statement that parses goes on through the build step against a few tables, whose algebra tree is
// walked, copied and freed alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/AETree/SEInvalidParseTreeException.h"
#include "SQLEngine/AETree/SELogicErrorException.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/PreparingEngine.h"

using namespace Orvex;

namespace {

// Generous limits, so that the grammar rather than the checker decides most inputs; reserved words
// and a short procedure-name limit keep those paths in reach.
const std::map<int32_t, Support::AutoPtr<Support::AttributeData>>& Properties() {
    static const auto* properties = [] {
        auto* map = new std::map<int32_t, Support::AutoPtr<Support::AttributeData>>();
        for (int32_t key : {65, 67, 77, 79, 82}) {
            (*map)[key] = Support::AttributeData::MakeNewUInt32(0);
        }
        for (int32_t key : {66, 68, 69, 70, 71, 72, 73, 75, 81, 83, 84, 85}) {
            (*map)[key] = Support::AttributeData::MakeNewUInt16(0);
        }
        (*map)[76] = Support::AttributeData::MakeNewUInt16(128);
        (*map)[78] = Support::AttributeData::MakeNewUInt16(8);
        (*map)[62] = Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"RESERVED,KEYWORD"));
        (*map)[80] = Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"N"));
        return map;
    }();
    return *properties;
}

// The seeds' table names, each with a column of every kind of type under the seeds' column names, so
// that names resolve and the builders' typing is reached.
SQLEngine::Testing::PreparingEngine& Engine() {
    static auto* engine = [] {
        auto* made = new SQLEngine::Testing::PreparingEngine();
        made->Engine().m_recording = false;
        for (const auto& [key, value] : Properties()) {
            made->Test().Set(key, value->Clone());
        }
        const std::initializer_list<SQLEngine::Testing::BuilderColumn> columns = {
            {u"a"},
            {u"b", DSI::Testing::kVarChar},
            {u"c", DSI::Testing::kNumeric},
            {u"d", DSI::Testing::kTypeTimestamp},
            {u"x", DSI::Testing::kDouble},
            {u"n", DSI::Testing::kWVarChar},
            {u"f", DSI::Testing::kLongVarBinary},
        };
        for (const char16_t* name : {u"t", u"u", u"v", u"t1", u"t2", u"t3"}) {
            made->AddTable(name, columns);
        }
        made->AddTable(u"t", columns, u"s");
        return made;
    }();
    return *engine;
}

// The engine's errors that no statement text may cause: a tree of an unexpected shape, an operation out
// of place, a broken invariant. Text the engine refuses gets an SQL error instead, apart from the
// statements the statement builder leaves to the server (GRANT, views, ALTER TABLE), which it refuses as
// an operation out of place.
bool IsInternalError(const Support::ErrorException& error) {
    if (dynamic_cast<const SQLEngine::SEInvalidOperationException*>(&error) != nullptr) {
        const auto& params = error.GetMessageParams();
        return params.empty() || params[0] != Support::orvex_wstring(u"VisitNonTerminalParseNode");
    }
    return dynamic_cast<const SQLEngine::AEInvalidAetException*>(&error) != nullptr ||
           dynamic_cast<const SQLEngine::SEInvalidParseTreeException*>(&error) != nullptr ||
           dynamic_cast<const SQLEngine::SELogicErrorException*>(&error) != nullptr ||
           dynamic_cast<const SQLEngine::SEInvalidArgumentException*>(&error) != nullptr;
}

uint64_t CountAfterCopy(SQLEngine::AENode* root) {
    Support::AutoPtr<SQLEngine::AENode> copy(root->Clone());
    uint64_t nodes = 0;
    for (SQLEngine::AETreeWalker walker(copy.get()); walker.HasMore(); walker.GetNext()) {
        ++nodes;
    }
    return nodes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const Support::orvex_wstring statement(data, static_cast<int32_t>(size), Support::ENC_UTF8);
    try {
        SQLEngine::PSLimitChecker checker(
            [](int32_t key) -> const Support::AttributeData& { return *Properties().at(key); }, true, false);
        SQLEngine::PSParseTreeBuilder builder(&checker, statement);
        Support::AutoPtr<SQLEngine::PSRootParseNode> tree = builder.Parse();
        bool hasVendorPredicate = false;
        for (SQLEngine::PSTreeWalker walker(tree->GetRoot()); walker.HasMore();) {
            const SQLEngine::PSParseNode* node = walker.GetNext();
            hasVendorPredicate =
                hasVendorPredicate || (node->GetDataType() == SQLEngine::PS_DT_NONTERMINAL &&
                                       node->GetNonTerminalType() == SQLEngine::PS_NT_VS_PRED_LIST);
        }
        SQLEngine::PSParseNode::DeleteTree(tree->GetRoot()->Clone());
        // The builders have no rule for the vendor predicate escape: such text fails as a tree of an
        // unexpected shape and goes to the server as written.
        if (hasVendorPredicate) {
            return 0;
        }
    } catch (const Support::ErrorException&) {
        return 0;
    }
    try {
        const std::string text(reinterpret_cast<const char*>(data), size);
        if (SQLEngine::AEStatement* built = Engine().Prepare(text)) {
            CountAfterCopy(built);
        }
    } catch (const Support::ErrorException& e) {
        if (IsInternalError(e)) {
            std::string site = e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
            for (const Support::orvex_wstring& param : e.GetMessageParams()) {
                site += " | " + param.GetAsEncodedString(Support::ENC_UTF8);
            }
            std::fprintf(stderr, "internal error: %s\n", site.c_str());
            std::abort();
        }
    }
    return 0;
}
