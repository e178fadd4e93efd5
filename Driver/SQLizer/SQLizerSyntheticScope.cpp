#include "Driver/SQLizer/SQLizerSyntheticScope.h"

namespace Orvex::SparkODBC {

SQLizerSyntheticScope::SQLizerSyntheticScope(SQLizerScopeTracker* tracker, SQLizerScope* parent,
                                             SQLEngine::AENode* node, const std::string& alias,
                                             bool isJoinOperand)
    : SQLizerScope(tracker, parent),
      m_node(node),
      m_alias(alias),
      m_isParenthesized(isJoinOperand),
      m_isSourceParenthesized(!isJoinOperand) {}

SQLizerSyntheticScope::~SQLizerSyntheticScope() = default;

bool SQLizerSyntheticScope::IsParenthesized() const {
    return m_isParenthesized;
}
bool SQLizerSyntheticScope::IsSourceParenthesized() const {
    return m_isSourceParenthesized;
}
bool SQLizerSyntheticScope::IsSynthetic() const {
    return true;
}

}  // namespace Orvex::SparkODBC
