// The parse entry on arbitrary statement text: it returns a tree or throws the engine's errors, never
// crashes, reads nothing out of bounds, and every tree it returns can be walked, copied and freed.
#include <cstddef>
#include <cstdint>
#include <map>

#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const Support::orvex_wstring statement(data, static_cast<int32_t>(size), Support::ENC_UTF8);
        SQLEngine::PSLimitChecker checker(
            [](int32_t key) -> const Support::AttributeData& { return *Properties().at(key); }, true, false);
        SQLEngine::PSParseTreeBuilder builder(&checker, statement);
        Support::AutoPtr<SQLEngine::PSRootParseNode> tree = builder.Parse();
        uint64_t nodes = 0;
        for (SQLEngine::PSTreeWalker walker(tree->GetRoot()); walker.HasMore(); walker.GetNext()) {
            ++nodes;
        }
        SQLEngine::PSParseNode::DeleteTree(tree->GetRoot()->Clone());
    } catch (const Support::ErrorException&) {
    }
    return 0;
}
