// SOReplyEnumerationCheck: the enumeration fields of a HiveServer2 reply brought into range before
// anything reads them. The generated reader stores whatever number a field arrived with, and a number
// outside its enumeration is undefined behaviour once read as one: an unknown status code, operation
// type or column type makes the reply a failed one that names the number, an unknown operation state
// reads as the protocol's unknown state.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "TCLIService.h"

namespace Orvex::SparkODBC {

class SOReplyEnumerationCheck {
public:
    template <class Resp>
    static void Check(Resp& reply) {
        CheckStatus(reply.status);
        if constexpr (HasOperationHandle<Resp>::value) {
            CheckOperationHandle(reply.operationHandle, reply.status);
        }
        if constexpr (std::is_same_v<Resp, apache::hive::service::cli::thrift::TGetOperationStatusResp>) {
            CheckOperationState(reply);
        }
        if constexpr (std::is_same_v<Resp, apache::hive::service::cli::thrift::TGetResultSetMetadataResp>) {
            CheckColumnTypes(reply);
        }
    }

    // The number the field holds, whatever the enumeration names.
    template <class Enum>
    static int32_t WireValue(const Enum& field) {
        static_assert(sizeof(Enum) == sizeof(int32_t));
        int32_t value = 0;
        std::memcpy(&value, &field, sizeof value);
        return value;
    }

    SOReplyEnumerationCheck() = delete;

private:
    template <class T, class = void>
    struct HasOperationHandle : std::false_type {};
    template <class T>
    struct HasOperationHandle<T, std::void_t<decltype(std::declval<T&>().operationHandle)>> : std::true_type {
    };

    static void CheckStatus(apache::hive::service::cli::thrift::TStatus& status);
    static void CheckOperationHandle(apache::hive::service::cli::thrift::TOperationHandle& handle,
                                     apache::hive::service::cli::thrift::TStatus& status);
    static void CheckOperationState(apache::hive::service::cli::thrift::TGetOperationStatusResp& reply);
    static void CheckColumnTypes(apache::hive::service::cli::thrift::TGetResultSetMetadataResp& reply);
};

}  // namespace Orvex::SparkODBC
