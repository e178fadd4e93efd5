// ParameterRegistration: what the data engine describes a parameter through while the statement is
// prepared; it carries no value.
#pragma once

#include <cstdint>

#include "ODBC/ParameterMetadataView.h"

namespace Orvex::ODBC {

// Every setter stores into the descriptor record, marking it changed, so the engine's description is
// what the application reads afterwards.
class ParameterRegistration : public ParameterMetadataView {
public:
    explicit ParameterRegistration(ImplParamDescriptorRecord& record);
    ~ParameterRegistration() override;

    void SetCaseSensitive(bool isCaseSensitive) override;
    void SetLength(int32_t length) override;
    void SetSize(uint32_t size) override;
    void SetName(const Support::orvex_wstring& name) override;
    void SetParameterType(int16_t type) override;
    void SetPrecision(int16_t precision) override;
    void SetScale(int16_t scale) override;
    void SetEncoding(Support::EncodingType encoding) override;
    void SetNullable(int16_t nullable) override;
    void SetSqlType(int16_t sqlType) override;
    void SetUnnamed(bool isUnnamed) override;
    void SetUnsigned(bool isUnsigned) override;

    // No value exists yet: BadStateException.
    Support::SqlData* GetOutputValue() override;
    bool IsPushed() override;
    bool IsNull() override;
    bool IsDefault() override;
    const void* GetInputData(uint32_t& length) override;
    Support::SqlData* GetInputValue() override;

private:
    void StoreLength(uint64_t length);
};

}  // namespace Orvex::ODBC
