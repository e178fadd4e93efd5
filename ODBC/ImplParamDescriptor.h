// ImplParamDescriptor: the description of a statement's parameters, filled by the data engine while
// the statement is prepared and adjusted by the application.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/IParameterRegistrar.h"
#include "ODBC/Descriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IQueryExecutor;
}

namespace Orvex::ODBC {

class BoundParameterSource;
class ParameterRegistration;
class PushedParameterSource;

class ImplParamDescriptor : public Descriptor, private DSI::IParameterRegistrar {
public:
    ImplParamDescriptor(HandleValue handle, Support::IMessageSource* messageSource, Support::ILogger* log,
                        Connection* connection);
    ~ImplParamDescriptor() override;

    void GetField(Support::IWarningListener* listener, uint16_t record, int16_t identifier, SQLPOINTER value,
                  SQLINTEGER bufferLength, SQLINTEGER* stringLength, bool lengthInCharacters) override;
    void SetField(uint16_t record, int16_t identifier, SQLPOINTER value, SQLINTEGER bufferLength) override;
    bool HasRecord(uint16_t record) override;
    void DropRecord(uint16_t record) override;
    void SetFieldFromApp(uint16_t record, int16_t identifier, SQLPOINTER value,
                         SQLINTEGER bufferLength) override;
    void CopyFrom(Descriptor& source) override;
    void GetRec(Support::IWarningListener* listener, uint16_t record, SQLWCHAR* name,
                SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLSMALLINT* type, SQLSMALLINT* subtype,
                SQLLEN* length, SQLSMALLINT* precision, SQLSMALLINT* scale, SQLSMALLINT* nullable) override;
    void SetRec(uint16_t record, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length, SQLSMALLINT precision,
                SQLSMALLINT scale, SQLPOINTER data, SQLLEN* stringLength, SQLLEN* indicator) override;
    void CheckFieldWritable(int16_t identifier) override;
    bool IsHeaderField(int16_t identifier) override;

    // See AppDescriptor::GetOrCreateRecord.
    ImplParamDescriptorRecord& GetOrCreateRecord(uint16_t record);
    // Null when the record does not exist.
    ImplParamDescriptorRecord* GetRecord(uint16_t record);
    void CheckRecordsSequential(uint16_t count);

    // Before a prepare: every record the application did not describe deleted, the count down to the
    // highest one left.
    void ClearRecords();
    // The records stay, but the next automatic description replaces them: the application has let
    // go of its parameters.
    void ForgetApplicationDescriptions();
    // Lets the executor register and describe its parameters, then checks every record's consistency.
    // A parameter the application described keeps its record as it is.
    void PopulateParameters(DSI::IQueryExecutor& executor);

    // The parameter objects over an existing record (the caller checked CheckRecordsSequential);
    // owned by the caller.
    Support::AutoPtr<BoundParameterSource> CreateBoundParameterSource(uint16_t record, bool inputSide);
    Support::AutoPtr<PushedParameterSource> CreatePushedParameterSource(uint16_t record);

protected:
    bool IsRecordField(int16_t identifier, bool forStoring) override;

private:
    DSI::IParameterSource* RegisterParameter(uint16_t number) override;
    void SetCount(int16_t count);
    ImplParamDescriptorRecord& GetExistingRecord(uint16_t record);
    // The name is read twice: once for its length, then into a buffer of that length.
    void CopyName(Descriptor& source, uint16_t record);

    std::vector<Support::AutoPtr<ImplParamDescriptorRecord>> m_records;
    ImplParamDescriptorRecord m_defaultRecord;
    std::vector<Support::AutoPtr<ParameterRegistration>> m_registrations;
    // Where the engine's description of a parameter the application described goes, while populating.
    std::vector<Support::AutoPtr<ImplParamDescriptorRecord>> m_engineOnlyRecords;
    bool m_isPopulating = false;
    bool m_isPopulated = false;
};

}  // namespace Orvex::ODBC
