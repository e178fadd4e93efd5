// CatalogResultSchemas: the fixed result columns of every catalog function, appended to a caller's
// column list by one builder per result.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/MetadataColumnTag.h"
#include "DSI/MetadataTableID.h"

namespace Orvex::DSI {

class DSIMetadataColumn;
class IStatement;

// Each builder reads the connection properties it needs before it makes its first column, so a
// missing property leaves the list as it was; the new columns go after any already in the list and
// belong to the list's owner. Character columns are wide, names are the ODBC 3 names.

// The connection's name-length property as a column length: its unsigned 16-bit value, or 1024 for 0.
uint32_t GetMaxNameLength(IStatement* in_statement, int32_t in_propertyKey);

// The kinds are those of TABLE_CAT, TABLE_SCHEM, TABLE_NAME, TABLE_TYPE and REMARKS, in that order.
void BuildTablesSchema(IStatement* in_statement, ColumnDataKind in_catalogKind, ColumnDataKind in_schemaKind,
                       ColumnDataKind in_tableKind, ColumnDataKind in_tableTypeKind,
                       ColumnDataKind in_remarksKind, std::vector<DSIMetadataColumn*>& io_columns);
void BuildTablePrivilegesSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns);
void BuildColumnsSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns);
void BuildColumnPrivilegesSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns);
void BuildForeignKeysSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns);
void BuildPrimaryKeysSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns);
void BuildSpecialColumnsSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns);
void BuildStatisticsSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns);
void BuildProceduresSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns);
void BuildProcedureColumnsSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns);
// Needs no connection: the type list looks the same everywhere.
void BuildTypeInfoSchema(std::vector<DSIMetadataColumn*>& io_columns);

// The schema of a metadata table ID, with the column data kinds of the SQLTables list forms. Throws
// DSIException "InvalidMetadataTableID" for an ID above 14 before appending anything.
void BuildMetadataSchema(IStatement* in_statement, MetadataTableID in_id,
                         std::vector<DSIMetadataColumn*>& io_columns);

}  // namespace Orvex::DSI
