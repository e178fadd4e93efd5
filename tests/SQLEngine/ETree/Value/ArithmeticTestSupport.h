// Helpers of the arithmetic node tests: a scripted operand that serves whatever value a test gives it and
// counts how it is called, type descriptions by SQL type, and a node evaluated into a result cell.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine::ArithmeticTesting {

// A value leaf whose next value is set by the test: a fixed-size value, bytes, NULL, or a throw. Every
// call is written to a shared journal under the operand's name, so tests can check order.
class ScriptedOperand : public ETValueExpr {
public:
    ScriptedOperand(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}

    template <class T>
    void Serve(const T& value) {
        m_write = [value](Support::SqlData& data) { *static_cast<T*>(data.GetBuffer()) = value; };
    }
    // Stops writing the journal, for loops over millions of rows.
    void Quiet() { m_journal = nullptr; }

    // The value the variable holds at each call.
    template <class T>
    void ServeFrom(const T* variable) {
        m_write = [variable](Support::SqlData& data) { *static_cast<T*>(data.GetBuffer()) = *variable; };
    }
    void ServeBytes(const std::string& bytes) {
        m_write = [bytes](Support::SqlData& data) {
            data.SetLength(static_cast<uint32_t>(bytes.size()));
            if (!bytes.empty()) {
                std::memcpy(data.GetBuffer(), bytes.data(), bytes.size());
            }
        };
    }
    void ServeNull() {
        m_write = [](Support::SqlData& data) { data.SetNull(true); };
    }
    void ServeWith(std::function<void(Support::SqlData&)> write) { m_write = std::move(write); }

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"ScriptedOperand"; }
    void Open() override {
        Note("Open");
        m_open = true;
    }
    void Close() override {
        Note("Close");
        m_open = false;
    }
    void Reset() override { Note("Reset"); }
    void Update() override { Note("Update"); }
    bool IsOpen() const override {
        const_cast<ScriptedOperand*>(this)->Note("IsOpen");
        return m_open;
    }
    bool RetrieveData(ETDataRequest& request) override {
        Note("RetrieveData");
        if (m_write) {
            m_write(*request.GetSqlData());
        }
        return false;
    }

private:
    void Note(const char* call) {
        if (m_journal != nullptr) {
            m_journal->push_back(m_name + "." + call);
        }
    }

    std::string m_name;
    std::vector<std::string>* m_journal;
    std::function<void(Support::SqlData&)> m_write;
    bool m_open = false;
};

inline Support::AutoPtr<Support::SqlTypeMetadata> MakeArithmeticType(int16_t sqlType,
                                                                     bool isUnsigned = false) {
    return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, isUnsigned, 0);
}

// A node over two scripted operands, with the result cell it is evaluated into.
struct BinaryFixture {
    std::vector<std::string> journal;
    ScriptedOperand* left = new ScriptedOperand("left", &journal);
    ScriptedOperand* right = new ScriptedOperand("right", &journal);
    Support::SharedPtr<ETValueExpr> leftHolder{left};
    Support::SharedPtr<ETValueExpr> rightHolder{right};
    Support::SharedPtr<ETValueExpr> node;
    ETDataRequest result;

    // One type for the result and both operands.
    BinaryFixture(ETArithmeticOperation operation, int16_t sqlType, bool isUnsigned = false)
        : result(sqlType, isUnsigned) {
        node = ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(operation, result.GetMetadata(),
                                                                    leftHolder, rightHolder, nullptr);
    }
    BinaryFixture(ETArithmeticOperation operation, Support::SqlTypeMetadata* resultType,
                  Support::SqlTypeMetadata* leftType, Support::SqlTypeMetadata* rightType)
        : result(resultType, true) {
        node = ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(
            operation, result.GetMetadata(), leftType, leftHolder, rightType, rightHolder, nullptr);
    }

    // Evaluates into a result cell whose NULL flag the caller cleared, as parents do.
    Support::SqlData& Evaluate() {
        result.GetSqlData()->SetNull(false);
        EXPECT_FALSE(node->RetrieveData(result));
        return *result.GetSqlData();
    }
    template <class T>
    T Value() {
        Evaluate();
        EXPECT_FALSE(result.GetSqlData()->IsNull());
        return *static_cast<T*>(result.GetSqlData()->GetBuffer());
    }
};

struct UnaryFixture {
    ScriptedOperand* operand = new ScriptedOperand("operand", nullptr);
    Support::SharedPtr<ETValueExpr> holder{operand};
    Support::SharedPtr<ETValueExpr> node;
    ETDataRequest result;

    explicit UnaryFixture(int16_t sqlType) : result(sqlType, false) {
        node = ETArithmeticExprFactory::MakeNewUnaryArithmeticExpr(result.GetMetadata(), holder, nullptr);
    }
    template <class T>
    T Value() {
        result.GetSqlData()->SetNull(false);
        EXPECT_FALSE(node->RetrieveData(result));
        EXPECT_FALSE(result.GetSqlData()->IsNull());
        return *static_cast<T*>(result.GetSqlData()->GetBuffer());
    }
};

}  // namespace Orvex::SQLEngine::ArithmeticTesting

namespace Orvex::SQLEngine::ArithmeticTesting {

// Runs action and checks that a value type refused it with the key and, when given, the parameters.
template <class Action>
void ExpectValueTypeError(Action action, const char* key, const std::vector<std::string>* params = nullptr) {
    try {
        action();
        ADD_FAILURE() << "expected " << key;
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8), key);
        if (params != nullptr) {
            std::vector<std::string> got;
            for (const Support::orvex_wstring& p : e.GetMessageParams()) {
                got.push_back(p.GetAsEncodedString(Support::ENC_UTF8));
            }
            EXPECT_EQ(got, *params);
        }
    }
}

}  // namespace Orvex::SQLEngine::ArithmeticTesting
