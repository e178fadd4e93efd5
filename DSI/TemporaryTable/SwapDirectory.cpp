#include "DSI/TemporaryTable/SwapDirectory.h"

#include "Support/FileDescriptor.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex::DSI {

Support::orvex_wstring GetSwapDirectory() {
    // Paths are UTF-8 bytes whatever the application's narrow encoding is.
    return Support::FileDescriptor::DecodePath(Support::OrvexSettingReader::GetSwapFilePath());
}

}  // namespace Orvex::DSI
