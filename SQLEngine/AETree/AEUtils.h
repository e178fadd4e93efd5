// AEUtils: stateless helpers that algebra-tree nodes, builders and semantic checks share: tree
// searches, qualified names for messages, the SQL type conversion table and type precedence.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/QualifiedColumnNameView.h"
#include "SQLEngine/Parser/PSDataType.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IColumn;
struct DSIColumnMetadata;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AENode;
class AEValueExpr;
class PSParseNode;
class DSIExtDataEngineContext;

class AEUtils {
public:
    AEUtils() = delete;

    // Fits a table or procedure name's qualifiers to what the data source supports: a catalog it
    // lacks throws SQL error 126, a schema it lacks 127, unless the one qualifier written can stand
    // for the catalog. With the flag, an unqualified name gets the current database as catalog.
    static void CheckCatalogAndSchemaSupport(DSIExtDataEngineContext* context,
                                             Support::orvex_wstring& io_catalog,
                                             Support::orvex_wstring& io_schema, bool useDefaultCatalog);
    // A read-only connection refuses the statement with SQL error 96, naming it.
    static void CheckDataEngineWritable(DSIExtDataEngineContext* context,
                                        const Support::orvex_wstring& statement);

    // Length, nullability, coercibility and collation.
    static void CopyColumnAttributes(DSI::IColumn& source, DSI::DSIColumnMetadata& target);
    static void CopyColumnAttributes(const DSI::DSIColumnMetadata& source, DSI::DSIColumnMetadata& target);
    static bool IsNumericOrBitType(const Support::SqlTypeMetadata& type);

    // The first node in pre-order from the root itself with that node type, or null.
    static AENode* FindFirstNodeOfType(AENode* root, AENodeType nodeType);
    static bool ContainsNodeOfType(AENode* root, AENodeType nodeType);
    // Whether some node of the subtree is structurally equal (IsEqual) to the node.
    static bool ContainsEqualNode(AENode* root, const AENode* node);

    // The first parse node in pre-order from the root itself with that data type; an identifier must
    // also have exactly that text. Null when none.
    static PSParseNode* FindFirstParseNodeOfType(PSParseNode* root, PSDataType dataType,
                                                 const Support::orvex_wstring& text);
    // Catalog, schema, table and column of a column-reference parse node; an absent part is empty, and
    // a star after a table qualifier is "*". Not exactly four children throws "InvalidParseTree".
    static void GetColumnReferenceNames(const PSParseNode* columnReference,
                                        Support::orvex_wstring (&out_names)[4]);

    // Catalog, schema and table joined by dots for messages: "c..t" for a catalog without schema.
    static Support::orvex_wstring GetQualifiedTableName(const QualifiedColumnNameView& name);
    // The table part, a dot when it is not empty, then the column; an empty column throws
    // "InvalidArgument".
    static Support::orvex_wstring GetQualifiedColumnName(const QualifiedColumnNameView& name);
    // The expression's qualified name for messages; an unnamed expression gets a placeholder, so that
    // the message reports the user's error rather than an internal one. Null throws "InvalidArgument".
    static Support::orvex_wstring GetColumnDisplayName(AEValueExpr* expression);

    // SQL type codes: whether a value of the first type converts to the second. A code outside the
    // table throws SQL error 124 "InvalidSqlDataType".
    static bool IsConversionSupported(int16_t fromType, int16_t toType);
    static uint32_t GetConversionBit(int16_t sqlType);
    // Refuses a value of the source type written into a column of the target type when the one does
    // not convert to the other, with SQL error "IncompatibleInsertType" (target type, source type).
    static void CheckConvertible(int16_t sourceType, int16_t targetType);
    // As CheckConvertible for the value's own type; NULL, DEFAULT and markers take the column's type
    // and pass.
    static void CheckAssignable(AEValueExpr& value, int16_t targetType);
    // The one standing first in the engine's precedence list; the first when neither is listed.
    static int16_t GetHigherPrecedenceType(int16_t firstType, int16_t secondType);
    // Integer types are unsigned only when both sides are; every other type counts as unsigned.
    static bool GetResultUnsignedFlag(int16_t sqlType, bool firstUnsigned, bool secondUnsigned);

    // Comparison operator codes: 0 EQ, 1 NE, 2 GT, 3 GE, 4 LT, 5 LE, from the parse tree's operator node;
    // another node type throws "InvalidArgument".
    static int32_t GetComparisonOperator(PSNonTerminalType operatorType);
    // Quantifier codes: parse flag 0 (ALL) gives 0, flag 3 (ANY, SOME) gives 1; another flag throws
    // "InvalidArgument".
    static int32_t GetQuantifierType(int32_t flag);

    // A dynamic parameter, or a negation directly over one.
    static bool IsParameter(const AENode* node);
    // Removes one enclosing pair of the one-character quote; inner doubled quotes stay.
    static Support::orvex_wstring StripQuotes(const Support::orvex_wstring& text,
                                              const Support::orvex_wstring& quote);
};

}  // namespace Orvex::SQLEngine
