// SOHS1BackendCxn: a HiveServer1 connection lent by the pool; destroying the handle gives it back.
#pragma once

#include "Driver/Core/SOBackendCxn.h"
#include "ThriftHive.h"

namespace Orvex::SparkODBC {

class SOHS1BackendCxn : public SOBackendCxn<Apache::Hadoop::Hive::ThriftHiveIf> {
public:
    using SOBackendCxn::SOBackendCxn;
    ~SOHS1BackendCxn();
};

}  // namespace Orvex::SparkODBC
