#include "Driver/SQLizer/SOAETreeXMLVisitor.h"

#include <cstdint>

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SparkODBC {

using SQLEngine::AEAggrFunction;
using SQLEngine::AEBooleanExpr;
using SQLEngine::AEColumn;
using SQLEngine::AEComparison;
using SQLEngine::AEIntervalLiteral;
using SQLEngine::AEJoin;
using SQLEngine::AELiteral;
using SQLEngine::AENamedRelationalExpr;
using SQLEngine::AENode;
using SQLEngine::AEParameter;
using SQLEngine::AEProxyColumn;
using SQLEngine::AEQuantifiedComparison;
using SQLEngine::AERelationalExpr;
using SQLEngine::AEScalarFn;
using SQLEngine::AESetOperation;
using SQLEngine::AESort;
using SQLEngine::AESortSpec;
using SQLEngine::AESubQuery;
using SQLEngine::AETable;
using SQLEngine::AETop;
using SQLEngine::AETopNSort;
using SQLEngine::AEValueExpr;
using SQLEngine::AEValueSubQuery;
using SQLEngine::QualifiedTableName;

namespace {

struct XmlCodeName {
    int32_t code;
    const char* name;
};

constexpr XmlCodeName kXmlElementNames[] = {
    {0, "AND"},
    {1, "BETWEENPREDICATE"},
    {2, "BOOLEANTRUE"},
    {3, "COMPARISON"},
    {4, "EXISTSPREDICATE"},
    {5, "INPREDICATE"},
    {6, "LIKEPREDICATE"},
    {7, "NOT"},
    {8, "NULLPREDICATE"},
    {9, "OR"},
    {10, "QUANTIFIEDCOMPARISON"},
    {11, "AGGREGATE"},
    {12, "CROSSJOIN"},
    {13, "DISTINCT"},
    {15, "EXCEPT"},
    {16, "INTERSECT"},
    {17, "JOIN"},
    {18, "PROCEDURE"},
    {19, "PROJECT"},
    {20, "SELECT"},
    {21, "SUBQUERY"},
    {22, "TABLE"},
    {23, "TABLECONSTRUCTOR"},
    {24, "TOP"},
    {25, "UNION"},
    {27, "ADD"},
    {28, "AGGR_FN"},
    {29, "COLUMN"},
    {30, "COUNTSTAR"},
    {31, "DEFAULT"},
    {32, "DIVIDE"},
    {33, "INTERVAL_LITERAL"},
    {34, "LITERAL"},
    {35, "MULTIPLY"},
    {36, "NEGATE"},
    {37, "NULL"},
    {38, "PARAMETER"},
    {39, "PROXY_COLUMN"},
    {40, "RENAME"},
    {41, "SCALARFN"},
    {42, "SEARCHEDCASE"},
    {43, "SEARCHEDWHENCLAUSE"},
    {44, "SIMPLECASE"},
    {45, "SIMPLEWHENCLAUSE"},
    {46, "SUBQUERY"},
    {47, "SUBTRACT"},
    {48, "VALUELIST"},
    {49, "SORT"},
    {50, "SETCLAUSE"},
    {51, "SETCLAUSELIST"},
    {52, "TOPNSORT"},
    {53, "ALTERTABLE"},
    {54, "CREATEINDEX"},
    {55, "CREATETABLE"},
    {56, "CREATEVIEW"},
    {57, "DROPINDEX"},
    {58, "DROPTABLE"},
    {59, "DROPVIEW"},
    {60, "GRANT"},
    {61, "INSERT"},
    {62, "INSERTDEFAULTS"},
    {63, "PROCEDURECALL"},
    {64, "QUERY"},
    {65, "REVOKE"},
    {66, "SEARCHEDDELETE"},
    {67, "SEARCHEDUPDATE"},
    {68, "SETCATALOG"},
    {69, "SETSCHEMA"},
};
static_assert(sizeof(kXmlElementNames) / sizeof(kXmlElementNames[0]) == 68, "every named node type");

constexpr XmlCodeName kXmlComparisonOperators[] = {{0, "EQ"}, {1, "NE"}, {2, "GT"},
                                                   {3, "GE"}, {4, "LT"}, {5, "LE"}};
constexpr XmlCodeName kXmlQuantifiers[] = {{0, "ALL"}, {1, "ANY"}};
constexpr XmlCodeName kXmlSetQuantifiers[] = {{0, "ALL"}, {1, "DISTINCT"}};
constexpr XmlCodeName kXmlJoinTypes[] = {
    {0, "INNER"}, {1, "LEFT OUTER"}, {2, "RIGHT OUTER"}, {3, "FULL OUTER"}};
constexpr XmlCodeName kXmlAggregates[] = {{0, "AVG"}, {1, "COUNT"}, {2, "COUNT STAR"},
                                          {3, "MAX"}, {4, "MIN"},   {7, "SUM"}};

constexpr XmlCodeName kXmlLiteralTypes[] = {
    {0, "APPROXNUM"},
    {1, "BINARY"},
    {2, "CHARSTR"},
    {3, "DATATYPE"},
    {4, "DATE"},
    {5, "DECIMAL"},
    {7, "TIME"},
    {8, "TIMESTAMP"},
    {9, "UNSIGNED INTEGER"},
    {10, "INTERVAL YEAR"},
    {11, "INTERVAL YEAR MONTH"},
    {12, "INTERVAL MONTH"},
    {13, "INTERVAL DAY"},
    {14, "INTERVAL DAY HOUR"},
    {15, "INTERVAL DAY MINUTE"},
    {16, "INTERVAL DAY SECOND"},
    {17, "INTERVAL HOUR"},
    {18, "INTERVAL HOUR MINUTE"},
    {19, "INTERVAL HOUR SECOND"},
    {20, "INTERVAL MINUTE"},
    {21, "INTERVAL MINUTE SECOND"},
    {22, "INTERVAL SECOND"},
};
static_assert(sizeof(kXmlLiteralTypes) / sizeof(kXmlLiteralTypes[0]) == 22, "every literal type");

constexpr XmlCodeName kXmlScalarFunctions[] = {
    {2, "CONCAT"},
    {3, "INSERT"},
    {4, "LCASE"},
    {5, "LEFT"},
    {6, "LENGTH"},
    {7, "LOCATE2"},
    {8, "LOCATE3"},
    {9, "LTRIM"},
    {11, "REPLACE"},
    {12, "RIGHT"},
    {13, "RTRIM"},
    {15, "SPACE"},
    {16, "SUBSTRING3"},
    {17, "SUBSTRING2"},
    {18, "UCASE"},
    {19, "CURDATE"},
    {20, "CURTIME"},
    {21, "CURRENT_DATE"},
    {22, "CURRENT_TIME"},
    {24, "CURRENT_TIMESTAMP"},
    {25, "CURRENT_TIMESTAMP1"},
    {26, "DAYNAME"},
    {27, "DAYOFMONTH"},
    {28, "DAYOFWEEK"},
    {29, "DAYOFYEAR"},
    {30, "HOUR"},
    {31, "MINUTE"},
    {32, "MONTH"},
    {33, "MONTHNAME"},
    {34, "NOW"},
    {35, "QUARTER"},
    {36, "SECOND"},
    {37, "TIMESTAMPADD"},
    {38, "TIMESTAMPDIFF"},
    {39, "WEEK"},
    {40, "WEEK_ISO"},
    {41, "YEAR"},
    {42, "ABS"},
    {43, "ACOS"},
    {44, "ASIN"},
    {45, "ATAN"},
    {46, "ATAN2"},
    {47, "CEILING"},
    {48, "COS"},
    {49, "COT"},
    {50, "DEGREES"},
    {51, "EXP"},
    {52, "FLOOR"},
    {53, "LOG"},
    {54, "LOG10"},
    {55, "MOD"},
    {56, "PI"},
    {57, "POWER"},
    {58, "RADIANS"},
    {59, "RAND0"},
    {60, "RAND1"},
    {61, "ROUND"},
    {62, "SIGN"},
    {63, "SIN"},
    {64, "SQRT"},
    {65, "TAN"},
    {66, "TRUNCATE"},
    {67, "DATABASE"},
    {68, "IFNULL"},
    {69, "NULL"},
    {70, "USER"},
    {71, "CONVERT"},
    {75, "CUSTOM"},
};
static_assert(sizeof(kXmlScalarFunctions) / sizeof(kXmlScalarFunctions[0]) == 68, "every named function");

template <size_t N>
const char* XmlNameOf(const XmlCodeName (&table)[N], int32_t code) {
    for (const XmlCodeName& entry : table) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    return "UNKNOWN";
}

void AppendXmlEscaped(const std::string& text, std::string& out) {
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
}

std::string XmlUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

uint64_t XmlId(const void* node) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(node));
}

class XmlAttributes {
public:
    explicit XmlAttributes(std::string& out) : m_out(out) {}

    void Text(const char* name, const std::string& value) {
        m_out += ' ';
        m_out += name;
        m_out += "=\"";
        AppendXmlEscaped(value, m_out);
        m_out += '"';
    }
    void WideText(const char* name, const Support::orvex_wstring& value) { Text(name, XmlUtf8(value)); }
    void Number(const char* name, uint64_t value) { Text(name, std::to_string(value)); }
    void Flag(const char* name, bool value) { Text(name, value ? "TRUE" : "FALSE"); }

private:
    std::string& m_out;
};

void WriteXmlRelationNames(AENamedRelationalExpr* relation, XmlAttributes& attributes) {
    QualifiedTableName name;
    relation->GetQualifiedName(name);
    attributes.WideText("catalogName", name.m_catalogName);
    attributes.WideText("schemaName", name.m_schemaName);
    attributes.WideText("tableName", name.m_tableName);
}

}  // namespace

SOAETreeXMLVisitor::~SOAETreeXMLVisitor() = default;

void SOAETreeXMLVisitor::Write(AENode* root, std::string& out_text) {
    out_text.clear();
    m_output = &out_text;
    root->Accept(*this);
    m_output = nullptr;
}

void SOAETreeXMLVisitor::DefaultVisit(AENode* node) {
    WriteElement(node);
}

void SOAETreeXMLVisitor::WriteElement(AENode* node) {
    std::string& out = *m_output;
    const char* name = XmlNameOf(kXmlElementNames, node->GetNodeType());
    out += '<';
    out += name;
    out += " id=\"";
    out += std::to_string(XmlId(node));
    out += '"';
    WriteAttributes(node);

    const size_t startTagEnd = out.size();
    out += '>';
    bool hasContent = WriteLeadingContent(node);
    const uint64_t count = node->GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        AENode* child = node->GetChild(i);
        if (child != nullptr) {
            // A deep tree continues on a fresh stack now and then instead of outgrowing the caller's.
            SQLEngine::AEStackExtender::Run([this, child] {
                child->Accept(*this);
                return true;
            });
            hasContent = true;
        }
    }
    if (!hasContent) {
        out.replace(startTagEnd, 1, "/>");
        return;
    }
    out += "</";
    out += name;
    out += '>';
}

void SOAETreeXMLVisitor::WriteAttributes(AENode* node) {
    XmlAttributes attributes(*m_output);
    switch (static_cast<int32_t>(node->GetNodeType())) {
    case SQLEngine::AE_NT_COMPARISON:
        attributes.Text("comparisonOperator",
                        XmlNameOf(kXmlComparisonOperators,
                                  node->GetAsBooleanExpr()->GetAsComparison()->GetComparisonOp()));
        break;
    case SQLEngine::AE_NT_QUANTIFIED_COMPARISON: {
        AEQuantifiedComparison* comparison = node->GetAsBooleanExpr()->GetAsQuantifiedComparison();
        attributes.Text("comparisonOperator",
                        XmlNameOf(kXmlComparisonOperators, comparison->GetComparisonOp()));
        attributes.Text("quantifierType", XmlNameOf(kXmlQuantifiers, comparison->GetQuantifierType()));
        break;
    }
    case SQLEngine::AE_NT_EXCEPT:
    case 16:
    case SQLEngine::AE_NT_UNION: {
        const auto* setOperation = dynamic_cast<const AESetOperation*>(node);
        attributes.Flag("isAllOptPresent", setOperation != nullptr && setOperation->IsAllOptPresent());
        break;
    }
    case SQLEngine::AE_NT_JOIN:
        attributes.Text("joinType",
                        XmlNameOf(kXmlJoinTypes, node->GetAsRelationalExpr()->GetAsJoin()->GetJoinType()));
        break;
    case SQLEngine::AE_NT_SUBQUERY: {
        AESubQuery* subQuery = node->GetAsRelationalExpr()->GetAsSubQuery();
        attributes.Flag("isCorrelated", subQuery->IsCorrelated());
        if (!subQuery->GetCorrelationName().IsNull() && subQuery->GetCorrelationName().GetLength() > 0) {
            attributes.WideText("correlationName", subQuery->GetCorrelationName());
        }
        break;
    }
    case SQLEngine::AE_NT_TABLE: {
        AETable* table = node->GetAsRelationalExpr()->GetAsTable();
        Support::orvex_wstring catalog;
        Support::orvex_wstring schema;
        Support::orvex_wstring name;
        table->GetTable()->GetCatalogName(catalog);
        table->GetTable()->GetSchemaName(schema);
        table->GetTable()->GetTableName(name);
        attributes.WideText("catalogName", catalog);
        attributes.WideText("schemaName", schema);
        attributes.WideText("tableName", name);
        QualifiedTableName reference;
        table->GetQualifiedName(reference);
        const bool hasCorrelationName =
            reference.m_catalogName.GetLength() == 0 && reference.m_schemaName.GetLength() == 0;
        attributes.Flag("hasCorrelationName", hasCorrelationName);
        if (hasCorrelationName) {
            attributes.WideText("correlationName", reference.m_tableName);
        }
        break;
    }
    case SQLEngine::AE_NT_TOP:
        attributes.Flag("isPercent", node->GetAsRelationalExpr()->GetAsTop()->IsPercent());
        break;
    case SQLEngine::AE_NT_TOP_N_SORT: {
        AETopNSort* top = node->GetAsQueryOperation()->GetAsTopNSort();
        attributes.Flag("isPercent", top->IsPercent());
        attributes.Number("columnCount", top->GetColumnCount());
        break;
    }
    case SQLEngine::AE_NT_AGGR_FUNCTION: {
        AEAggrFunction* function = node->GetAsValueExpr()->GetAsAggrFunction();
        attributes.Text("function", XmlNameOf(kXmlAggregates, function->GetAggrFunctionID()));
        attributes.Text("setQuantifier", XmlNameOf(kXmlSetQuantifiers, function->GetSetQuantifier()));
        break;
    }
    case SQLEngine::AE_NT_COLUMN: {
        AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
        if (column->GetNamedRelationalExpr() != nullptr) {
            WriteXmlRelationNames(column->GetNamedRelationalExpr(), attributes);
        } else {
            Support::orvex_wstring part;
            column->GetCatalogName(part);
            attributes.WideText("catalogName", part);
            column->GetSchemaName(part);
            attributes.WideText("schemaName", part);
            column->GetTableName(part);
            attributes.WideText("tableName", part);
        }
        Support::orvex_wstring name;
        column->GetName(name);
        attributes.WideText("columnName", name);
        break;
    }
    case SQLEngine::AE_NT_LITERAL: {
        AELiteral* literal = node->GetAsValueExpr()->GetAsLiteral();
        attributes.Text("literalType", XmlNameOf(kXmlLiteralTypes, literal->GetLiteralType()));
        attributes.WideText("value", literal->GetLiteralValue());
        break;
    }
    case SQLEngine::AE_NT_INTERVAL_LITERAL: {
        AEIntervalLiteral* literal = node->GetAsValueExpr()->GetAsIntervalLiteral();
        attributes.Text("literalType", XmlNameOf(kXmlLiteralTypes, literal->GetLiteralType()));
        attributes.WideText("value", literal->GetLiteralValue());
        attributes.Number("leadingFieldPrecision", literal->GetMetadata()->GetLength());
        break;
    }
    case SQLEngine::AE_NT_PARAMETER: {
        AEParameter* parameter = node->GetAsValueExpr()->GetAsParameter();
        attributes.Number("index", parameter->GetParameterIndex());
        attributes.Flag("useDefaultValue", parameter->UseDefaultValue());
        break;
    }
    case SQLEngine::AE_NT_PROXY_COLUMN: {
        DSI::IColumn* referenced = node->GetAsValueExpr()->GetAsProxyColumn()->GetReferencedExpr();
        const auto* referencedNode = dynamic_cast<const AENode*>(referenced);
        attributes.Number("ref", referencedNode != nullptr ? XmlId(referencedNode) : XmlId(referenced));
        break;
    }
    case SQLEngine::AE_NT_RENAME: {
        Support::orvex_wstring alias;
        node->GetAsValueExpr()->GetName(alias);
        attributes.WideText("columnAlias", alias);
        break;
    }
    case SQLEngine::AE_NT_SCALAR_FN: {
        AEScalarFn* function = node->GetAsValueExpr()->GetAsScalarFn();
        attributes.Text("scalarFnID", XmlNameOf(kXmlScalarFunctions, function->GetScalarFnID()));
        attributes.WideText("scalarFnName", function->GetScalarFnName());
        break;
    }
    case SQLEngine::AE_NT_VALUE_SUBQUERY:
        attributes.Flag("isCorrelated",
                        static_cast<AEValueSubQuery*>(node->GetAsValueExpr())->IsCorrelated());
        break;
    default:
        break;
    }
}

bool SOAETreeXMLVisitor::WriteLeadingContent(AENode* node) {
    if (node->GetNodeType() == SQLEngine::AE_NT_TOP) {
        node->GetAsRelationalExpr()->GetAsTop()->GetTopNExpr()->Accept(*this);
        return true;
    }
    if (node->GetNodeType() != SQLEngine::AE_NT_SORT) {
        return false;
    }
    std::string& out = *m_output;
    out += "<SortSpecs>";
    for (const AESortSpec& spec : node->GetAsQueryOperation()->GetAsSort()->GetSortSpecs()) {
        out += "<SortSpec columnNumber=\"";
        out += std::to_string(spec.m_columnNumber);
        out += "\" sortDirection=\"";
        out += spec.m_isAscending ? "Ascending" : "Descending";
        out += "\"/>";
    }
    out += "</SortSpecs>";
    return true;
}

}  // namespace Orvex::SparkODBC
