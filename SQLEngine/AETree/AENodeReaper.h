// AENodeReaper: tears subtrees down with bounded nesting, so that destroying a tree thousands of levels
// deep (a long OR chain, a VALUES list of many rows) takes constant stack.
#pragma once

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

    static void Enqueue(void* object, Drop drop) noexcept;
    static void DropAndDrainParked(void* object, Drop drop) noexcept;
    static void Park(void* object, Drop drop) noexcept;
};

}  // namespace Orvex::SQLEngine
