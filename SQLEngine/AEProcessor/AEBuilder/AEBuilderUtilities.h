// AEBuilderUtilities: steps several builders share: the name parts of a column reference, TOP n built
// together with a block's ORDER BY, and a marker seen through the signs over it.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AENode;
class AEParameter;
class AEQueryScope;
class AERelationalExpr;
class AETopNSort;
class DSIExtDataEngineContext;
class PSParseNode;
struct QualifiedColumnName;

class AEBuilderUtilities {
public:
    AEBuilderUtilities() = delete;

    // Catalog, schema, table and column of a PS_NT_COLUMN_REFERENCE into io_name; an absent part
    // keeps the value the caller passed in, and t.* gives the column name "*". The qualifiers are fitted to
    // what the data source supports (SQL errors 126, 127), without putting in the current catalog.
    static void GetColumnReferenceNames(DSIExtDataEngineContext* context, PSParseNode* columnReference,
                                        QualifiedColumnName& io_name);

    // TOP n [PERCENT] (a PS_NT_SELECT_LIMIT node) with the sort keys the scope holds, over the operand,
    // which it takes. The row count is built outside every clause.
    static Support::AutoPtr<AETopNSort> BuildTopNSort(PSParseNode* selectLimit,
                                                      Support::AutoPtr<AERelationalExpr> operand,
                                                      AEQueryScope* scope);

    // An empty (not NULL) name made once: its copies share its text, where every empty name made
    // afresh allocates, and unwritten qualifiers are made for every column reference.
    static const Support::orvex_wstring& GetEmptyName();

    // The marker that is the operand, bare or under any chain of signs; null for any other operand.
    // A sign gives a marker no type, so such an operand is as untyped as the marker itself.
    static AEParameter* GetMarkerUnderSigns(AENode* operand);
};

}  // namespace Orvex::SQLEngine
