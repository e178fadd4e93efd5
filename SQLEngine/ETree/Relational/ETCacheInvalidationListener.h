// ETCacheInvalidationListener: told by a row source of every new row, so that values cached for the
// previous outer row are computed again.
#pragma once

namespace Orvex::SQLEngine {

class ETCacheInvalidationListener {
public:
    virtual ~ETCacheInvalidationListener() = default;

    void SetInvalidated(bool isInvalidated) { m_isInvalidated = isInvalidated; }
    bool IsInvalidated() const { return m_isInvalidated; }

private:
    bool m_isInvalidated = false;
};

}  // namespace Orvex::SQLEngine
