// Query plans of HiveServer1: clients here never read a plan, so it travels as an opaque struct
// (a reader skips the fields it does not know).

namespace java org.apache.hadoop.hive.ql.plan.api
namespace cpp Apache.Hadoop.Hive

struct QueryPlan {
}
