// AENodeReaper: tears subtrees down with bounded nesting, so that destroying a tree thousands of levels
// deep (a long OR chain, a VALUES list of many rows) takes constant stack.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// A node's destructor hands its children here instead of destroying them in place. A shallow subtree is
// destroyed at once, nested as deep as it is: most trees are, and a queue would cost more than the
// nodes. Past a fixed nesting a child is parked instead, and the outermost hand-over on the thread
// destroys the parked ones after its own node, each again with the full nesting allowed.
class AENodeReaper {
public:
    AENodeReaper() = delete;

    // Deletes a sole-owned node.
    template <class T>
    static void Delete(T* node) noexcept {
        Enqueue(node, [](void* object) { delete static_cast<T*>(object); });
    }

    // Drops one counted reference; the node goes when it was the last.
    template <class T>
    static void Release(T* node) noexcept {
        Enqueue(node, [](void* object) { static_cast<T*>(object)->Release(); });
    }

private:
    using Drop = void (*)(void*);

    // A level of nesting is a handful of destructor frames; this many fit in a small fraction of the
    // smallest stack a host gives its threads, even in a sanitizer build.
    static constexpr uint32_t kNestingLimit = 32;

    // Inline, as every node of a destroyed tree passes here: the usual case, a child inside a shallow
    // hand-over, goes at once without a call.
    static void Enqueue(void* object, Drop drop) noexcept {
        if (t_nesting - 1 < kNestingLimit - 1) {
            ++t_nesting;
            drop(object);
            --t_nesting;
        } else {
            EnqueueOutermostOrDeep(object, drop);
        }
    }
    static void EnqueueOutermostOrDeep(void* object, Drop drop) noexcept;
    // Rare: kept cold and apart, so that the outermost hand-over sets up no frame for it.
    [[gnu::cold, gnu::noinline]] static void Park(void* object, Drop drop) noexcept;

    // A plain value, so that a thread-local read needs no per-thread set-up call.
    static inline thread_local uint32_t t_nesting = 0;
};

}  // namespace Orvex::SQLEngine
