// IParameterRegistrar: the callback through which a query executor describes the parameters it found.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

class IParameterSource;

class IParameterRegistrar {
public:
    virtual ~IParameterRegistrar() = default;

    // in_number counts from 1. The returned object stays owned by the registrar and lives until the
    // registration call that handed it out returns; only its description operations may be used.
    virtual IParameterSource* RegisterParameter(uint16_t in_number) = 0;
};

}  // namespace Orvex::DSI
