#include "SQLEngine/AEProcessor/AEBuilder/Relational/AEProcedureBuilder.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtParameterDescription.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/AttributeData.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kProcedureUnit = "AEBuilder\\Relational\\AEProcedureBuilder";

// Connection property: the text of SQL_CATALOG_NAME_SEPARATOR.
constexpr int32_t kProcedureCatalogSeparatorProperty = 10;
// ODBC parameter type of a procedure's return value.
constexpr int16_t kProcedureReturnValue = 5;

orvex_wstring ProcedureNamePart(const PSParseNode* node) {
    return node->GetDataType() == PS_DT_NULL ? orvex_wstring(u"") : node->GetStringValue();
}

void CheckProcedureCallShape(const PSParseNode* call) {
    if (call->GetChildCount() != 2 || call->GetChild(1)->GetDataType() == PS_DT_NULL ||
        call->GetChild(1)->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kProcedureUnit, __LINE__);
    }
}

}  // namespace

// A procedure may change data as an INSERT does, so a read-only data source refuses the call.
void AEProcedureBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    CheckProcedureCallShape(node);
    AEUtils::CheckDataEngineWritable(m_dataEngine->GetContext(), orvex_wstring(u"CALL"));
    ProcedureInfo info = ResolveProcedure(node);
    m_result.reset(
        new AEProcedure(std::move(info.procedure), std::move(info.arguments), info.hasReturnValue));
}

AEProcedureBuilder::ProcedureInfo AEProcedureBuilder::ResolveProcedure(PSParseNode* call) {
    CheckProcedureCallShape(call);
    PSParseNode* procedureName = call->GetChild(1)->GetChild(0);
    if (procedureName->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kProcedureUnit, __LINE__);
    }
    const orvex_wstring name = ProcedureNamePart(procedureName->GetChild(1));
    orvex_wstring catalog(u"");
    orvex_wstring schema(u"");
    PSParseNode* qualifier = procedureName->GetChild(0);
    if (qualifier->GetDataType() != PS_DT_NULL) {
        catalog = ProcedureNamePart(qualifier->GetChild(0));
        schema = ProcedureNamePart(qualifier->GetChild(1));
    }
    DSIExtDataEngineContext* context = m_dataEngine->GetContext();
    AEUtils::CheckCatalogAndSchemaSupport(context, catalog, schema, true);
    ProcedureInfo info;
    info.procedure = m_dataEngine->OpenProcedure(catalog, schema, name);
    if (!info.procedure) {
        if (schema.GetLength() == 0) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::StoredProcedureNotFound), {name});
        }
        const orvex_wstring separator(
            *context->GetConnectionProperty(kProcedureCatalogSeparatorProperty)->GetWStringValue());
        orvex_wstring qualified(catalog);
        qualified += separator;
        qualified += schema;
        qualified += separator;
        qualified += name;
        throw SESqlErrorException(SESqlError(SESqlErrorId::StoredProcedureNotFound), {qualified});
    }
    BuildArguments(call, info);
    return info;
}

void AEProcedureBuilder::BuildArguments(PSParseNode* call, ProcedureInfo& io_info) {
    io_info.hasReturnValue = false;
    io_info.arguments.reset(new AEValueList());
    AEQueryScope scope(m_dataEngine);
    AEValueExprBuilder valueBuilder(&scope);
    PSParseNode* returnValue = call->GetChild(0);
    if (returnValue->GetDataType() != PS_DT_NULL) {
        io_info.hasReturnValue = true;
        io_info.arguments->AddNode(valueBuilder.Build(returnValue));
    }
    PSParseNode* arguments = call->GetChild(1)->GetChild(1);
    if (arguments->GetDataType() == PS_DT_NULL) {
        return;
    }
    const uint64_t count = arguments->GetChildCount();
    if (count == 0) {
        AddDefaultArguments(io_info);
        return;
    }
    for (uint64_t i = 0; i < count; ++i) {
        io_info.arguments->AddNode(valueBuilder.Build(arguments->GetChild(i)));
    }
}

// An empty argument list "()" calls the procedure with every parameter at its default value.
void AEProcedureBuilder::AddDefaultArguments(ProcedureInfo& io_info) {
    const std::vector<Support::AutoPtr<DSIExtParameterDescription>>* parameters =
        io_info.procedure->GetParameters();
    if (parameters == nullptr ||
        (parameters->size() == 1 && (*parameters)[0]->m_kind == kProcedureReturnValue)) {
        return;
    }
    DSIExtDataEngineContext* context = m_dataEngine->GetContext();
    for (uint64_t k = 0; k < parameters->size(); ++k) {
        if ((*parameters)[k]->m_kind == kProcedureReturnValue) {
            continue;
        }
        Support::SharedPtr<AEValueExpr> parameter(
            new AEParameter(static_cast<uint16_t>(k + 1), true, context));
        context->AddParameter(parameter->GetAsParameter());
        io_info.arguments->AddNode(std::move(parameter));
    }
}

}  // namespace Orvex::SQLEngine
