// IThreadListener: told on the worker thread when a Thread's body has returned.
#pragma once

namespace Orvex::Support {

class IThreadListener {
public:
    virtual ~IThreadListener() = default;
    virtual void OnThreadExit() = 0;
};

}  // namespace Orvex::Support
