#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEStatementBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/Relational/AEProcedureBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEDdlStatementBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEDmlStatementBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEQueryBuilder.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kStatementBuilderUnit = "AEBuilder\\Statement\\AEStatementBuilder";

}  // namespace

void AEStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    switch (node->GetNonTerminalType()) {
    case PS_NT_CREATE_TABLE_STATEMENT:
    case PS_NT_CREATE_INDEX_STATEMENT:
    case PS_NT_DROP_TABLE_STATEMENT:
    case PS_NT_DROP_INDEX_STATEMENT:
        m_result = AEDdlStatementBuilder(GetDataEngine()).Build(node);
        return;
    case PS_NT_INSERT_STATEMENT:
    case PS_NT_UPDATE_STATEMENT_SEARCHED:
    case PS_NT_DELETE_STATEMENT_SEARCHED:
        m_result = AEDmlStatementBuilder(GetDataEngine()).Build(node);
        return;
    case PS_NT_SELECT_STATEMENT:
    case PS_NT_TOP_LEVEL_SELECT_STATEMENT:
    case PS_NT_UNION:
    case PS_NT_UNION_ALL:
    case PS_NT_EXCEPT:
    case PS_NT_EXCEPT_ALL:
        m_result = AEQueryBuilder(GetDataEngine()).Build(node);
        return;
    case PS_NT_PROCEDURE_CALL:
        m_result.reset(new AEProcedureCall(AEProcedureBuilder(GetDataEngine()).Build(node)));
        return;
    case PS_NT_ALTER_TABLE_STATEMENT:
    case PS_NT_CREATE_VIEW_STATEMENT:
    case PS_NT_DROP_VIEW_STATEMENT:
    case PS_NT_GRANT_STATEMENT:
    case PS_NT_REVOKE_STATEMENT:
        ThrowSEInvalidOperation("VisitNonTerminalParseNode", kStatementBuilderUnit, __LINE__);
    default:
        ThrowSEInvalidParseTree(kStatementBuilderUnit, __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
