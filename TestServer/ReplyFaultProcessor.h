// ReplyFaultProcessor: a generated processor whose replies the connection's reply faults spoil or hold:
// a malformed reply goes out in place of the real one, a held one leaves late, a doubled one twice.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include "TestServer/ReplyFaultWriter.h"
#include "TestServer/ReplyFaults.h"

namespace Orvex::TestServer {

template <class Base>
class ReplyFaultProcessor : public Base {
public:
    template <class... Args>
    explicit ReplyFaultProcessor(std::shared_ptr<ReplyFaults> faults, Args&&... args)
        : Base(std::forward<Args>(args)...), m_faults(std::move(faults)) {}

protected:
    bool dispatchCall(apache::thrift::protocol::TProtocol* in, apache::thrift::protocol::TProtocol* out,
                      const std::string& name, int32_t sequence, void* callContext) override {
        Fault fault = m_faults->Take(name);
        // A statement arms its fault while its own call runs, so the reply to a call that carries one
        // waits in memory until that is known.
        const bool carriesStatement = name == "ExecuteStatement" || name == "Compile" || name == "execute";
        if (fault.kind == Fault::Kind::None && !carriesStatement) {
            return Base::dispatchCall(in, out, name, sequence, callContext);
        }
        auto reply = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
        apache::thrift::protocol::TBinaryProtocol held(reply);
        const bool handled = Base::dispatchCall(in, &held, name, sequence, callContext);
        if (fault.kind == Fault::Kind::None) {
            fault = m_faults->Take(name);
        }
        if (fault.kind == Fault::Kind::StallReply) {
            m_faults->Stall(fault.amount);
        }
        ReplyFaultWriter::Write(fault, name, sequence, *reply, *out);
        if (fault.kind == Fault::Kind::DuplicateReply && fault.amount > 0) {
            m_faults->Stall(fault.amount);
            ReplyFaultWriter::Write(Fault(), name, sequence, *reply, *out);
        }
        return handled;
    }

private:
    std::shared_ptr<ReplyFaults> m_faults;
};

}  // namespace Orvex::TestServer
