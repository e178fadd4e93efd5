// Value nodes for tests of type rules: a value of any given type (standing for a column or, with the
// parameter node type, for a dynamic parameter), a negation over another value, and literals as the
// parser makes them.
#pragma once

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine::Testing {

// A new description; a length 0, precision or scale -1 keeps the type's default.
inline Support::AutoPtr<Support::SqlTypeMetadata> MakeType(int16_t sqlType, uint64_t length = 0,
                                                           int16_t precision = -1, int16_t scale = -1,
                                                           bool isUnsigned = false) {
    auto type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, isUnsigned, 0);
    if (length != 0) {
        type->SetLengthOrIntervalPrecision(length);
    }
    if (precision >= 0) {
        type->SetPrecision(precision);
    }
    if (scale >= 0) {
        type->SetScale(scale);
    }
    return type;
}

class TypedValue : public AETerminalExprT<AEValueExpr> {
public:
    TypedValue(int16_t sqlType, uint64_t length = 0, int16_t precision = -1, int16_t scale = -1,
               bool isUnsigned = false, AENodeType nodeType = AE_NT_COLUMN)
        : m_nodeType(nodeType) {
        SetMetadata(MakeType(sqlType, length, precision, scale, isUnsigned));
    }
    TypedValue(const TypedValue& other) : AETerminalExprT(other), m_nodeType(other.m_nodeType) {
        SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata>(
            new Support::SqlTypeMetadata(*other.GetOwnMetadata())));
    }
    void Accept(AENodeVisitor&) override {}
    TypedValue* Clone() const override { return new TypedValue(*this); }
    AENodeType GetNodeType() const override { return m_nodeType; }
    Support::orvex_wstring GetLogString() const override { return u"TypedValue"; }

private:
    AENodeType m_nodeType;
};

// A value of the type whose column record holds the length too, as a table column's does: column
// sizes are read from the record.
inline Support::SharedPtr<AEValueExpr> TypedColumn(int16_t sqlType, uint64_t length = 0,
                                                   int16_t precision = -1, int16_t scale = -1) {
    Support::SharedPtr<AEValueExpr> value(new TypedValue(sqlType, length, precision, scale));
    value->GetColumnMetadata()->m_length = static_cast<uint32_t>(length);
    return value;
}

// Typed as its operand.
class TestNegate : public AEUnaryExprT<AEValueExpr, AEValueExpr, Support::SharedPtr<AEValueExpr>> {
public:
    explicit TestNegate(Support::SharedPtr<AEValueExpr> operand) : AEUnaryExprT(std::move(operand)) {
        SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata>(
            new Support::SqlTypeMetadata(*GetChild(0)->GetAsValueExpr()->GetMetadata())));
    }
    TestNegate(const TestNegate& other) : AEUnaryExprT(other) {
        SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata>(
            new Support::SqlTypeMetadata(*other.GetOwnMetadata())));
    }
    void Accept(AENodeVisitor&) override {}
    TestNegate* Clone() const override { return new TestNegate(*this); }
    AENodeType GetNodeType() const override { return AE_NT_NEGATE; }
    Support::orvex_wstring GetLogString() const override { return u"TestNegate"; }
};

// Narrow, signed literals of the parser's literal types.
inline Support::SharedPtr<AEValueExpr> MakeLiteral(int32_t literalType, const char16_t* text) {
    return Support::SharedPtr<AEValueExpr>(new AELiteral(literalType, text, false, false));
}
inline Support::SharedPtr<AEValueExpr> TextLiteral(const char16_t* text) {
    return MakeLiteral(2, text);
}
inline Support::SharedPtr<AEValueExpr> DateLiteral(const char16_t* text) {
    return MakeLiteral(4, text);
}
inline Support::SharedPtr<AEValueExpr> DecimalLiteral(const char16_t* text) {
    return MakeLiteral(5, text);
}
inline Support::SharedPtr<AEValueExpr> IntLiteral(const char16_t* text) {
    return MakeLiteral(9, text);
}
inline Support::SharedPtr<AEValueExpr> NullLiteral() {
    return Support::SharedPtr<AEValueExpr>(new AENull());
}

}  // namespace Orvex::SQLEngine::Testing
