// AENodeReaper: tears subtrees down one node at a time, so that destroying a tree thousands of levels
// deep (a long OR chain, a VALUES list of many rows) takes constant stack.
#pragma once

namespace Orvex::SQLEngine {

// A node's destructor hands its children here instead of destroying them in place. The first hand-over
// on a thread drains the queue: each node destroyed hands over its own children, which wait in the
// queue instead of nesting. Children are destroyed in the order they are handed over.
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
    static void Enqueue(void* object, void (*drop)(void*)) noexcept;
};

}  // namespace Orvex::SQLEngine
