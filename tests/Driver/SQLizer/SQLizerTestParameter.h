// SQLizerTestParameter: one bound parameter value as the query executor hands it to the generator: a
// SQL type, the value's bytes in the type's representation, an encoding and the unsigned flag.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <sqlext.h>

#include "DSI/IParameterSetIterator.h"
#include "DSI/IParameterSource.h"
#include "DSI/ParameterList.h"

namespace Orvex::SparkODBC::Testing {

class SQLizerTestParameter : public DSI::IParameterSource {
public:
    static SQLizerTestParameter Null(int16_t sqlType) {
        SQLizerTestParameter p(sqlType);
        p.m_isNull = true;
        return p;
    }
    static SQLizerTestParameter Text(const std::string& bytes, int16_t sqlType = SQL_VARCHAR,
                                     Support::EncodingType encoding = Support::ENC_UTF8) {
        SQLizerTestParameter p(sqlType);
        p.m_bytes = bytes;
        p.m_encoding = encoding;
        return p;
    }
    template <class T>
    static SQLizerTestParameter Value(int16_t sqlType, T value, bool isUnsigned = false) {
        SQLizerTestParameter p(sqlType);
        p.m_bytes.assign(reinterpret_cast<const char*>(&value), sizeof(value));
        p.m_isUnsigned = isUnsigned;
        return p;
    }

    int32_t GetLength() override { return static_cast<int32_t>(m_bytes.size()); }
    uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }
    Support::orvex_wstring GetName() override { return Support::orvex_wstring(""); }
    int32_t GetRadix() override { return 10; }
    int16_t GetParameterType() override { return SQL_PARAM_INPUT; }
    int16_t GetPrecision() override { return 0; }
    int16_t GetScale() override { return 0; }
    Support::EncodingType GetEncoding() override { return m_encoding; }
    int16_t GetSqlType() override { return m_sqlType; }
    int16_t GetNullable() override { return SQL_NULLABLE; }
    bool IsUnsigned() override { return m_isUnsigned; }
    uint16_t GetParameterNumber() override { return 1; }
    bool IsCaseSensitive() override { return true; }
    bool IsUnnamed() override { return true; }
    void SetCaseSensitive(bool) override {}
    void SetLength(int32_t) override {}
    void SetSize(uint32_t) override {}
    void SetName(const Support::orvex_wstring&) override {}
    void SetParameterType(int16_t) override {}
    void SetPrecision(int16_t) override {}
    void SetScale(int16_t) override {}
    void SetEncoding(Support::EncodingType) override {}
    void SetNullable(int16_t) override {}
    void SetSqlType(int16_t) override {}
    void SetUnnamed(bool) override {}
    int64_t GetOctetLength() override { return static_cast<int64_t>(m_bytes.size()); }
    bool IsMetadataChanged() override { return false; }
    void SetUnsigned(bool isUnsigned) override { m_isUnsigned = isUnsigned; }
    Support::SqlData* GetOutputValue() override { return nullptr; }
    bool IsPushed() override { return false; }
    bool IsNull() override { return m_isNull; }
    bool IsDefault() override { return false; }
    const void* GetInputData(uint32_t& out_length) override {
        if (m_isNull) {
            return nullptr;
        }
        out_length = static_cast<uint32_t>(m_bytes.size());
        return m_bytes.data();
    }
    Support::SqlData* GetInputValue() override { return nullptr; }

    // Cuts the value short, as a malformed cell would be.
    void Truncate(size_t length) { m_bytes.resize(length); }

private:
    explicit SQLizerTestParameter(int16_t sqlType) : m_sqlType(sqlType) {}

    std::string m_bytes;
    Support::EncodingType m_encoding = Support::ENC_UTF8;
    int16_t m_sqlType;
    bool m_isUnsigned = false;
    bool m_isNull = false;
};

// The parameter sets of one execution, walked as the query executor walks them. The sets are borrowed.
class SQLizerTestParameterSets : public DSI::IParameterSetIterator {
public:
    explicit SQLizerTestParameterSets(std::vector<std::vector<SQLizerTestParameter>>& sets)
        : m_sets(sets), m_list(*this) {}

    // Before the first set again, for another execution.
    void Rewind() { m_current = 0; }

    bool MoveToNextSet() override {
        if (m_current >= m_sets.size()) {
            return false;
        }
        ++m_current;
        return true;
    }
    DSI::ParameterList& GetParameters() override { return m_list; }
    uint64_t GetCurrentSet() override { return m_current; }
    uint64_t GetSetCount() override { return m_sets.size(); }
    bool IsEmpty() override { return m_sets.empty(); }

private:
    class CurrentSet : public DSI::ParameterList {
    public:
        explicit CurrentSet(SQLizerTestParameterSets& sets) : m_sets(sets) {}
        void CopyTo(std::vector<DSI::IParameterSource*>& io_sources) override {
            io_sources.clear();
            for (SQLizerTestParameter& parameter : m_sets.m_sets.at(m_sets.m_current - 1)) {
                io_sources.push_back(&parameter);
            }
        }
        uint16_t GetParameterCount() override {
            return m_sets.m_sets.empty() ? 0 : static_cast<uint16_t>(m_sets.m_sets[0].size());
        }

    private:
        SQLizerTestParameterSets& m_sets;
    };

    std::vector<std::vector<SQLizerTestParameter>>& m_sets;
    CurrentSet m_list;
    uint64_t m_current = 0;
};

}  // namespace Orvex::SparkODBC::Testing
