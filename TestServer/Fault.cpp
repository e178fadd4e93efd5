#include "TestServer/Fault.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace Orvex::TestServer {

namespace {

int64_t Amount(const std::string& text, const std::string& spec) {
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0) {
        throw std::invalid_argument("bad number in fault \"" + spec + "\"");
    }
    return value;
}

struct ReplyFaultName {
    const char* name;
    Fault::Kind kind;
    // Whether the call is followed by ":MILLISECONDS".
    bool timed;
};

constexpr ReplyFaultName kReplyFaults[] = {
    {"missing-field", Fault::Kind::MissingField, false},
    {"wrong-type", Fault::Kind::WrongType, false},
    {"wrong-name", Fault::Kind::WrongName, false},
    {"wrong-sequence", Fault::Kind::WrongSequence, false},
    {"stall-reply", Fault::Kind::StallReply, true},
    {"duplicate-reply", Fault::Kind::DuplicateReply, true},
};

// "CALL" or, for a timed fault, "CALL:MILLISECONDS".
void ParseReplyFault(Fault& fault, const ReplyFaultName& reply, const std::string& argument,
                     const std::string& spec) {
    fault.kind = reply.kind;
    const size_t colon = argument.find(':');
    fault.call = argument.substr(0, colon);
    if (fault.call.empty()) {
        throw std::invalid_argument("fault \"" + spec + "\" needs the call whose reply it hits");
    }
    if (reply.timed != (colon != std::string::npos)) {
        throw std::invalid_argument("fault \"" + spec + "\": " + reply.name +
                                    (reply.timed ? " needs milliseconds" : " takes no milliseconds"));
    }
    if (colon != std::string::npos) {
        fault.amount = Amount(argument.substr(colon + 1), spec);
    }
}

}  // namespace

bool Fault::IsReplyFault() const {
    for (const ReplyFaultName& reply : kReplyFaults) {
        if (kind == reply.kind) {
            return true;
        }
    }
    return false;
}

Fault Fault::Parse(const std::string& spec) {
    const size_t equals = spec.find('=');
    const std::string name = spec.substr(0, equals);
    const std::string argument = equals == std::string::npos ? std::string() : spec.substr(equals + 1);
    Fault fault;
    if (name == "drop-before-reply") {
        fault.kind = Kind::DropBeforeReply;
    } else if (name == "drop-mid-fetch") {
        fault.kind = Kind::DropMidFetch;
        fault.amount = argument.empty() ? 1 : Amount(argument, spec);
    } else if (name == "error") {
        fault.kind = Kind::Error;
        const size_t colon = argument.find(':');
        fault.sqlState = argument.substr(0, colon);
        if (fault.sqlState.size() != 5) {
            throw std::invalid_argument("fault \"" + spec + "\" needs a five-character SQLSTATE");
        }
        fault.errorCode =
            colon == std::string::npos ? 0 : static_cast<int>(Amount(argument.substr(colon + 1), spec));
    } else if (name == "invalid-handle") {
        fault.kind = Kind::InvalidHandle;
    } else if (name == "slow") {
        fault.kind = Kind::Slow;
        fault.amount = Amount(argument, spec);
    } else if (name == "slow-fetch") {
        fault.kind = Kind::SlowFetch;
        fault.amount = Amount(argument, spec);
    } else if (name == "unknown-protocol") {
        fault.kind = Kind::UnknownProtocol;
    } else if (name == "no-columns") {
        fault.kind = Kind::NoColumns;
    } else if (name == "block-columns") {
        fault.kind = Kind::BlockColumns;
        const size_t colon = argument.find(':');
        if (colon == std::string::npos) {
            throw std::invalid_argument("fault \"" + spec + "\" needs ROWS:COLUMNS");
        }
        fault.amount = Amount(argument.substr(0, colon), spec);
        fault.width = Amount(argument.substr(colon + 1), spec);
    } else if (name == "catalog-columns") {
        fault.kind = Kind::CatalogColumns;
        fault.amount = Amount(argument, spec);
    } else {
        for (const ReplyFaultName& reply : kReplyFaults) {
            if (name == reply.name) {
                ParseReplyFault(fault, reply, argument, spec);
                return fault;
            }
        }
        throw std::invalid_argument("unknown fault \"" + spec + "\"");
    }
    return fault;
}

Fault Fault::TakeFromStatement(std::string& statement) {
    size_t start = 0;
    while (start < statement.size() && std::isspace(static_cast<unsigned char>(statement[start]))) {
        ++start;
    }
    static const std::string kOpen = "/*+ fault=";
    if (statement.compare(start, kOpen.size(), kOpen) != 0) {
        return Fault();
    }
    const size_t close = statement.find("*/", start);
    if (close == std::string::npos) {
        return Fault();
    }
    std::string spec = statement.substr(start + kOpen.size(), close - start - kOpen.size());
    while (!spec.empty() && spec.back() == ' ') {
        spec.pop_back();
    }
    Fault fault = Parse(spec);
    statement.erase(0, close + 2);
    return fault;
}

}  // namespace Orvex::TestServer
