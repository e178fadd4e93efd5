// HiveServer1: one query per connection, rows fetched as text.

include "fb303.thrift"
include "hive_metastore.thrift"
include "queryplan.thrift"

namespace java org.apache.hadoop.hive.service
namespace cpp Apache.Hadoop.Hive

enum JobTrackerState {
  INITIALIZING = 1,
  RUNNING = 2
}

struct HiveClusterStatus {
  1: i32 taskTrackers
  2: i32 mapTasks
  3: i32 reduceTasks
  4: i32 maxMapTasks
  5: i32 maxReduceTasks
  6: JobTrackerState state
}

exception HiveServerException {
  1: string message
  2: i32 errorCode
  3: string SQLState
}

service ThriftHive extends hive_metastore.ThriftHiveMetastore {
  void execute(1: string query) throws (1: HiveServerException ex)
  // one row in its serialized text form
  string fetchOne() throws (1: HiveServerException ex)
  // at most numRows rows
  list<string> fetchN(1: i32 numRows) throws (1: HiveServerException ex)
  list<string> fetchAll() throws (1: HiveServerException ex)
  // the result described with Hive type names
  hive_metastore.Schema getSchema() throws (1: HiveServerException ex)
  // the result described with Thrift DDL type names
  hive_metastore.Schema getThriftSchema() throws (1: HiveServerException ex)
  HiveClusterStatus getClusterStatus() throws (1: HiveServerException ex)
  queryplan.QueryPlan getQueryPlan() throws (1: HiveServerException ex)
  // releases the state of the last query
  void clean()
}
