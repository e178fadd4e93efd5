// The metastore calls of HiveServer1 that a client uses: databases, tables and their columns.

include "fb303.thrift"

namespace java org.apache.hadoop.hive.metastore.api
namespace php metastore
namespace cpp Apache.Hadoop.Hive

enum PrincipalType {
  USER = 1,
  ROLE = 2,
  GROUP = 3
}

struct FieldSchema {
  1: string name
  2: string type
  3: string comment
}

struct Schema {
  1: list<FieldSchema> fieldSchemas
  2: map<string, string> properties
}

// Received but never read by these clients: declared without fields.
struct PrincipalPrivilegeSet {
}

struct Table {
}

struct Database {
  1: string name
  2: string description
  3: string locationUri
  4: map<string, string> parameters
  5: optional PrincipalPrivilegeSet privileges
  6: optional string ownerName
  7: optional PrincipalType ownerType
}

exception MetaException {
  1: string message
}

exception UnknownTableException {
  1: string message
}

exception UnknownDBException {
  1: string message
}

exception NoSuchObjectException {
  1: string message
}

service ThriftHiveMetastore extends fb303.FacebookService {
  Database get_database(1: string name) throws (1: NoSuchObjectException o1, 2: MetaException o2)
  list<string> get_all_databases() throws (1: MetaException o1)
  // the table's columns
  list<FieldSchema> get_fields(1: string db_name, 2: string table_name)
      throws (1: MetaException o1, 2: UnknownTableException o2, 3: UnknownDBException o3)
  // the columns followed by the partition keys
  list<FieldSchema> get_schema(1: string db_name, 2: string table_name)
      throws (1: MetaException o1, 2: UnknownTableException o2, 3: UnknownDBException o3)
  list<string> get_tables(1: string db_name, 2: string pattern) throws (1: MetaException o1)
  list<string> get_all_tables(1: string db_name) throws (1: MetaException o1)
  Table get_table(1: string dbname, 2: string tbl_name) throws (1: MetaException o1, 2: NoSuchObjectException o2)
}
