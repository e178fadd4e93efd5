// AEGraphVizLogVisitor: writes the edges and node labels of an algebra tree in the GraphViz DOT
// language, so a developer can draw the tree.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::Support {
class TextFile;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Driven in tree-walker order between the lines "digraph query {" and "}". Node ids are "n" and the
// node's address; labels are the nodes' log strings, quoted and escaped, so statement text (a quote
// or a line break in a literal) can neither break the file nor add DOT attributes.
class AEGraphVizLogVisitor : public AENodeVisitor {
public:
    // The file is not owned.
    explicit AEGraphVizLogVisitor(Support::TextFile* file);

protected:
    // Writes, per child, the edge from the node and the child's label.
    void DefaultVisit(AENode* node) override;

private:
    Support::TextFile* m_file;
};

}  // namespace Orvex::SQLEngine
