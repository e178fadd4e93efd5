// IParameterSetStatus: the outcome of each parameter set, read and written by the query executor.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

// The data store's status codes of one parameter set.
enum ParameterSetStatusCode : int32_t {
    PARAM_SET_SUCCESS = 0,
    PARAM_SET_SUCCESS_WITH_INFO = 1,
    PARAM_SET_UNUSED = 2,
    PARAM_SET_DIAG_UNAVAILABLE = 3,
    PARAM_SET_ERROR = 4,
};

class IParameterSetStatus {
public:
    virtual ~IParameterSetStatus() = default;

    // in_set counts from 1.
    virtual int32_t GetStatus(uint64_t in_set) = 0;
    virtual void SetStatus(uint64_t in_set, int32_t in_code) = 0;
    virtual uint64_t GetSetCount() = 0;
    virtual bool IsEmpty() = 0;
};

}  // namespace Orvex::DSI
