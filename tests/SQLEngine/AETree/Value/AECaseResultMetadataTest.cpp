#include "SQLEngine/AETree/Value/AECaseResultMetadata.h"

#include <sqlext.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using DSI::DSIColumnMetadata;
using Support::SharedPtr;
using Support::SqlTypeMetadata;
using Testing::DecimalLiteral;
using Testing::IntLiteral;
using Testing::NullLiteral;
using Testing::TextLiteral;
using Testing::TypedColumn;
using Value = SharedPtr<AEValueExpr>;

// A column of the type whose record carries the given attributes.
Value Column(int16_t sqlType, uint64_t length = 0, int32_t nullable = SQL_NULLABLE_UNKNOWN,
             int32_t searchable = SQL_SEARCHABLE, int32_t coercibility = 2, bool caseSensitive = false) {
    Value value = TypedColumn(sqlType, length);
    DSIColumnMetadata* record = value->GetColumnMetadata();
    record->m_nullable = nullable;
    record->m_searchable = searchable;
    record->m_collatingCoercibility = coercibility;
    record->m_isCaseSensitive = caseSensitive;
    record->m_name = u"c";
    record->m_tableName = u"t";
    return value;
}

Value Unsigned(int16_t sqlType) {
    return Value(new Testing::TypedValue(sqlType, 0, -1, -1, true));
}

// The engine's own hooks under another type: every step goes through the handler as a data
// engine's would.
class EngineRulesHandler : public DSIExtCoercionHandler {};

struct Derived {
    SqlTypeMetadata type;
    DSIColumnMetadata attributes;
    std::string error;
};

// The branches as the arms of a list and, from two on, the last as the ELSE.
Derived DeriveWith(const std::vector<Value>& branches, ICoercionHandler* handler,
                   AECaseResultMetadata::IncompatibleHook onIncompatible = nullptr) {
    AEValueList arms;
    const size_t armCount = branches.size() > 1 ? branches.size() - 1 : branches.size();
    for (size_t k = 0; k < armCount; ++k) {
        arms.AddNode(branches[k]);
    }
    AEValueExpr* elseClause = armCount < branches.size() ? branches.back().Get() : nullptr;
    Derived out;
    try {
        AECaseResultMetadata::Result derived =
            AECaseResultMetadata::Derive(arms, elseClause, handler, onIncompatible);
        out.type = derived.type;
        out.attributes = derived.attributes;
    } catch (const SESqlErrorException& e) {
        out.error = e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
    }
    return out;
}

struct DeriveCase {
    const char* name;
    std::function<std::vector<Value>()> branches;
    int16_t sqlType;
    uint64_t columnSize;
    int32_t nullable;
    int32_t searchable;
};

// The engine's handler, no handler and a handler that only keeps the engine's rules all derive the
// same type and record, across type pairs, NULL branches and attribute merges.
TEST(AECaseResultMetadata, EveryHandlerKeepingTheEngineRulesDerivesAlike) {
    const DeriveCase cases[] = {
        {"integers",
         [] {
             return std::vector<Value>{IntLiteral(u"1"), IntLiteral(u"22")};
         },
         SQL_SMALLINT, 5, SQL_NULLABLE_UNKNOWN, SQL_SEARCHABLE},
        {"integer and decimal",
         [] {
             return std::vector<Value>{IntLiteral(u"1"), DecimalLiteral(u"2.50")};
         },
         SQL_DECIMAL, 7, SQL_NULLABLE_UNKNOWN, SQL_SEARCHABLE},
        {"short and long varchar",
         [] {
             return std::vector<Value>{Column(SQL_VARCHAR, 10), Column(SQL_VARCHAR, 300)};
         },
         SQL_LONGVARCHAR, 300, SQL_NULLABLE_UNKNOWN, SQL_SEARCHABLE},
        {"char column and text",
         [] {
             return std::vector<Value>{Column(SQL_CHAR, 5, SQL_NO_NULLS), TextLiteral(u"abcdefg")};
         },
         SQL_VARCHAR, 7, SQL_NULLABLE_UNKNOWN, SQL_SEARCHABLE},
        {"wide and narrow",
         [] {
             return std::vector<Value>{Column(SQL_WCHAR, 4, SQL_NULLABLE), Column(SQL_VARCHAR, 20)};
         },
         SQL_WVARCHAR, 20, SQL_NULLABLE, SQL_SEARCHABLE},
        {"double, integer, smallint",
         [] {
             return std::vector<Value>{Column(SQL_DOUBLE, 0, SQL_NO_NULLS, SQL_PRED_BASIC),
                                       Column(SQL_INTEGER, 0, SQL_NO_NULLS), Column(SQL_SMALLINT)};
         },
         SQL_DOUBLE, 15, SQL_NULLABLE_UNKNOWN, SQL_PRED_BASIC},
        {"each step folds onto the last: the longest varchar in the middle",
         [] {
             return std::vector<Value>{Column(SQL_VARCHAR, 10), Column(SQL_VARCHAR, 300),
                                       Column(SQL_VARCHAR, 20)};
         },
         SQL_LONGVARCHAR, 300, SQL_NULLABLE_UNKNOWN, SQL_SEARCHABLE},
        {"unsigned integers",
         [] {
             return std::vector<Value>{Unsigned(SQL_INTEGER), Unsigned(SQL_SMALLINT)};
         },
         SQL_INTEGER, 10, SQL_NULLABLE_UNKNOWN, SQL_SEARCHABLE},
        {"unsigned and signed bigint",
         [] {
             return std::vector<Value>{Unsigned(SQL_BIGINT), Column(SQL_BIGINT)};
         },
         SQL_DECIMAL, 20, SQL_NULLABLE_UNKNOWN, SQL_SEARCHABLE},
        {"timestamp and date",
         [] {
             return std::vector<Value>{Column(SQL_TYPE_TIMESTAMP), Column(SQL_TYPE_DATE)};
         },
         SQL_TYPE_TIMESTAMP, 26, SQL_NULLABLE_UNKNOWN, SQL_SEARCHABLE},
        {"decimals across NULLs",
         [] {
             return std::vector<Value>{NullLiteral(), Value(new Testing::TypedValue(SQL_DECIMAL, 0, 10, 2)),
                                       NullLiteral(), Value(new Testing::TypedValue(SQL_NUMERIC, 0, 18, 4))};
         },
         SQL_DECIMAL, 18, SQL_NULLABLE, SQL_SEARCHABLE},
        {"one text literal", [] { return std::vector<Value>{TextLiteral(u"abcde")}; }, SQL_CHAR, 5,
         SQL_NULLABLE, SQL_SEARCHABLE},
        {"all NULL",
         [] {
             return std::vector<Value>{NullLiteral(), NullLiteral()};
         },
         SQL_WCHAR, 1, SQL_NULLABLE, SQL_SEARCHABLE},
        {"collations and case",
         [] {
             return std::vector<Value>{Column(SQL_VARCHAR, 8, SQL_NULLABLE, SQL_SEARCHABLE, 1, true),
                                       Column(SQL_VARCHAR, 9, SQL_NO_NULLS, SQL_PRED_CHAR, 2)};
         },
         SQL_VARCHAR, 9, SQL_NULLABLE, SQL_PRED_CHAR},
    };
    DSIExtCoercionHandler engine;
    EngineRulesHandler subclass;
    for (const DeriveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Value> branches = c.branches();
        const Derived expected = DeriveWith(branches, &subclass);
        ASSERT_EQ(expected.error, "");
        EXPECT_EQ(expected.type.GetSqlType(), c.sqlType);
        EXPECT_EQ(expected.type.GetColumnSize(static_cast<uint32_t>(expected.type.GetLength())),
                  c.columnSize);
        EXPECT_EQ(expected.attributes.m_nullable, c.nullable);
        EXPECT_EQ(expected.attributes.m_searchable, c.searchable);
        for (ICoercionHandler* handler :
             {static_cast<ICoercionHandler*>(&engine), static_cast<ICoercionHandler*>(nullptr)}) {
            const Derived derived = DeriveWith(branches, handler);
            EXPECT_EQ(derived.error, "");
            EXPECT_EQ(derived.type.GetSqlType(), expected.type.GetSqlType());
            EXPECT_EQ(derived.type.GetLength(), expected.type.GetLength());
            EXPECT_EQ(derived.type.GetPrecision(), expected.type.GetPrecision());
            EXPECT_EQ(derived.type.GetScale(), expected.type.GetScale());
            EXPECT_EQ(derived.type.IsUnsigned(), expected.type.IsUnsigned());
            EXPECT_EQ(derived.type.GetOctetLength(), expected.type.GetOctetLength());
            EXPECT_EQ(derived.type.GetTypeName(), expected.type.GetTypeName());
            EXPECT_TRUE(derived.attributes == expected.attributes);
        }
    }
    const std::vector<Value> incompatible{IntLiteral(u"1"), NullLiteral(), Column(SQL_TYPE_DATE)};
    for (ICoercionHandler* handler :
         {static_cast<ICoercionHandler*>(&engine), static_cast<ICoercionHandler*>(&subclass),
          static_cast<ICoercionHandler*>(nullptr)}) {
        EXPECT_EQ(DeriveWith(incompatible, handler).error, "IncompatibleBinaryOperandTypes");
    }
}

// A data engine's done hook sees, at each step, the record as it stood before the step (the first
// branch's, then each merge's) and may change the merge.
class StepRecorder : public DSIExtCoercionHandler {
public:
    void OnUnionCoercionDone(const DSIColumnMetadata& before, const DSIColumnMetadata& branch,
                             DSIColumnMetadata& merged) override {
        befores.push_back(before);
        branches.push_back(branch);
        merged.m_isSortable = false;
        merges.push_back(merged);
    }
    std::vector<DSIColumnMetadata> befores;
    std::vector<DSIColumnMetadata> branches;
    std::vector<DSIColumnMetadata> merges;
};

TEST(AECaseResultMetadata, DoneHookSeesTheRecordBeforeEachStep) {
    const std::vector<Value> columns{Column(SQL_VARCHAR, 4, SQL_NO_NULLS), NullLiteral(),
                                     Column(SQL_VARCHAR, 40, SQL_NULLABLE, SQL_PRED_CHAR),
                                     Column(SQL_CHAR, 400, SQL_NO_NULLS, SQL_PRED_BASIC)};
    StepRecorder recorder;
    const Derived derived = DeriveWith(columns, &recorder);
    ASSERT_EQ(recorder.befores.size(), 2u);
    EXPECT_TRUE(recorder.befores[0] == *columns[0]->GetColumnMetadata());
    EXPECT_TRUE(recorder.branches[0] == *columns[2]->GetColumnMetadata());
    EXPECT_TRUE(recorder.befores[1] == recorder.merges[0]);
    EXPECT_TRUE(recorder.branches[1] == *columns[3]->GetColumnMetadata());
    EXPECT_TRUE(derived.attributes == recorder.merges[1]);
    EXPECT_FALSE(derived.attributes.m_isSortable);
    EXPECT_EQ(derived.attributes.m_length, 400u);
    EXPECT_EQ(derived.attributes.m_searchable, SQL_PRED_CHAR);
    EXPECT_EQ(derived.attributes.m_name, Support::orvex_wstring(u"c"));
}

std::vector<AEValueExpr*> g_keptAtRefusal;
size_t g_refusedIndex = 0;

// The refused step names the branches kept (NULLs left out) and the refused one's place among them,
// wherever the NULLs stand and whether the refused branch is an arm or the ELSE.
TEST(AECaseResultMetadata, RefusalListsTheKeptBranches) {
    const auto record = [](const std::vector<AEValueExpr*>& kept, size_t index) {
        g_keptAtRefusal = kept;
        g_refusedIndex = index;
    };
    const Value first = IntLiteral(u"1");
    const Value second = DecimalLiteral(u"2.5");
    const Value refused = Column(SQL_TYPE_DATE);
    const std::vector<std::vector<Value>> cases = {
        {NullLiteral(), first, NullLiteral(), second, NullLiteral(), refused},
        {first, second, refused, NullLiteral()},
        {NullLiteral(), NullLiteral(), first, second, refused},
    };
    for (const std::vector<Value>& branches : cases) {
        g_keptAtRefusal.clear();
        EXPECT_EQ(DeriveWith(branches, nullptr, record).error, "IncompatibleBinaryOperandTypes");
        EXPECT_EQ(g_keptAtRefusal, (std::vector<AEValueExpr*>{first.Get(), second.Get(), refused.Get()}));
        EXPECT_EQ(g_refusedIndex, 2u);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
