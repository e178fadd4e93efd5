// SOHS2BackendCxn: a HiveServer2 connection lent by the pool; destroying the handle gives it back.
#pragma once

#include "Driver/Core/SOBackendCxn.h"
#include "TCLIService.h"

namespace Orvex::SparkODBC {

class SOHS2BackendCxn : public SOBackendCxn<apache::hive::service::cli::thrift::TCLIServiceIf> {
public:
    using SOBackendCxn::SOBackendCxn;
    ~SOHS2BackendCxn();
};

}  // namespace Orvex::SparkODBC
