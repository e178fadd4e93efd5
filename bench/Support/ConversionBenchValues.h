// ConversionBenchValues: the values and cells that the conversion benchmarks share, so that converter
// runs and bare runs read the same data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace OrvexBench {

// Rows per run: the values repeat, so that the data stays in the cache as a fetched batch would.
constexpr std::size_t VALUES = 1024;

// DECIMAL(18,4) texts, about half negative.
inline std::vector<std::string> MakeDecimalTexts(uint32_t in_seed) {
    std::mt19937_64 rng(in_seed);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < VALUES; ++i) {
        const int64_t unscaled =
            static_cast<int64_t>(rng() % 100000000000000ULL) * ((rng() & 1) != 0 ? -1 : 1);
        std::string digits = std::to_string(unscaled < 0 ? -unscaled : unscaled);
        digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
        digits.insert(digits.size() - 4, ".");
        texts.push_back((unscaled < 0 ? "-" : "") + digits);
    }
    return texts;
}

// Values that fit an INTEGER, of every length, about half negative.
inline std::vector<int64_t> MakeIntegers(uint32_t in_seed) {
    std::mt19937_64 rng(in_seed);
    std::vector<int64_t> values(VALUES);
    for (int64_t& v : values) {
        v = static_cast<int64_t>(rng() % 4000000000ULL) - 2000000000LL;
        v >>= rng() % 31;
    }
    return values;
}

// A value cell of a SQL type as the driver makes it, with its description.
struct Column {
    explicit Column(int16_t in_sqlType, int16_t in_precision = 0, int16_t in_scale = 0)
        : metadata(Orvex::Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType,
                                                                                                  false, 0)) {
        if (in_precision > 0) {
            metadata->SetPrecision(in_precision);
            metadata->SetScale(in_scale);
        }
        cell = Orvex::Support::SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    }
    Orvex::Support::AutoPtr<Orvex::Support::SqlTypeMetadata> metadata;
    Orvex::Support::AutoPtr<Orvex::Support::SqlData> cell;
};

// What the bare baselines read from and write to: a value cell as a row holds it.
struct BareCell {
    bool isNull = false;
    uint32_t length = 0;
    alignas(8) unsigned char bytes[16] = {};
};

}  // namespace OrvexBench
