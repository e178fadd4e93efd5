// QuarnDialogExchange: what the driver and the setup dialog program say to each other over their socket:
// length-prefixed JSON messages with a version, carrying the dialog's mode and a configuration.
#pragma once

#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Quarn {

class QuarnDSNConfiguration;

// How the configuration dialog is to be shown, as its caller sets it up.
struct QuarnDialogMode {
    // The caption's part after the driver name.
    Support::orvex_wstring title;
    bool dsnNameEditable = true;
    bool dsnNameRequired = true;
    bool newDsnOnly = false;
    bool editAll = true;
    // The caller's installer configuration mode, so that the program's checks of the name read the same
    // odbc.ini.
    uint16_t installerConfigMode = 0;
};

// A message is a 4-byte big-endian length and that many bytes of JSON: {"version": 1, ...}. A message of
// another version, malformed JSON or a field of the wrong type is refused as a whole.
class QuarnDialogExchange {
public:
    static constexpr int VERSION = 1;
    // Bounds what a side reads: a configuration is a few kilobytes.
    static constexpr uint32_t MAXIMUM_MESSAGE_BYTES = 4U << 20;

    // The request: the mode and every setting the dialog shows (NULL kept), both save flags, the property
    // entries with their options, and the logging values.
    static std::string EncodeRequest(const QuarnDialogMode& mode, QuarnDSNConfiguration& configuration);
    // False, with the configuration partly filled, when the message is not a request of this version.
    // The data source name goes through SetDsn, so an installer that refuses it throws.
    static bool DecodeRequest(const std::string& message, QuarnDialogMode& mode,
                              QuarnDSNConfiguration& configuration);

    // The reply: the dialog's result, and after OK the edited configuration.
    static std::string EncodeResult(intptr_t result, QuarnDSNConfiguration& configuration);
    // The reply for a setup error: its code and detail.
    static std::string EncodeError(int32_t code, const Support::orvex_wstring& detail);
    // The result of a reply (1 after OK with the configuration taken over, 0, or -1), throwing
    // QuarnSetupException for an error reply; -1 for a reply that is not one of this version.
    static intptr_t DecodeReply(const std::string& message, QuarnDSNConfiguration& configuration);

    // Whole messages over a stream socket; writes never raise SIGPIPE. False when the peer is gone, the
    // length is out of bounds, or the stream ends inside a message.
    static bool WriteMessage(int fd, const std::string& message);
    static bool ReadMessage(int fd, std::string& message);

    QuarnDialogExchange() = delete;
};

}  // namespace Orvex::Quarn
