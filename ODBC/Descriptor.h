// Descriptor: the ODBC descriptor handle object: a header of array-wide fields and numbered records,
// with the five descriptor calls of the ODBC API.
#pragma once

#include <cstdint>

#include <sql.h>
#include <sqltypes.h>

#include "ODBC/DescriptorHeader.h"
#include "ODBC/DiagManager.h"
#include "ODBC/HandleGenerator.h"
#include "Support/CriticalSection.h"

namespace Orvex::Support {
class ILogger;
class IMessageSource;
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class Connection;
class IDescriptorDeleteListener;

class Descriptor {
public:
    // messageSource and log are borrowed; connection owns (or, through its statements, owns) this.
    Descriptor(HandleValue handle, Support::IMessageSource* messageSource, Support::ILogger* log,
               Connection* connection);
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    virtual ~Descriptor();

    virtual bool IsExplicit();
    // Only explicitly allocated descriptors keep listeners; the others throw ODBCInternalException.
    virtual void RegisterDeleteListener(IDescriptorDeleteListener* listener);
    virtual void UnregisterDeleteListener(IDescriptorDeleteListener* listener);

    // Field access without the application-level checks, for the statement's own use. A value
    // pointer of an integer field points to a value of the field's width (DescFieldKind); a pointer
    // field's value pointer is the pointer itself. String lengths are in bytes unless
    // lengthInCharacters; a cut string posts "StrRightTruncWarn" to listener when one is given.
    virtual void GetField(Support::IWarningListener* listener, uint16_t record, int16_t identifier,
                          SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength,
                          bool lengthInCharacters) = 0;
    virtual void SetField(uint16_t record, int16_t identifier, SQLPOINTER value, SQLINTEGER bufferLength) = 0;
    virtual bool HasRecord(uint16_t record) = 0;
    virtual void DropRecord(uint16_t record);
    // SQLSetDescField's path: writability, value kind, then SetField. value is the application's
    // SQLPOINTER argument (an integer value travels in the pointer itself).
    virtual void SetFieldFromApp(uint16_t record, int16_t identifier, SQLPOINTER value,
                                 SQLINTEGER bufferLength);
    virtual void CopyFrom(Descriptor& source) = 0;
    // Throws NoDataException for a record beyond the descriptor's records.
    virtual void GetRec(Support::IWarningListener* listener, uint16_t record, SQLWCHAR* name,
                        SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLSMALLINT* type,
                        SQLSMALLINT* subtype, SQLLEN* length, SQLSMALLINT* precision, SQLSMALLINT* scale,
                        SQLSMALLINT* nullable) = 0;
    virtual void SetRec(uint16_t record, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length,
                        SQLSMALLINT precision, SQLSMALLINT scale, SQLPOINTER data, SQLLEN* stringLength,
                        SQLLEN* indicator) = 0;
    virtual void CheckFieldWritable(int16_t identifier) = 0;
    virtual bool IsHeaderField(int16_t identifier) = 0;

    // The ODBC calls: each clears the diagnostics, takes the lock and answers SQL_SUCCESS,
    // SQL_SUCCESS_WITH_INFO, SQL_NO_DATA or SQL_ERROR (with a record); nothing is thrown.
    SQLRETURN SQLCopyDesc(Descriptor* source);
    SQLRETURN SQLGetDescFieldW(SQLSMALLINT recNumber, SQLSMALLINT fieldIdentifier, SQLPOINTER value,
                               SQLINTEGER bufferLength, SQLINTEGER* stringLength);
    SQLRETURN SQLGetDescRecW(SQLSMALLINT recNumber, SQLWCHAR* name, SQLSMALLINT bufferLength,
                             SQLSMALLINT* stringLength, SQLSMALLINT* type, SQLSMALLINT* subtype,
                             SQLLEN* length, SQLSMALLINT* precision, SQLSMALLINT* scale,
                             SQLSMALLINT* nullable);
    SQLRETURN SQLSetDescFieldW(SQLSMALLINT recNumber, SQLSMALLINT fieldIdentifier, SQLPOINTER value,
                               SQLINTEGER bufferLength);
    SQLRETURN SQLSetDescRec(SQLSMALLINT recNumber, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length,
                            SQLSMALLINT precision, SQLSMALLINT scale, SQLPOINTER data, SQLLEN* stringLength,
                            SQLLEN* indicator);

    HandleValue GetHandle() const { return m_handle; }
    Connection* GetConnection() const { return m_connection; }
    DiagManager& GetDiagManager() { return m_diagManager; }
    Support::CriticalSection& GetLock() { return m_lock; }
    Support::ILogger* GetLog() const { return m_log; }

    // For the statement's attributes and states; none clears diagnostics. A null value throws
    // ODBCInternalException "InvalidOutputBuff"; a field this kind lacks "DescFieldNotSupported".
    void GetHeaderField(int16_t identifier, SQLPOINTER value, SQLINTEGER* stringLength);
    // HY091 "InvalidDescFieldIdent" for a field this kind lacks.
    void SetHeaderField(int16_t identifier, SQLPOINTER value);
    // Under the lock; string fields throw "CannotGetStrDescFieldInNonStrMethod".
    void GetNonStringField(uint16_t record, int16_t identifier, SQLPOINTER value);

    // Direct header reads for the per-row paths (caller holds the lock).
    const DescriptorHeader& GetHeader() const { return m_header; }

protected:
    // The record fields this kind reads (or, with forStoring, stores).
    virtual bool IsRecordField(int16_t identifier, bool forStoring) = 0;
    // HY091 "InvalidDescFieldIdent" unless identifier is a header or record field of this kind.
    void CheckFieldIdentifier(int16_t identifier, bool forStoring);

    // The first step of a copy: takes source's SQL_DESC_ARRAY_STATUS_PTR and answers its count (0 for
    // a result without columns).
    int16_t CopyStatusPtrAndReadCount(Descriptor& source);
    // SQLGetDescRec's type and size fields, each read by read(identifier, value).
    template <class Read>
    static void GetRecTypeFields(Read&& read, SQLSMALLINT* type, SQLSMALLINT* subtype, SQLLEN* length,
                                 SQLSMALLINT* precision, SQLSMALLINT* scale) {
        read(SQL_DESC_TYPE, type);
        read(SQL_DESC_DATETIME_INTERVAL_CODE, subtype);
        read(SQL_DESC_OCTET_LENGTH, length);
        read(SQL_DESC_PRECISION, precision);
        read(SQL_DESC_SCALE, scale);
    }
    // SQLSetDescRec's type and size fields, through SetField; a verbose datetime or interval type
    // goes in as the concise type its subcode names. The record must exist.
    void SetRecTypeFields(uint16_t record, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length,
                          SQLSMALLINT precision, SQLSMALLINT scale);

    DescriptorHeader m_header;

private:
    template <class Work>
    SQLRETURN RunODBCCall(const char* functionName, SQLSMALLINT recNumber, bool isStore, Work&& work);

    HandleValue m_handle;
    DiagManager m_diagManager;
    Support::ILogger* m_log;
    Support::CriticalSection m_lock;
    Connection* m_connection;
};

}  // namespace Orvex::ODBC
