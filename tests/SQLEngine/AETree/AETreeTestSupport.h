// Helpers shared by the algebra-tree tests: a base table over DSI columns, a stand-in query scope,
// value leaves that count their instances, and checks of the engine's own errors.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/TestTable.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// Sets the process-wide database encodings for one test and puts back the ones it found.
class DatabaseEncodings {
public:
    DatabaseEncodings(Support::EncodingType narrow, Support::EncodingType wide)
        : m_narrow(Support::orvex_wstring::GetDatabaseCharEncoding()),
          m_wide(Support::orvex_wstring::GetDatabaseWCharEncoding()) {
        Set(narrow, wide);
    }
    ~DatabaseEncodings() { Set(m_narrow, m_wide); }
    DatabaseEncodings(const DatabaseEncodings&) = delete;
    DatabaseEncodings& operator=(const DatabaseEncodings&) = delete;

    static void Set(Support::EncodingType narrow, Support::EncodingType wide) {
        Support::orvex_wstring::SetDatabaseCharEncoding(narrow);
        Support::orvex_wstring::SetDatabaseWCharEncoding(wide);
    }

private:
    Support::EncodingType m_narrow;
    Support::EncodingType m_wide;
};

inline Support::AutoPtr<AETable> MakeTableNode(const char16_t* name,
                                               std::initializer_list<const char16_t*> columns) {
    return Support::AutoPtr<AETable>(new AETable(MakeTable(u"", u"", name, columns)));
}

// A statement context with the literal-length floors and the widening switch the parameters read.
inline TestContext MakeContext(uint32_t characterFloor = 0, uint32_t binaryFloor = 0, bool widen = false) {
    TestContext context;
    context.Engine().Set(65, Support::AttributeData::MakeNewUInt32(binaryFloor));
    context.Engine().Set(67, Support::AttributeData::MakeNewUInt32(characterFloor));
    context.Engine().SetEngineSwitch(11, widen ? u"Y" : u"N");
    context.Make();
    return context;
}

// Columns only pass their scope through, so any non-null address stands in for one.
inline AEQueryScope* TestScope() {
    static int scope = 0;
    return reinterpret_cast<AEQueryScope*>(&scope);
}

inline Support::SharedPtr<AEColumn> MakeColumnRef(AENamedRelationalExpr* relation, uint16_t column) {
    AEColumnInfo info;
    info.m_queryScope = TestScope();
    info.m_namedRelation = relation;
    info.m_columnNumber = column;
    return Support::SharedPtr<AEColumn>(new AEColumn(info));
}

// A value leaf that counts the live instances of its kind and records destruction order.
class CountingValue : public AETerminalExprT<AEValueExpr> {
public:
    explicit CountingValue(int32_t id) : m_id(id) { ++s_live; }
    CountingValue(const CountingValue& other) : AETerminalExprT<AEValueExpr>(other), m_id(other.m_id) {
        ++s_live;
    }
    ~CountingValue() override {
        --s_live;
        s_destroyed.push_back(m_id);
    }

    void Accept(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    CountingValue* Clone() const override { return new CountingValue(*this); }
    AENodeType GetNodeType() const override { return AE_NT_NULL; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(u"CountingValue"); }
    bool IsEqualIgnoringChildren(const AENode* other) const override {
        return AENode::IsEqualIgnoringChildren(other) &&
               static_cast<const CountingValue*>(other->GetAsValueExpr())->m_id == m_id;
    }

    int32_t m_id;
    static inline int32_t s_live = 0;
    static inline std::vector<int32_t> s_destroyed;
};

inline Support::SharedPtr<AEValueExpr> Counting(int32_t id) {
    return Support::SharedPtr<AEValueExpr>(new CountingValue(id));
}

// An error of the engine's own component (SQL errors, "InvalidAET", "LogicError") with its key.
template <class Action>
void ExpectEngineError(Action action, const char* key) {
    try {
        action();
        ADD_FAILURE() << "expected " << key;
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), key);
        EXPECT_EQ(e.GetSourceComponentId(), 4);
    }
}

// The message parameters of the engine error the action throws, in UTF-8.
template <class Action>
std::vector<std::string> EngineErrorParams(Action action, const char* key) {
    std::vector<std::string> params;
    try {
        action();
        ADD_FAILURE() << "expected " << key;
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), key);
        for (const Support::orvex_wstring& param : e.GetMessageParams()) {
            params.push_back(Utf8(param));
        }
    }
    return params;
}

}  // namespace Orvex::SQLEngine::Testing
