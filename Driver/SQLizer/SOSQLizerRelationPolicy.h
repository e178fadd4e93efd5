// SOSQLizerRelationPolicy: the driver's answers, by the server's Hive version, to where a UNION or a
// nested join must become a derived table and which inner join conditions go to WHERE.
#pragma once

#include "Driver/SQLizer/SQLizerRelationPolicy.h"

namespace Orvex::SparkODBC {

struct SOConnectionSettings;

class SOSQLizerRelationPolicy : public SQLizerRelationPolicy {
public:
    // The settings are not owned and must outlive the policy. The result of a query that the data engine
    // inserts with an insert clause of the application's is inserted, not read in order.
    SOSQLizerRelationPolicy(const SOConnectionSettings* settings, bool isResultInserted);
    ~SOSQLizerRelationPolicy() override;

    void BeforeScopeAssignment(SQLEngine::AENode* node) override;
    void AfterScopeAssignment(SQLEngine::AENode* node, SQLizerScope* scope) override;
    void OnScopeExit(SQLizerScope* scope) override;

private:
    bool IsPolicyDeferredBelowOuterJoin(SQLEngine::AENode* node) const;

    const SOConnectionSettings* m_settings;
    bool m_isResultInserted;
};

}  // namespace Orvex::SparkODBC
