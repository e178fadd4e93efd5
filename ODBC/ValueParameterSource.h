// ValueParameterSource: a parameter object that carries a value cell for one execution; its
// description can no longer change.
#pragma once

#include "ODBC/ParameterMetadataView.h"
#include "Support/AutoPtr.h"

namespace Orvex::ODBC {

class ValueParameterSource : public ParameterMetadataView {
public:
    ~ValueParameterSource() override;

    // The setters refuse with BadStateException: the cell was made for the current description.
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

    bool IsNull() override;
    bool IsDefault() override;

    // The value cell, filled by the ODBC layer (input) or by the data engine (output).
    Support::SqlData* GetSqlData() { return m_value.get(); }
    void SetDefault(bool isDefault) { m_isDefault = isDefault; }

protected:
    explicit ValueParameterSource(ImplParamDescriptorRecord& record);

    // The cell's bytes, or null for a NULL value (length untouched then).
    const void* ReadInputData(uint32_t& length);

private:
    Support::AutoPtr<Support::SqlData> m_value;
    bool m_isDefault = false;
};

}  // namespace Orvex::ODBC
