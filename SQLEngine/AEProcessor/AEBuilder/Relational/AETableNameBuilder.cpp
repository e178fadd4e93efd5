#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableNameBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/AttributeData.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kTableNameBuilderUnit = "AEBuilder\\Relational\\AETableNameBuilder";
constexpr int32_t kCatalogNameSeparatorProperty = 10;

DSIExtDataEngineContext* RequireTableNameContext(AEQueryScope* scope) {
    if (scope == nullptr) {
        ThrowSEInvalidArgument(kTableNameBuilderUnit, __LINE__);
    }
    return scope->GetDataEngine()->GetContext();
}

// The part's text, or a NULL string for an absent part.
orvex_wstring GetTableNamePart(const PSParseNode* node) {
    return node->GetDataType() == PS_DT_NULL ? orvex_wstring() : node->GetStringValue();
}

}  // namespace

AETableNameBuilder::AETableNameBuilder(AEQueryScope* scope, bool deferRegistration)
    : AEBuilderBaseT(scope),
      m_context(RequireTableNameContext(scope)),
      m_deferRegistration(deferRegistration) {}

void AETableNameBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetNonTerminalType() != PS_NT_TABLE_NAME || node->GetChildCount() != 2 ||
        node->GetChild(1)->GetDataType() != PS_DT_IDENTIFIER) {
        ThrowSEInvalidParseTree(kTableNameBuilderUnit, __LINE__);
    }
    const PSParseNode* qualifier = node->GetChild(0);
    // The parse tree outlives the build: the name is read where it stands, without a counted copy.
    const orvex_wstring& tableName = node->GetChild(1)->GetStringValue();
    const bool hasQualifier = qualifier->GetDataType() != PS_DT_NULL;
    if (hasQualifier && qualifier->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kTableNameBuilderUnit, __LINE__);
    }
    // Made in place: an assignment of each part would cost a call apiece.
    orvex_wstring catalog = hasQualifier ? GetTableNamePart(qualifier->GetChild(0)) : orvex_wstring();
    orvex_wstring schema = hasQualifier ? GetTableNamePart(qualifier->GetChild(1)) : orvex_wstring();
    // A name the user wrote without qualifier is reported as written, whatever catalog it was sought in.
    const bool qualified = !catalog.IsNull() || !schema.IsNull();
    AEUtils::CheckCatalogAndSchemaSupport(m_context, catalog, schema, true);
    AEQueryScope* scope = GetQueryScope();
    Support::SharedPtr<DSIExtResultSet> table =
        scope->GetDataEngine()->OpenTable(catalog, schema, tableName, scope->GetOpenType());
    if (!table) {
        orvex_wstring shownName = tableName;
        if (qualified) {
            const orvex_wstring* given =
                m_context->GetConnectionProperty(kCatalogNameSeparatorProperty)->GetWStringValue();
            const orvex_wstring separator = given != nullptr ? *given : orvex_wstring(u".");
            shownName = catalog + separator + schema + separator + tableName;
        }
        throw SESqlErrorException(SESqlError(SESqlErrorId::TableOrViewNotFound), {shownName});
    }
    Support::AutoPtr<AETable> built(new AETable(std::move(table)));
    if (!m_deferRegistration) {
        scope->AddTable(built.get());
    }
    m_result = std::move(built);
}

}  // namespace Orvex::SQLEngine
