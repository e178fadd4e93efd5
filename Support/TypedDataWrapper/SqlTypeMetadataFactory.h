// SqlTypeMetadataFactory: fills SQL type descriptions from an ODBC SQL type code, re-types them and
// switches integer signedness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

// Stateless; a data source may install a subclass whose hooks handle its own types first.
class SqlTypeMetadataFactory {
public:
    virtual ~SqlTypeMetadataFactory();

    // The custom hook answers first; otherwise a new description with the per-type defaults. Throws
    // SupportException "SQLTypeNotSupported" for a code without a type.
    AutoPtr<SqlTypeMetadata> CreateNewSqlTypeMetadata(int16_t in_sqlType, bool in_isUnsigned,
                                                      int32_t in_attachedBuffer);
    // The same description as a value, for a caller that keeps it in place: no allocation unless the
    // custom hook answers, and then its description is copied as a plain one.
    SqlTypeMetadata MakeNewSqlTypeMetadata(int16_t in_sqlType, bool in_isUnsigned, int32_t in_attachedBuffer);
    // The same made in a place the caller keeps, replacing what it held, and handed out to be finished:
    // no description is made aside only to be copied in. A code without a type throws before the place
    // is touched.
    SqlTypeMetadata& EmplaceNewSqlTypeMetadata(std::optional<SqlTypeMetadata>& io_place, int16_t in_sqlType,
                                               bool in_isUnsigned, int32_t in_attachedBuffer);

    // Overwrites every per-type field of io_metadata. The attached-buffer value is kept only for
    // character and binary types. On an unknown code (SupportException "SQLTypeNotSupported") the
    // SQL type, variant, verbose type, interval code and unsigned flag are already set.
    void InitializeSqlTypeMetadata(SqlTypeMetadata& io_metadata, int16_t in_sqlType, bool in_isUnsigned,
                                   int32_t in_attachedBuffer);

    // The custom hook answers first; otherwise ResetSqlTypeMetadata.
    void ChangeSqlType(int16_t in_sqlType, SqlTypeMetadata& io_metadata);

    // Re-types the description, keeping of its length, precision and scale what the new type can
    // use.
    void ResetSqlTypeMetadata(int16_t in_sqlType, SqlTypeMetadata& io_metadata);

    // Nothing when the flag already holds; otherwise the custom hook, then SetIntegerSignedness.
    void ChangeSignedness(SqlTypeMetadata& io_metadata, bool in_isUnsigned);

    // Stores the flag; the integer types also switch TDW type, sizes and local type name.
    void SetIntegerSignedness(SqlTypeMetadata& io_metadata, bool in_isUnsigned);

    // The installed instance; a built-in default until one is installed.
    static SqlTypeMetadataFactory& GetInstance();

    // Replaces the installed instance, deleting the previous one; null restores the default. Only
    // called during driver start-up and shutdown, when no other thread reads the instance.
    static void InstallInstance(AutoPtr<SqlTypeMetadataFactory> in_instance);

private:
    // The fill of a type with lasting texts, made once per process; in_fillRow indexes the per-type
    // defaults, and signedness counts for the integer types only.
    const SqlTypeMetadata& GetPrototype(size_t in_fillRow, bool in_isUnsigned);
    // The prototype of the code; throws SupportException "SQLTypeNotSupported" for a code without a type.
    const SqlTypeMetadata& GetReadyDescription(int16_t in_sqlType, bool in_isUnsigned);
    // Throws SupportException "SQLTypeNotSupported" for a code without a type.
    static void FillPerTypeFields(SqlTypeMetadata& io_metadata, int16_t in_sqlType);

protected:
    // A description for the data source's own handling of the code, or null to use the defaults.
    virtual AutoPtr<SqlTypeMetadata> CreateCustomSqlTypeMetadata(int16_t in_sqlType, bool in_isUnsigned,
                                                                 int32_t in_attachedBuffer);

    // True when the data source re-typed the description itself.
    virtual bool ResetCustomSqlTypeMetadata(int16_t in_sqlType, SqlTypeMetadata& io_metadata);

    // True when the data source changed the signedness itself.
    virtual bool SetCustomSignedness(SqlTypeMetadata& io_metadata, bool in_isUnsigned);
};

}  // namespace Orvex::Support
