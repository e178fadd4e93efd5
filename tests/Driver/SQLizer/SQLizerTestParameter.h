// SQLizerTestParameter: one bound parameter value as the query executor hands it to the generator: a
// SQL type, the value's bytes in the type's representation, an encoding and the unsigned flag.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <sqlext.h>

#include "DSI/IParameterSource.h"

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

}  // namespace Orvex::SparkODBC::Testing
