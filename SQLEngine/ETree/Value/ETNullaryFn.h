// ETNullaryFn: the base of scalar functions without arguments.
#pragma once

#include "SQLEngine/ETree/Value/ETScalarFn.h"

namespace Orvex::SQLEngine {

class ETNullaryFn : public ETScalarFn {
public:
    void Close() override {}
    bool IsOpen() const override { return true; }
    void Open() override {}
};

}  // namespace Orvex::SQLEngine
