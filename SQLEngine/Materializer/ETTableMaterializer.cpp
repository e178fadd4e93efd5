#include "SQLEngine/Materializer/ETTableMaterializer.h"

#include <cstdint>
#include <utility>

#include "DSI/ColumnsView.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Materializer/ETPushDownUtils.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kTableMaterializerUnit = "Materializer\\ETTableMaterializer";

// Engine properties: read base tables through a row-caching node; try the index path.
constexpr int32_t kCachedTableProperty = 2;
constexpr int32_t kTableIndexProperty = 9;

}  // namespace

ETTableMaterializer::ETTableMaterializer(ETMaterializer* materializer) : m_materializer(materializer) {
    if (materializer == nullptr) {
        ThrowSEInvalidArgument(kTableMaterializerUnit, __LINE__);
    }
}

Support::AutoPtr<ETRelationalExpr> ETTableMaterializer::Materialize(AETable* table,
                                                                    IPushDownContainer* container) {
    DSIExtExecutorContext* executor = m_materializer->GetExecutorContext();
    DSIExtDataEngineContext* context = executor->GetDataEngineContext();
    const bool cacheRows = context->IsEngineSwitchOn(kCachedTableProperty);
    const bool tryIndex = context->IsEngineSwitchOn(kTableIndexProperty);

    Support::AutoPtr<ETRelationalExpr> result;
    if (!cacheRows && tryIndex) {
        result = MaterializeTable(table, container);
    }
    if (result == nullptr) {
        result.reset(new ETTable(table->GetTable(), table->IsOuterJoinOperand()));
        if (cacheRows || ETPushDownContainer::IsRescanned(container)) {
            // The data engine's tables cannot rewind: a second pass would find no rows. The cache keeps
            // the rows of the first; over it, the subquery node answers the null row of an outer join,
            // which the cache does not know.
            result.reset(new ETRelationalCache(
                std::move(result), ETMaterializerUtils::GetAllColumnsView(table), executor->GetCancelFlag()));
            if (table->IsOuterJoinOperand()) {
                result.reset(new ETSubQuery(std::move(result), false, true, false));
            }
        }
    }
    table->SetETRelationalExpr(result.get());
    return result;
}

Support::AutoPtr<ETRelationalExpr> ETTableMaterializer::MaterializeTable(AETable*, IPushDownContainer*) {
    return nullptr;
}

}  // namespace Orvex::SQLEngine
