// Arithmetic nodes evaluating a row: INTEGER addition, DOUBLE multiplication and DECIMAL addition and
// multiplication through their nodes, each beside a plain loop doing the same operations on the same
// values. Both sides read their operands from arrays; a node reads them through two value leaves.
// The aim: fixed-size values cost no allocation per row, and DECIMAL nodes stay within 1.5 times the
// plain loop of the value type's operations.
#include <sqlext.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "bench/FixedIterations.h"

namespace {

using namespace Orvex;
using SQLEngine::ETArithmeticExprFactory;
using SQLEngine::ETDataRequest;
using SQLEngine::ETValueExpr;
using Support::TDWExactNumericType;

constexpr size_t kArithmeticBenchRows = 1024;

// A column leaf: the next value of its array at each row.
template <class T>
class ArithmeticBenchColumn : public ETValueExpr {
public:
    explicit ArithmeticBenchColumn(const std::vector<T>& values) : m_values(values) {}
    void Accept(SQLEngine::ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    SQLEngine::ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"ArithmeticBenchColumn"; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void Open() override {}
    bool RetrieveData(ETDataRequest& request) override {
        *static_cast<T*>(request.GetSqlData()->GetBuffer()) = m_values[m_next];
        if (++m_next == m_values.size()) {
            m_next = 0;
        }
        return false;
    }

private:
    const std::vector<T>& m_values;
    size_t m_next = 0;
};

template <class T>
struct ArithmeticBenchData {
    std::vector<T> left;
    std::vector<T> right;
};

ArithmeticBenchData<int32_t> IntegerBenchData() {
    std::mt19937 random(1218);
    std::uniform_int_distribution<int32_t> value(-1000000, 1000000);
    ArithmeticBenchData<int32_t> data;
    for (size_t i = 0; i < kArithmeticBenchRows; ++i) {
        data.left.push_back(value(random));
        data.right.push_back(value(random));
    }
    return data;
}

ArithmeticBenchData<double> DoubleBenchData() {
    std::mt19937 random(1218);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    ArithmeticBenchData<double> data;
    for (size_t i = 0; i < kArithmeticBenchRows; ++i) {
        data.left.push_back(value(random));
        data.right.push_back(value(random));
    }
    return data;
}

// DECIMAL(18, 4) values, as a money column holds them.
ArithmeticBenchData<TDWExactNumericType> DecimalBenchData() {
    std::mt19937 random(1218);
    std::uniform_int_distribution<int64_t> value(-99999999999999, 99999999999999);
    ArithmeticBenchData<TDWExactNumericType> data;
    for (size_t i = 0; i < kArithmeticBenchRows; ++i) {
        for (std::vector<TDWExactNumericType>* side : {&data.left, &data.right}) {
            TDWExactNumericType number;
            number.SetInteger(-4, value(random));
            side->push_back(number);
        }
    }
    return data;
}

template <class T>
void RunArithmeticNode(benchmark::State& state, SQLEngine::ETArithmeticOperation operation, int16_t sqlType,
                       const ArithmeticBenchData<T>& data) {
    ETDataRequest result(sqlType, false);
    result.GetMetadata()->SetScale(4);
    Support::SharedPtr<ETValueExpr> left(new ArithmeticBenchColumn<T>(data.left));
    Support::SharedPtr<ETValueExpr> right(new ArithmeticBenchColumn<T>(data.right));
    Support::SharedPtr<ETValueExpr> node = ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(
        operation, result.GetMetadata(), left, right, nullptr);
    for (auto _ : state) {
        for (size_t i = 0; i < kArithmeticBenchRows; ++i) {
            result.GetSqlData()->SetNull(false);
            node->RetrieveData(result);
            benchmark::DoNotOptimize(result.GetSqlData()->GetBuffer());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kArithmeticBenchRows));
}

template <class T, class Operation>
void RunArithmeticLoop(benchmark::State& state, const ArithmeticBenchData<T>& data, Operation operation) {
    T out{};
    for (auto _ : state) {
        for (size_t i = 0; i < kArithmeticBenchRows; ++i) {
            out = operation(data.left[i], data.right[i]);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kArithmeticBenchRows));
}

void BM_IntegerAddNode(benchmark::State& state) {
    static const ArithmeticBenchData<int32_t> data = IntegerBenchData();
    RunArithmeticNode(state, SQLEngine::ET_ARITHMETIC_ADD, SQL_INTEGER, data);
}
void BM_IntegerAddLoop(benchmark::State& state) {
    static const ArithmeticBenchData<int32_t> data = IntegerBenchData();
    RunArithmeticLoop(state, data, [](int32_t a, int32_t b) {
        int32_t sum;
        if (__builtin_add_overflow(a, b, &sum)) {
            throw std::overflow_error("addition");
        }
        return sum;
    });
}
void BM_DoubleMultiplyNode(benchmark::State& state) {
    static const ArithmeticBenchData<double> data = DoubleBenchData();
    RunArithmeticNode(state, SQLEngine::ET_ARITHMETIC_MULTIPLY, SQL_DOUBLE, data);
}
void BM_DoubleMultiplyLoop(benchmark::State& state) {
    static const ArithmeticBenchData<double> data = DoubleBenchData();
    RunArithmeticLoop(state, data, [](double a, double b) { return a * b; });
}
void BM_DecimalAddNode(benchmark::State& state) {
    static const ArithmeticBenchData<TDWExactNumericType> data = DecimalBenchData();
    RunArithmeticNode(state, SQLEngine::ET_ARITHMETIC_ADD, SQL_DECIMAL, data);
}
void BM_DecimalAddLoop(benchmark::State& state) {
    static const ArithmeticBenchData<TDWExactNumericType> data = DecimalBenchData();
    RunArithmeticLoop(state, data,
                      [](const TDWExactNumericType& a, const TDWExactNumericType& b) { return a + b; });
}
void BM_DecimalMultiplyNode(benchmark::State& state) {
    static const ArithmeticBenchData<TDWExactNumericType> data = DecimalBenchData();
    RunArithmeticNode(state, SQLEngine::ET_ARITHMETIC_MULTIPLY, SQL_DECIMAL, data);
}
void BM_DecimalMultiplyLoop(benchmark::State& state) {
    static const ArithmeticBenchData<TDWExactNumericType> data = DecimalBenchData();
    RunArithmeticLoop(state, data, [](const TDWExactNumericType& a, const TDWExactNumericType& b) {
        TDWExactNumericType product = a * b;
        product.Round(4);
        return product;
    });
}

BENCHMARK(BM_IntegerAddNode)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_IntegerAddLoop)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_DoubleMultiplyNode)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_DoubleMultiplyLoop)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_DecimalAddNode)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_DecimalAddLoop)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_DecimalMultiplyNode)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_DecimalMultiplyLoop)->Apply(OrvexBench::FixedIterations);

}  // namespace
