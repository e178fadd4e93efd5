// IBookmarkable: a result that can name its current row and go back to it.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

class IBookmarkable {
public:
    virtual ~IBookmarkable() = default;

    // Bytes of a bookmark.
    virtual uint16_t GetBookmarkSize() = 0;
    // Writes GetBookmarkSize bytes.
    virtual void GetBookmark(void* out_bookmark) = 0;
    // True when a row is current afterwards.
    virtual bool GotoBookmark(const void* in_bookmark) = 0;
};

}  // namespace Orvex::DSI
