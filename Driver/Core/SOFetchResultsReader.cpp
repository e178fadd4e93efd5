#include "Driver/Core/SOFetchResultsReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <thrift/TApplicationException.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TProtocol.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TTransport.h>

#include "Driver/ThriftExtension/TEUtils.h"

namespace Orvex::SparkODBC {

namespace {

namespace hs2 = apache::hive::service::cli::thrift;
using apache::thrift::TApplicationException;
using apache::thrift::protocol::TProtocol;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TTransport;

// Every byte of the value lists and bitmaps is taken with readAll, never borrowed and consumed: consumed
// bytes count against the message limit, and a reply of many short values must not spend it value by
// value. (A transport that never restarts its count per reply, as Thrift's own buffered one, would also
// fail a long fetch part-way.)
//
// Values cross from the transport through this much stack, so that a list costs one transport call per
// chunk rather than one protocol call per value; long strings grow by it as their bytes arrive, so an
// announced length never reserves memory ahead of the bytes.
constexpr uint32_t kSOFetchReaderChunkBytes = 4096;

// The binary protocol's wire forms: fixed-width values big-endian, a boolean one byte, not 0 for true.
template <class T>
T SOFetchReaderDecode(const uint8_t* in_bytes) {
    if constexpr (std::is_same_v<T, bool>) {
        return in_bytes[0] != 0;
    } else if constexpr (sizeof(T) == 1) {
        return static_cast<T>(in_bytes[0]);
    } else if constexpr (sizeof(T) == 2) {
        uint16_t raw;
        std::memcpy(&raw, in_bytes, sizeof raw);
        return static_cast<T>(__builtin_bswap16(raw));
    } else if constexpr (sizeof(T) == 4) {
        uint32_t raw;
        std::memcpy(&raw, in_bytes, sizeof raw);
        return static_cast<T>(__builtin_bswap32(raw));
    } else {
        static_assert(sizeof(T) == 8);
        uint64_t raw;
        std::memcpy(&raw, in_bytes, sizeof raw);
        raw = __builtin_bswap64(raw);
        T value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
}

// As the generated decoder does, the element type the list announces is not held against the member:
// elements are read as the member's type.
template <class T>
void SOFetchReaderFixedList(TProtocol& in_protocol, TTransport& in_transport, std::vector<T>& io_values) {
    TType elementType;
    uint32_t size;
    in_protocol.readListBegin(elementType, size);
    io_values.resize(size);
    constexpr uint32_t width = std::is_same_v<T, bool> ? 1 : sizeof(T);
    uint8_t chunk[kSOFetchReaderChunkBytes];
    for (uint32_t done = 0; done < size;) {
        const uint32_t count = std::min(size - done, kSOFetchReaderChunkBytes / width);
        in_transport.readAll(chunk, count * width);
        for (uint32_t i = 0; i < count; ++i) {
            io_values[done + i] = SOFetchReaderDecode<T>(chunk + i * width);
        }
        done += count;
    }
    in_protocol.readListEnd();
}

[[noreturn]] void SOFetchReaderBadLength(int32_t in_length) {
    throw TProtocolException(in_length < 0 ? TProtocolException::NEGATIVE_SIZE
                                           : TProtocolException::SIZE_LIMIT);
}

void SOFetchReaderLongString(TTransport& in_transport, uint32_t in_length, std::string& out_text) {
    out_text.clear();
    for (uint32_t done = 0; done < in_length;) {
        const uint32_t count = std::min(in_length - done, kSOFetchReaderChunkBytes);
        out_text.resize(done + count);
        in_transport.readAll(reinterpret_cast<uint8_t*>(out_text.data()) + done, count);
        done += count;
    }
}

// Kept small, with the rare paths out of line, so that the value loops take it in whole.
inline void SOFetchReaderString(TTransport& in_transport, std::string& out_text) {
    uint8_t head[4];
    in_transport.readAll(head, sizeof head);
    const int32_t length = SOFetchReaderDecode<int32_t>(head);
    if (length < 0 || length > ThriftExtension::TEUtils::kMaxMessageBytes) {
        SOFetchReaderBadLength(length);
    }
    const auto total = static_cast<uint32_t>(length);
    if (total > kSOFetchReaderChunkBytes) {
        SOFetchReaderLongString(in_transport, total, out_text);
        return;
    }
    // Within the string's earlier capacity this allocates nothing.
    out_text.resize(total);
    in_transport.readAll(reinterpret_cast<uint8_t*>(out_text.data()), total);
}

void SOFetchReaderStringList(TProtocol& in_protocol, TTransport& in_transport,
                             std::vector<std::string>& io_values) {
    TType elementType;
    uint32_t size;
    in_protocol.readListBegin(elementType, size);
    // Strings kept from the earlier block keep their storage.
    io_values.resize(size);
    for (std::string& value : io_values) {
        SOFetchReaderString(in_transport, value);
    }
    in_protocol.readListEnd();
}

// Reads one structure: in_field(type, id) reads a field it knows and answers true; the rest are
// skipped.
template <class Field>
void SOFetchReaderStruct(TProtocol& in_protocol, Field&& in_field) {
    std::string name;
    TType type;
    int16_t id;
    in_protocol.readStructBegin(name);
    while (true) {
        in_protocol.readFieldBegin(name, type, id);
        if (type == apache::thrift::protocol::T_STOP) {
            break;
        }
        if (!in_field(type, id)) {
            in_protocol.skip(type);
        }
        in_protocol.readFieldEnd();
    }
    in_protocol.readStructEnd();
}

// One typed column (values, then the null bitmap; both required).
template <class Column>
void SOFetchReaderTypedColumn(TProtocol& in_protocol, TTransport& in_transport, Column& io_column) {
    bool haveValues = false;
    bool haveNulls = false;
    SOFetchReaderStruct(in_protocol, [&](TType in_type, int16_t in_id) {
        if (in_id == 1 && in_type == apache::thrift::protocol::T_LIST) {
            if constexpr (std::is_same_v<typename decltype(io_column.values)::value_type, std::string>) {
                SOFetchReaderStringList(in_protocol, in_transport, io_column.values);
            } else {
                SOFetchReaderFixedList(in_protocol, in_transport, io_column.values);
            }
            haveValues = true;
        } else if (in_id == 2 && in_type == apache::thrift::protocol::T_STRING) {
            SOFetchReaderString(in_transport, io_column.nulls);
            haveNulls = true;
        } else {
            return false;
        }
        return true;
    });
    if (!haveValues || !haveNulls) {
        throw TProtocolException(TProtocolException::INVALID_DATA);
    }
}

// Calls the visitor with the field id, the member, whether it is flagged and a setter of its flag, for
// each member of the union (the flags are bit-fields, which no reference can name).
template <class Visit>
void SOFetchReaderEachMember(hs2::TColumn& io_column, hs2::_TColumn__isset& io_flags, Visit&& in_visit) {
    in_visit(1, io_column.boolVal, io_flags.boolVal, [&io_flags] { io_flags.boolVal = true; });
    in_visit(2, io_column.byteVal, io_flags.byteVal, [&io_flags] { io_flags.byteVal = true; });
    in_visit(3, io_column.i16Val, io_flags.i16Val, [&io_flags] { io_flags.i16Val = true; });
    in_visit(4, io_column.i32Val, io_flags.i32Val, [&io_flags] { io_flags.i32Val = true; });
    in_visit(5, io_column.i64Val, io_flags.i64Val, [&io_flags] { io_flags.i64Val = true; });
    in_visit(6, io_column.doubleVal, io_flags.doubleVal, [&io_flags] { io_flags.doubleVal = true; });
    in_visit(7, io_column.stringVal, io_flags.stringVal, [&io_flags] { io_flags.stringVal = true; });
    in_visit(8, io_column.binaryVal, io_flags.binaryVal, [&io_flags] { io_flags.binaryVal = true; });
}

// The union of typed columns. Members the reply does not carry are emptied, so that nothing of the
// earlier block survives in the column.
void SOFetchReaderColumn(TProtocol& in_protocol, TTransport& in_transport, hs2::TColumn& io_column) {
    hs2::_TColumn__isset seen;
    SOFetchReaderStruct(in_protocol, [&](TType in_type, int16_t in_id) {
        bool read = false;
        if (in_type == apache::thrift::protocol::T_STRUCT) {
            SOFetchReaderEachMember(io_column, seen,
                                    [&](int16_t in_member, auto& io_member, bool, auto in_flag) {
                                        if (in_member == in_id) {
                                            SOFetchReaderTypedColumn(in_protocol, in_transport, io_member);
                                            in_flag();
                                            read = true;
                                        }
                                    });
        }
        return read;
    });
    SOFetchReaderEachMember(io_column, seen, [](int16_t, auto& io_member, bool in_seen, auto) {
        if (!in_seen) {
            io_member.values.clear();
            io_member.nulls.clear();
        }
    });
    io_column.__isset = seen;
}

// Fields read again replace what an earlier copy of them gave, as in the generated decoder.
void SOFetchReaderRowSet(TProtocol& in_protocol, TTransport& in_transport, hs2::TRowSet& io_rowSet,
                         std::vector<hs2::TColumn>& io_spareColumns) {
    bool haveOffset = false;
    bool haveRows = false;
    SOFetchReaderStruct(in_protocol, [&](TType in_type, int16_t in_id) {
        TType elementType;
        uint32_t size;
        if (in_id == 1 && in_type == apache::thrift::protocol::T_I64) {
            in_protocol.readI64(io_rowSet.startRowOffset);
            haveOffset = true;
        } else if (in_id == 2 && in_type == apache::thrift::protocol::T_LIST) {
            io_rowSet.rows.clear();
            in_protocol.readListBegin(elementType, size);
            io_rowSet.rows.resize(size);
            for (hs2::TRow& row : io_rowSet.rows) {
                row.read(&in_protocol);
            }
            in_protocol.readListEnd();
            haveRows = true;
        } else if (in_id == 3 && in_type == apache::thrift::protocol::T_LIST) {
            if (io_rowSet.columns.empty()) {
                io_rowSet.columns.swap(io_spareColumns);
            }
            in_protocol.readListBegin(elementType, size);
            io_rowSet.columns.resize(size);
            for (hs2::TColumn& column : io_rowSet.columns) {
                SOFetchReaderColumn(in_protocol, in_transport, column);
            }
            in_protocol.readListEnd();
            io_rowSet.__isset.columns = true;
        } else {
            return false;
        }
        return true;
    });
    if (!haveOffset || !haveRows) {
        throw TProtocolException(TProtocolException::INVALID_DATA);
    }
}

}  // namespace

void SOFetchResultsReader::ReadResponse(TProtocol& in_protocol, hs2::TFetchResultsResp& io_response) {
    std::vector<hs2::TColumn> spareColumns;
    spareColumns.swap(io_response.results.columns);
    io_response = hs2::TFetchResultsResp();
    // The value lists are read straight off the transport in the binary protocol's wire form; any other
    // protocol gets the generated decoder.
    if (dynamic_cast<apache::thrift::protocol::TBinaryProtocol*>(&in_protocol) == nullptr) {
        io_response.read(&in_protocol);
        return;
    }
    const std::shared_ptr<TTransport> transport = in_protocol.getTransport();
    bool haveStatus = false;
    SOFetchReaderStruct(in_protocol, [&](TType in_type, int16_t in_id) {
        if (in_id == 1 && in_type == apache::thrift::protocol::T_STRUCT) {
            io_response.status.read(&in_protocol);
            haveStatus = true;
        } else if (in_id == 2 && in_type == apache::thrift::protocol::T_BOOL) {
            in_protocol.readBool(io_response.hasMoreRows);
            io_response.__isset.hasMoreRows = true;
        } else if (in_id == 3 && in_type == apache::thrift::protocol::T_STRUCT) {
            SOFetchReaderRowSet(in_protocol, *transport, io_response.results, spareColumns);
            io_response.__isset.results = true;
        } else {
            return false;
        }
        return true;
    });
    if (!haveStatus) {
        throw TProtocolException(TProtocolException::INVALID_DATA);
    }
}

void SOFetchResultsReader::ReadReply(TProtocol& in_protocol, hs2::TFetchResultsResp& io_response) {
    std::string name;
    apache::thrift::protocol::TMessageType messageType;
    int32_t sequence = 0;
    in_protocol.readMessageBegin(name, messageType, sequence);
    if (messageType == apache::thrift::protocol::T_EXCEPTION) {
        TApplicationException error;
        error.read(&in_protocol);
        in_protocol.readMessageEnd();
        in_protocol.getTransport()->readEnd();
        throw error;
    }
    // A message that is not this call's reply is passed over whole and reported, never read as one.
    if (messageType != apache::thrift::protocol::T_REPLY || name != "FetchResults") {
        in_protocol.skip(apache::thrift::protocol::T_STRUCT);
        in_protocol.readMessageEnd();
        in_protocol.getTransport()->readEnd();
        throw TApplicationException(messageType != apache::thrift::protocol::T_REPLY
                                        ? TApplicationException::INVALID_MESSAGE_TYPE
                                        : TApplicationException::WRONG_METHOD_NAME,
                                    "FetchResults: unexpected reply");
    }
    // The reply wraps the response as field 0 of a result structure.
    bool haveResult = false;
    SOFetchReaderStruct(in_protocol, [&](TType in_type, int16_t in_id) {
        if (in_id != 0 || in_type != apache::thrift::protocol::T_STRUCT) {
            return false;
        }
        ReadResponse(in_protocol, io_response);
        haveResult = true;
        return true;
    });
    in_protocol.readMessageEnd();
    in_protocol.getTransport()->readEnd();
    if (!haveResult) {
        throw TApplicationException(TApplicationException::MISSING_RESULT,
                                    "FetchResults failed: unknown result");
    }
}

}  // namespace Orvex::SparkODBC
