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
struct QualifiedColumnNameView;

class AEBuilderUtilities {
public:
    AEBuilderUtilities() = delete;

    // Catalog, schema, table and column of a PS_NT_COLUMN_REFERENCE, read in place from the parse tree; an
    // absent part is empty, and t.* gives the column name "*". A catalog or schema written is fitted to
    // what the data source supports (SQL errors 126, 127), without putting in the current catalog, in
    // the caller's io_catalog and io_schema, which the names then show.
    static QualifiedColumnNameView GetColumnReferenceNames(DSIExtDataEngineContext* context,
                                                           PSParseNode* columnReference,
                                                           Support::orvex_wstring& io_catalog,
                                                           Support::orvex_wstring& io_schema);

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
