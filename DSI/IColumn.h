// IColumn: the description of one result column: its names, its SQL type and its attribute record.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class ILogger;
class SqlTypeMetadata;
class orvex_wstring;
}  // namespace Orvex::Support

namespace Orvex::DSI {

struct DSICollation;
struct DSIColumnMetadata;

// Pointers returned here stay owned by the column. The name getters assign into the caller's string.
class IColumn {
public:
    virtual ~IColumn() = default;

    // Characters; for character and binary types the record's stored length.
    virtual uint32_t GetColumnSize() = 0;
    virtual int32_t GetSearchable() = 0;
    virtual void GetLabel(Support::orvex_wstring& out_label) = 0;
    virtual void GetName(Support::orvex_wstring& out_name) = 0;
    // The name GetName copies, for a reader that only looks at it: a copy of a shared name counts its
    // holders atomically. Valid while the column lives and its name is not set again.
    virtual const Support::orvex_wstring& ReadName() = 0;
    virtual void GetTableName(Support::orvex_wstring& out_tableName) = 0;
    virtual void GetCatalogName(Support::orvex_wstring& out_catalogName) = 0;
    virtual void GetSchemaName(Support::orvex_wstring& out_schemaName) = 0;
    virtual Support::SqlTypeMetadata* GetMetadata() = 0;
    virtual DSIColumnMetadata* GetColumnMetadata() = 0;
    virtual int32_t GetUpdatable() = 0;
    virtual void LogColumn(Support::ILogger* in_logger) = 0;
    virtual bool IsAutoUnique() = 0;
    virtual bool IsCaseSensitive() = 0;
    virtual int32_t IsNullable() = 0;
    // An unnamed column reports the empty string as its descriptor name.
    virtual bool IsUnnamed() = 0;
    virtual bool IsSortable() = 0;
    virtual int32_t GetCollatingCoercibility() = 0;
    virtual DSICollation* GetCollatingSequence() = 0;
};

}  // namespace Orvex::DSI
