// PSParseNode: one node of the parse tree of a statement; the base carries the whole interface, and a
// reader asks GetDataType before it calls the getters of one class.
#pragma once

#include <cstdint>

#include "SQLEngine/Parser/PSDataType.h"
#include "SQLEngine/Parser/PSFlagType.h"
#include "SQLEngine/Parser/PSLiteralType.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class IParseTreeVisitor;
class PSNodeIterator;
class PSNonTerminalParseNode;

// No node owns another: a non-terminal holds plain pointers to its children, and the statement's
// PSRootParseNode deletes every node of the statement. Only a Clone owns its whole copied subtree.
class PSParseNode {
public:
    PSParseNode(const PSParseNode&) = delete;
    PSParseNode& operator=(const PSParseNode&) = delete;
    // Releases the text only: never deletes another node, so no tree depth reaches the call stack.
    virtual ~PSParseNode();

    virtual PSDataType GetDataType() const = 0;
    virtual void Accept(IParseTreeVisitor& visitor) = 0;

    // Non-terminals only: appends child and returns this node, so calls chain. Leaves throw
    // SEInvalidOperationException; an empty child throws SEInvalidArgumentException.
    virtual PSParseNode* AddChild(PSParseNode* child);
    virtual uint64_t GetChildCount() const;
    // SEInvalidArgumentException for an index not below GetChildCount (every index of a leaf).
    virtual PSParseNode* GetChild(uint64_t index) const;
    // The node replaced is left alone: the statement's node list owns it.
    virtual void SetChild(uint64_t index, PSParseNode* child);
    // No class takes a child out of a tree: always SEInvalidOperationException.
    virtual PSParseNode* TakeChild(uint64_t index);

    // Each throws SEInvalidOperationException on a node of a class that does not carry the value.
    virtual PSFlagType GetFlagValue() const;
    virtual int32_t GetIntervalDataType() const;
    virtual PSLiteralType GetLiteralType() const;
    virtual Support::orvex_wstring GetLogString() const;
    virtual PSNonTerminalType GetNonTerminalType() const;
    // The reference lives as long as the node.
    virtual const Support::orvex_wstring& GetStringValue() const;
    // Changes only the base text, which five classes never show.
    virtual void SetStringValue(const Support::orvex_wstring& text);
    virtual PSNonTerminalParseNode* GetAsNonTerminalParseNode();

    // A new node that the caller owns, with a copy of every node below it; free it with DeleteTree.
    // Works on trees of any depth without recursion.
    virtual PSParseNode* Clone() const = 0;

    // Positioned before the first child; over a leaf it has nothing to return.
    PSNodeIterator GetChildren();

    // Deletes root and every node below it, for the owner of a Clone. Nodes of a parsed statement
    // belong to its PSRootParseNode and must never be passed here. Null does nothing.
    static void DeleteTree(PSParseNode* root);

protected:
    PSParseNode() = default;
    // Copies the text: the building block of the classes' Clone.
    explicit PSParseNode(const Support::orvex_wstring& text);

    const Support::orvex_wstring& GetText() const { return m_text; }

private:
    // Starts without storage: every class that shows its base text sets it when constructed, so an
    // allocation per inner node is saved without anything a reader can see.
    Support::orvex_wstring m_text;
};

}  // namespace Orvex::SQLEngine
