// Helpers for the scalar-function tests: a call typed by the algebra tree's own metadata factory from
// arguments of given SQL types, built by the execution factory over scripted operands that serve the
// given values, and the result read back as a consumer reads it.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIDataUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETScalarFnFactory.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// One argument: its SQL type and, unless NULL, its value: the value's bytes for fixed-size types, its
// UTF-8 text for character types of either width.
struct FnArg {
    int16_t sqlType;
    std::optional<std::string> value;
    uint64_t length = 0;
    int16_t precision = -1;
    int16_t scale = -1;
    bool isUnsigned = false;
};

template <class T>
FnArg Fixed(int16_t sqlType, const T& value, bool isUnsigned = false) {
    return FnArg{sqlType,   std::string(reinterpret_cast<const char*>(&value), sizeof(T)), 0, -1, -1,
                 isUnsigned};
}
inline FnArg Text(int16_t sqlType, std::string text) {
    const uint64_t length = text.empty() ? 1 : text.size();
    return FnArg{sqlType, std::move(text), length};
}
inline FnArg Null(int16_t sqlType, uint64_t length = 0) {
    return FnArg{sqlType, std::nullopt, length};
}

// Serves one value in the type of the request it is asked with; character values honour the
// request's offset and piece size. Counts its retrievals.
class ScriptedArgument : public ETValueExpr {
public:
    explicit ScriptedArgument(std::optional<std::string> value) : m_value(std::move(value)) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override {
        return Support::orvex_wstring(u"ScriptedArgument");
    }
    void Close() override { m_isOpen = false; }
    bool IsOpen() const override { return m_isOpen; }
    void Open() override { m_isOpen = true; }

    bool RetrieveData(ETDataRequest& request) override {
        ++m_retrievals;
        Support::SqlData* data = request.GetSqlData();
        if (!m_value) {
            data->SetNull(true);
            return false;
        }
        const Support::SqlTypeMetadata& type = *data->GetMetadata();
        if (type.IsWideCharacter()) {
            const Support::orvex_wstring text(m_value->data(), static_cast<int32_t>(m_value->size()),
                                              Support::ENC_UTF8);
            return DSI::CopyWideStringToSqlData(&text, data, request.GetOffset(), request.GetMaxSize());
        }
        if (type.IsCharacter() || type.IsBinary()) {
            return DSI::CopyCharStringToSqlData(*m_value, data, request.GetOffset(), request.GetMaxSize());
        }
        std::memcpy(data->GetBuffer(), m_value->data(), m_value->size());
        return false;
    }

    void SetValue(std::optional<std::string> value) { m_value = std::move(value); }

    int m_retrievals = 0;

private:
    std::optional<std::string> m_value;
    bool m_isOpen = false;
};

// A call of function id over the arguments, typed and built as the engine does, and opened.
class FnCall {
public:
    FnCall(int32_t id, const std::vector<FnArg>& args, const char16_t* name = u"fn") {
        Support::AutoPtr<AEValueList> aeArgs = MakeArguments(args);
        Support::AutoPtr<Support::SqlTypeMetadata> result;
        Support::AutoPtr<DSI::DSIColumnMetadata> column;
        AEScalarFnMetadataFactory::TypeList types;
        AEScalarFnMetadataFactory::MakeResultMetadata(nullptr, name, id, aeArgs.get(), result, column, types);
        Build(name, id, std::move(aeArgs), std::move(result), std::move(column), std::move(types));
    }
    // Typed as given, for calls the metadata factory types only from literal arguments.
    FnCall(int32_t id, const std::vector<FnArg>& args, Support::AutoPtr<Support::SqlTypeMetadata> result,
           AEScalarFnMetadataFactory::TypeList types) {
        Build(u"fn", id, MakeArguments(args), std::move(result), nullptr, std::move(types));
    }

    // Reads the whole value; false when it is NULL.
    bool Run() {
        ResetCell(m_request);
        EXPECT_FALSE(m_node->RetrieveData(m_request));
        return !m_request.GetSqlData()->IsNull();
    }
    template <class T>
    T Fixed() {
        EXPECT_TRUE(Run());
        T value;
        std::memcpy(&value, m_request.GetSqlData()->GetBuffer(), sizeof(T));
        return value;
    }
    // A character result as UTF-8, whatever its width; "NULL" for NULL.
    std::string Text() {
        if (!Run()) {
            return "NULL";
        }
        Support::SqlData& data = *m_request.GetSqlData();
        if (data.GetMetadata()->IsWideCharacter()) {
            return Utf8(Support::orvex_wstring(data.GetBuffer(), static_cast<int32_t>(data.GetLength()),
                                               data.GetMetadata()->GetEncoding()));
        }
        return Bytes(data);
    }

    ETValueExpr& Node() { return *m_node; }
    AEScalarFn& Call() { return *m_call; }
    ETDataRequest& Request() { return m_request; }
    ScriptedArgument& Value(size_t index) { return *m_values.at(index); }

private:
    Support::AutoPtr<AEValueList> MakeArguments(const std::vector<FnArg>& args) {
        Support::AutoPtr<AEValueList> aeArgs(new AEValueList());
        m_arguments.reset(new ETValueList());
        for (const FnArg& arg : args) {
            aeArgs->AddNode(Support::SharedPtr<AEValueExpr>(
                new TypedValue(arg.sqlType, arg.length, arg.precision, arg.scale, arg.isUnsigned)));
            Support::SharedPtr<ScriptedArgument> value(new ScriptedArgument(arg.value));
            m_values.push_back(value.Get());
            m_arguments->AddNode(Support::SharedPtr<ETValueExpr>(value));
        }
        return aeArgs;
    }

    void Build(const char16_t* name, int32_t id, Support::AutoPtr<AEValueList> aeArgs,
               Support::AutoPtr<Support::SqlTypeMetadata> result,
               Support::AutoPtr<DSI::DSIColumnMetadata> column, AEScalarFnMetadataFactory::TypeList types) {
        m_call.reset(new AEScalarFn(name, id, std::move(result), std::move(column), std::move(aeArgs),
                                    std::move(types)));
        m_context = m_engine.MakeContext();
        m_node = ETScalarFnFactory::MakeNewScalarFn(*m_call, *m_context, std::move(m_arguments));
        m_node->Open();
        m_request.SetMetadata(m_call->GetMetadata(), true);
        m_request.SetMaxSize(-1);
    }

    TestEngine m_engine;
    Support::AutoPtr<ETValueList> m_arguments;
    Support::SharedPtr<DSIExtDataEngineContext> m_context;
    Support::AutoPtr<AEScalarFn> m_call;
    std::vector<ScriptedArgument*> m_values;
    Support::SharedPtr<ETValueExpr> m_node;
    ETDataRequest m_request;
};

}  // namespace Orvex::SQLEngine::Testing
