// SQLizerVisitor: the one place where an algebra node becomes generated text: it picks the generator
// operation by node kind, wraps derived tables and writes alias references and aliases around it.
#pragma once

#include <string>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SparkODBC {

class SQLizerBase;
class SQLizerOptions;
class SQLizerScopeTracker;

// Every per-class visit of the base forwards to DefaultVisit, which this class replaces, so new node
// classes reach the generator by kind without a visit of their own.
class SQLizerVisitor : public SQLEngine::AENodeVisitor {
public:
    // None of the three is owned.
    SQLizerVisitor(SQLizerBase* generator, SQLizerScopeTracker* tracker, SQLizerOptions* options);
    ~SQLizerVisitor() override;

    void DefaultVisit(SQLEngine::AENode* node) override;
    void Visit(SQLEngine::AENode* node);

    // The text of the last node visited; read it before visiting the next.
    std::string& GetOutput() { return m_output; }

private:
    void Dispatch(SQLEngine::AENode* node, std::string& text);

    std::string m_output;
    SQLizerBase* m_generator;
    SQLizerScopeTracker* m_tracker;
    SQLizerOptions* m_options;
};

}  // namespace Orvex::SparkODBC
