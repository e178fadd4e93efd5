// The base service of HiveServer1: name, version, status and counters of a running server.

namespace java com.facebook.fb303
namespace cpp facebook.fb303
namespace perl Facebook.FB303

enum fb_status {
  DEAD = 0,
  STARTING = 1,
  ALIVE = 2,
  STOPPING = 3,
  STOPPED = 4,
  WARNING = 5
}

service FacebookService {
  string getName()
  string getVersion()
  fb_status getStatus()
  // a readable explanation of getStatus
  string getStatusDetails()
  map<string, i64> getCounters()
  i64 getCounter(1: string key)
  void setOption(1: string key, 2: string value)
  string getOption(1: string key)
  map<string, string> getOptions()
  string getCpuProfile(1: i32 profileDurationInSec)
  // start time in Unix seconds
  i64 aliveSince()
  oneway void reinitialize()
  oneway void shutdown()
}
