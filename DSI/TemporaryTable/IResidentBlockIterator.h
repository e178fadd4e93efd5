// IResidentBlockIterator: walks the blocks a swap assistant keeps in memory, in index order.
#pragma once

namespace Orvex::DSI {

class RowBlock;

class IResidentBlockIterator {
public:
    virtual ~IResidentBlockIterator() = default;

    virtual bool HasNext() = 0;
    virtual RowBlock* Next() = 0;
};

}  // namespace Orvex::DSI
