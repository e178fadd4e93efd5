#include "Driver/ThriftExtension/TEKrbTokenFactory.h"

#include "Driver/ThriftExtension/Base64.h"

namespace Orvex::ThriftExtension {

void TEKrbTokenFactory::GetBase64Token(std::string& output) {
    const std::vector<unsigned char> token = GetToken();
    Base64Encode(token.data(), token.size(), output);
}

}  // namespace Orvex::ThriftExtension
