// Small algebra trees made by hand for the generator's tests: tables, column references, literals,
// predicates and blocks, and a generator whose options and server version a test chooses.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/SQLizer/SOSQLizerRelationPolicy.h"
#include "Driver/SQLizer/SQLizerBase.h"
#include "Driver/SQLizer/SQLizerOptions.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESortSpec.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SparkODBC::SQLizerTesting {

using SQLEngine::AEAggregate;
using SQLEngine::AEAggrFunction;
using SQLEngine::AEAnd;
using SQLEngine::AEBooleanExpr;
using SQLEngine::AEBooleanTrue;
using SQLEngine::AEComparison;
using SQLEngine::AECountStarAggrFunction;
using SQLEngine::AEDefault;
using SQLEngine::AEDropTable;
using SQLEngine::AEDummyTable;
using SQLEngine::AEExistsPredicate;
using SQLEngine::AEInPredicate;
using SQLEngine::AEIntervalLiteral;
using SQLEngine::AEJoin;
using SQLEngine::AELikePredicate;
using SQLEngine::AENode;
using SQLEngine::AENodeType;
using SQLEngine::AENodeVisitor;
using SQLEngine::AENot;
using SQLEngine::AENullPredicate;
using SQLEngine::AEProject;
using SQLEngine::AEProxyColumn;
using SQLEngine::AEQuantifiedComparison;
using SQLEngine::AEQuery;
using SQLEngine::AEQueryOperation;
using SQLEngine::AERelationalExpr;
using SQLEngine::AERename;
using SQLEngine::AEScalarFn;
using SQLEngine::AESearchedCase;
using SQLEngine::AESearchedDelete;
using SQLEngine::AESearchedUpdate;
using SQLEngine::AESearchedWhenClause;
using SQLEngine::AESelect;
using SQLEngine::AESetClause;
using SQLEngine::AESetClauseList;
using SQLEngine::AESort;
using SQLEngine::AESortSpec;
using SQLEngine::AEStatement;
using SQLEngine::AESubQuery;
using SQLEngine::AETable;
using SQLEngine::AETop;
using SQLEngine::AEUnaryRelationalExpr;
using SQLEngine::AEUnion;
using SQLEngine::AEValueExpr;
using SQLEngine::AEValueList;
using SQLEngine::DSIExtResultSet;
using SQLEngine::Testing::EngineErrorParams;
using SQLEngine::Testing::IntLiteral;
using SQLEngine::Testing::MakeColumnRef;
using SQLEngine::Testing::MakeContext;
using SQLEngine::Testing::MakeTable;
using SQLEngine::Testing::MakeTableNode;
using SQLEngine::Testing::MakeType;
using SQLEngine::Testing::NullLiteral;
using SQLEngine::Testing::TestContext;
using SQLEngine::Testing::TestScope;
using SQLEngine::Testing::TestTable;
using SQLEngine::Testing::TextLiteral;
using SQLEngine::Testing::Utf8;
using Support::AutoPtr;
using Support::SharedPtr;

// DISTINCT has no node class of its own yet; the generator reaches it by its node type.
class SQLizerTestDistinct : public AEUnaryRelationalExpr {
public:
    explicit SQLizerTestDistinct(AutoPtr<AERelationalExpr> operand)
        : AEUnaryRelationalExpr(std::move(operand)) {}
    SQLizerTestDistinct(const SQLizerTestDistinct& other) : AEUnaryRelationalExpr(other) {}
    void Accept(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    SQLizerTestDistinct* Clone() const override { return new SQLizerTestDistinct(*this); }
    AENodeType GetNodeType() const override { return SQLEngine::AE_NT_DISTINCT; }
    Support::orvex_wstring GetLogString() const override { return u"SQLizerTestDistinct"; }
    uint16_t GetColumnCount() override { return RequireOperand()->GetColumnCount(); }
    DSI::IColumn* GetColumn(uint16_t index) override { return RequireOperand()->GetColumn(index); }
};

// The generic generator with the options and the server version a test asks for.
class SQLizerTestGenerator : public SQLizerBase {
public:
    SQLizerTestGenerator(AEStatement* root, const SOConnectionSettings* settings)
        : SQLizerBase(root, AutoPtr<SQLizerRelationPolicy>(new SOSQLizerRelationPolicy(settings, false)),
                      nullptr) {}

    // The options the driver's dialect uses: no AS before aliases, aliases for every select item and
    // qualified table, one alias per column class.
    void UseDriverOptions() {
        GetOptions().Remove(SQLIZER_OPT_TABLE_ALIAS_AS);
        GetOptions().Remove(SQLIZER_OPT_SUBQUERY_ALIAS_AS);
        GetOptions().Add(SQLIZER_OPT_QUALIFIED_TABLE_ALIAS);
        GetOptions().Add(SQLIZER_OPT_SELECT_ITEM_ALIAS);
        GetOptions().Add(SQLIZER_OPT_COLUMN_CLASS_ALIAS);
    }
    using SQLizerBase::GetAliasManager;
    using SQLizerBase::SetRoot;

    std::string Text() {
        std::string text;
        Generate(text);
        return text;
    }
};

// Settings of a server that runs the given Hive version.
struct SQLizerHiveSettings {
    SQLizerHiveSettings(uint16_t major, uint16_t minor) {
        m_settings.m_hiveMajorVersion = major;
        m_settings.m_hiveMinorVersion = minor;
    }
    const SOConnectionSettings* Get() const { return &m_settings; }

    SOConnectionSettings m_settings;
};

inline AutoPtr<AETable> SchemaTable(const char16_t* schema, const char16_t* name,
                                    std::initializer_list<const char16_t*> columns) {
    return AutoPtr<AETable>(new AETable(MakeTable(u"", schema, name, columns)));
}

inline SharedPtr<AEValueExpr> Col(AETable* table, uint16_t column) {
    return MakeColumnRef(table, column);
}

inline AutoPtr<AEValueList> Values(std::vector<SharedPtr<AEValueExpr>> values) {
    AutoPtr<AEValueList> list(new AEValueList());
    for (SharedPtr<AEValueExpr>& value : values) {
        list->AddNode(std::move(value));
    }
    return list;
}

inline AutoPtr<AEBooleanExpr> Compare(TestContext& context, int32_t op, SharedPtr<AEValueExpr> left,
                                      SharedPtr<AEValueExpr> right) {
    return AutoPtr<AEBooleanExpr>(
        new AEComparison(context.get(), op, Values({std::move(left)}), Values({std::move(right)})));
}

inline AutoPtr<AEBooleanExpr> And(AutoPtr<AEBooleanExpr> left, AutoPtr<AEBooleanExpr> right) {
    return AutoPtr<AEBooleanExpr>(new AEAnd(std::move(left), std::move(right)));
}

inline AutoPtr<AERelationalExpr> Where(AutoPtr<AERelationalExpr> source, AutoPtr<AEBooleanExpr> condition) {
    return AutoPtr<AERelationalExpr>(new AESelect(std::move(source), std::move(condition)));
}

inline AutoPtr<AERelationalExpr> Project(AutoPtr<AERelationalExpr> source,
                                         std::vector<SharedPtr<AEValueExpr>> items) {
    return AutoPtr<AERelationalExpr>(new AEProject(std::move(source), Values(std::move(items))));
}

inline AutoPtr<AEStatement> Query(AutoPtr<AERelationalExpr> relation) {
    return AutoPtr<AEStatement>(new AEQuery(AutoPtr<AEQueryOperation>(relation.release())));
}

}  // namespace Orvex::SparkODBC::SQLizerTesting
