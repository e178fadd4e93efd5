// ETArgumentFnT: the base of scalar functions with one to four arguments. It owns the argument list,
// gives every argument a request of its own, made once at construction and reused for every row, and
// passes open, close, reset and update on to the arguments.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETScalarFn.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

// The value type of a character position: its bytes are read through the request's cell, whose buffer
// a long value may replace on every retrieval.
struct ETCharArg {};

using ETArgumentTypes = std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>;

// T... are the value types in which the arguments are read, one per argument: argument i arrives in
// entry i of the argument types, which the materializer guarantees by converting it first.
template <class... T>
class ETArgumentFnT : public ETScalarFn {
public:
    static constexpr std::size_t kArgumentCount = sizeof...(T);
    static_assert(kArgumentCount >= 1 && kArgumentCount <= 4);

    // Further argument types are ignored. Fewer arguments or types than the function reads, or a
    // missing list, throw "InvalidArgument": the node could never be evaluated.
    ETArgumentFnT(const ETArgumentTypes& argumentTypes, Support::AutoPtr<ETValueList> arguments)
        : m_arguments(std::move(arguments)) {
        if (!m_arguments || m_arguments->GetCount() < kArgumentCount ||
            argumentTypes.size() < kArgumentCount) {
            ThrowSEInvalidArgument(kUnit, __LINE__);
        }
        for (std::size_t i = 0; i < kArgumentCount; ++i) {
            if (!argumentTypes[i]) {
                ThrowSEInvalidArgument(kUnit, __LINE__);
            }
            m_requests[i].SetMetadata(argumentTypes[i].get(), true);
            m_requests[i].SetMaxSize(-1);
        }
    }

    uint64_t GetNumChildren() const override { return kArgumentCount; }
    ETNode* GetChild(uint64_t index) override { return m_arguments->GetChild(index); }

    void Close() override {
        m_operands.fill(nullptr);
        m_arguments->Close();
    }
    bool IsOpen() const override {
        for (std::size_t i = 0; i < kArgumentCount; ++i) {
            if (!m_arguments->IsOpen(i)) {
                return false;
            }
        }
        return true;
    }
    void Reset() override { m_arguments->Reset(); }
    void Open() override {
        m_arguments->Open();
        for (std::size_t i = 0; i < kArgumentCount; ++i) {
            m_operands[i] = m_arguments->GetEntry(i);
        }
    }
    // Aggregates inside the arguments accumulate.
    void Update() override { m_arguments->Update(); }

protected:
    template <std::size_t I>
    using ArgumentType = std::tuple_element_t<I, std::tuple<T...>>;

    // Every argument is evaluated, even after a NULL one, as the consumer may count on their effects;
    // false when any of them is NULL.
    bool RetrieveArguments() {
        bool anyNull = false;
        for (std::size_t i = 0; i < kArgumentCount; ++i) {
            anyNull = RetrieveArgumentIsNull(i) || anyNull;
        }
        return !anyNull;
    }

    bool RetrieveArgumentIsNull(std::size_t index) {
        Support::SqlData* data = m_requests[index].GetSqlData();
        data->SetNull(false);
        m_operands[index]->RetrieveData(m_requests[index]);
        return data->IsNull();
    }

    // The fixed-size value of argument I as last retrieved.
    template <std::size_t I>
    ArgumentType<I>& Value() {
        static_assert(!std::is_same_v<ArgumentType<I>, ETCharArg>, "character arguments are read as bytes");
        return *static_cast<ArgumentType<I>*>(m_requests[I].GetSqlData()->GetBuffer());
    }

    ETDataRequest& Request(std::size_t index) { return m_requests[index]; }
    Support::SqlData& Data(std::size_t index) { return *m_requests[index].GetSqlData(); }
    ETValueExpr* Operand(std::size_t index) const { return m_operands[index]; }

private:
    static constexpr const char* kUnit = "ETArgumentFnT";

    // Requests are released before the list, in reverse argument order.
    Support::AutoPtr<ETValueList> m_arguments;
    std::array<ETValueExpr*, kArgumentCount> m_operands{};
    std::array<ETDataRequest, kArgumentCount> m_requests;
};

template <class T1>
using ETUnaryFnT = ETArgumentFnT<T1>;
template <class T1, class T2>
using ETBinaryFnT = ETArgumentFnT<T1, T2>;
template <class T1, class T2, class T3>
using ETTernaryFnT = ETArgumentFnT<T1, T2, T3>;
template <class T1, class T2, class T3, class T4>
using ETQuaternaryFnT = ETArgumentFnT<T1, T2, T3, T4>;

// A function whose value follows from its fixed-size arguments alone, any NULL argument giving NULL.
// Op names the class in logs (kLogName) and computes (Compute, taking the argument values in order); an
// exact value must fit the result's precision, or the function (kFunctionName) raises a range error.
template <class Op, class... T>
class ETComputedFnT final : public ETArgumentFnT<T...> {
public:
    using ETArgumentFnT<T...>::ETArgumentFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(Op::kLogName); }

    bool RetrieveData(ETDataRequest& request) override {
        if (!this->RetrieveArguments()) {
            return ETScalarFn::WriteNull(request);
        }
        return Compute(request, std::index_sequence_for<T...>());
    }

private:
    template <std::size_t... I>
    bool Compute(ETDataRequest& request, std::index_sequence<I...>) {
        const auto value = Op::Compute(this->template Value<I>()...);
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Support::TDWExactNumericType>) {
            ETScalarFn::CheckExactFits(request, value, Op::kFunctionName);
        }
        return ETScalarFn::WriteFixed(request, value);
    }
};

}  // namespace Orvex::SQLEngine
