// SOAETreeXMLVisitor: writes an algebra tree as one line of XML, one element per node with the
// attributes of its kind, so that a trace log shows what the SQL engine understood of a statement.
#pragma once

#include <string>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SparkODBC {

// Every element carries the node's address as its id, so a proxy column's ref names the element of the
// column it stands for. Texts from names, aliases and literals are XML-escaped.
class SOAETreeXMLVisitor : public SQLEngine::AENodeVisitor {
public:
    SOAETreeXMLVisitor() = default;
    ~SOAETreeXMLVisitor() override;

    // Empties out_text and writes the whole tree into it; the text belongs to the caller.
    void Write(SQLEngine::AENode* root, std::string& out_text);

    void DefaultVisit(SQLEngine::AENode* node) override;

private:
    void WriteElement(SQLEngine::AENode* node);
    void WriteAttributes(SQLEngine::AENode* node);
    // The elements written before the children: a TOP's count, a SORT's keys.
    bool WriteLeadingContent(SQLEngine::AENode* node);

    std::string* m_output = nullptr;
};

}  // namespace Orvex::SparkODBC
