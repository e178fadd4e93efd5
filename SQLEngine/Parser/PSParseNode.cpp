#include "SQLEngine/Parser/PSParseNode.h"

#include <vector>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNodeIterator.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kPSParseNodeUnit = "Parser\\PSParseNode";
}  // namespace

PSParseNode::PSParseNode(const Support::orvex_wstring& text) : m_text(text) {}

PSParseNode::~PSParseNode() = default;

PSParseNode* PSParseNode::AddChild(PSParseNode*) {
    ThrowSEInvalidOperation("AddChild", kPSParseNodeUnit, __LINE__);
}

uint64_t PSParseNode::GetChildCount() const {
    return 0;
}

PSParseNode* PSParseNode::GetChild(uint64_t) const {
    ThrowSEInvalidArgument(kPSParseNodeUnit, __LINE__);
}

void PSParseNode::SetChild(uint64_t, PSParseNode*) {
    ThrowSEInvalidOperation("SetChild", kPSParseNodeUnit, __LINE__);
}

PSParseNode* PSParseNode::TakeChild(uint64_t) {
    ThrowSEInvalidOperation("TakeChild", kPSParseNodeUnit, __LINE__);
}

PSFlagType PSParseNode::GetFlagValue() const {
    ThrowSEInvalidOperation("GetFlagValue", kPSParseNodeUnit, __LINE__);
}

int32_t PSParseNode::GetIntervalDataType() const {
    ThrowSEInvalidOperation("GetIntervalDataType", kPSParseNodeUnit, __LINE__);
}

PSLiteralType PSParseNode::GetLiteralType() const {
    ThrowSEInvalidOperation("GetLiteralType", kPSParseNodeUnit, __LINE__);
}

Support::orvex_wstring PSParseNode::GetLogString() const {
    return Support::orvex_wstring(u"");
}

PSNonTerminalType PSParseNode::GetNonTerminalType() const {
    ThrowSEInvalidOperation("GetNonTerminalType", kPSParseNodeUnit, __LINE__);
}

const Support::orvex_wstring& PSParseNode::GetStringValue() const {
    return m_text;
}

void PSParseNode::SetStringValue(const Support::orvex_wstring& text) {
    m_text = text;
}

PSNonTerminalParseNode* PSParseNode::GetAsNonTerminalParseNode() {
    ThrowSEInvalidOperation("GetAsNonTerminalParseNode", kPSParseNodeUnit, __LINE__);
}

PSNodeIterator PSParseNode::GetChildren() {
    return PSNodeIterator(this);
}

void PSParseNode::DeleteTree(PSParseNode* root) {
    // An explicit stack: a tree thousands of levels deep must not reach the call stack.
    std::vector<PSParseNode*> pending;
    if (root != nullptr) {
        pending.push_back(root);
    }
    while (!pending.empty()) {
        PSParseNode* node = pending.back();
        pending.pop_back();
        const uint64_t count = node->GetChildCount();
        for (uint64_t i = 0; i < count; ++i) {
            pending.push_back(node->GetChild(i));
        }
        delete node;
    }
}

}  // namespace Orvex::SQLEngine
