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

    // Appends the node's text to the text given, which the generator's operations for the node and
    // everything below it write into, one after the other, so that no text is copied level by level.
    void Write(SQLEngine::AENode* node, std::string& text);

    void DefaultVisit(SQLEngine::AENode* node) override;
    // Writes into the text of the Write that is running.
    void Visit(SQLEngine::AENode* node);

private:
    void Dispatch(SQLEngine::AENode* node, std::string& text);

    // The text being written; not owned.
    std::string* m_output = nullptr;
    SQLizerBase* m_generator;
    SQLizerScopeTracker* m_tracker;
    SQLizerOptions* m_options;
};

}  // namespace Orvex::SparkODBC
