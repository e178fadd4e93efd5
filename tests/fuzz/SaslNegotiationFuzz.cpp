// The SASL transport on arbitrary peer bytes: a PLAIN login, then frames. Whatever the peer sends, the
// transport returns data or throws a transport or authentication error; it never allocates what a
// length merely announces.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <thrift/transport/TBufferTransports.h>

#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETSaslClientTransport.h"
#include "Support/ErrorException.h"

using namespace Orvex::ThriftExtension;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static TESettings* settings = [] {
        auto* made = new TESettings;
        made->m_saslAuthMech = SASL_PLAIN;
        made->m_userName = "fuzz";
        made->m_password = "fuzz";
        made->m_saslReadBufferSize = 1024;
        return made;
    }();
    // Room beyond the input for what the client writes: an empty memory buffer has no storage at all.
    auto peer =
        std::make_shared<apache::thrift::transport::TMemoryBuffer>(static_cast<uint32_t>(size) + 4096);
    peer->write(data, static_cast<uint32_t>(size));
    try {
        TETSaslClientTransport transport(peer, settings, "fuzz.test", nullptr);
        transport.open();
        uint8_t buffer[700];
        for (int i = 0; i < 1000 && transport.read(buffer, sizeof buffer) > 0; ++i) {
        }
    } catch (const apache::thrift::transport::TTransportException&) {
    } catch (const Orvex::Support::ErrorException&) {
    }
    return 0;
}
