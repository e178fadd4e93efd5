// ParameterMetadataView: the description of one statement parameter as the data engine sees it,
// read from the parameter descriptor record behind it.
#pragma once

#include <sqlext.h>

#include "DSI/IParameterSource.h"

namespace Orvex::ODBC {

class ImplParamDescriptorRecord;

// Takes no lock: the data engine calls it on the thread that prepares or executes the statement,
// which holds the statement (and, while registering, the descriptor).
class ParameterMetadataView : public DSI::IParameterSource {
public:
    // The record is borrowed and must outlive the view.
    explicit ParameterMetadataView(ImplParamDescriptorRecord& record);
    ~ParameterMetadataView() override;

    int32_t GetLength() override;
    uint32_t GetSize() override;
    Support::orvex_wstring GetName() override;
    int32_t GetRadix() override;
    // CallbackException "InvalidParameterType" for a stored value other than 1, 2 or 4.
    int16_t GetParameterType() override;
    int16_t GetPrecision() override;
    int16_t GetScale() override;
    Support::EncodingType GetEncoding() override;
    int16_t GetSqlType() override;
    // The three below: CallbackException "DescFieldNotRecg" for a stored value outside ODBC's.
    int16_t GetNullable() override;
    bool IsUnsigned() override;
    uint16_t GetParameterNumber() override;
    bool IsCaseSensitive() override;
    bool IsUnnamed() override;
    int64_t GetOctetLength() override;
    bool IsMetadataChanged() override;
    // The data engine described the marker as a number, whatever the application bound since.
    bool IsNumberMarker() const;

protected:
    ImplParamDescriptorRecord& GetRecord() { return m_record; }

private:
    ImplParamDescriptorRecord& m_record;
    bool m_wasChanged;
};

}  // namespace Orvex::ODBC
