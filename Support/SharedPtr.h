// SharedPtr: holder of one counted reference on an object with an intrusive, non-atomic count.
#pragma once

#include <cstddef>
#include <utility>

namespace Orvex::Support {

// T supplies Retain() and Release(); Release deletes the object when the last reference goes. The
// count is a plain integer, so one object's holders must stay on one thread.
template <class T>
class SharedPtr {
public:
    SharedPtr() noexcept = default;
    SharedPtr(std::nullptr_t) noexcept {}
    // Counts the object: a fresh object (count 0) ends owned by this holder.
    SharedPtr(T* object) : m_object(object) { AddReference(); }
    SharedPtr(const SharedPtr& other) : m_object(other.m_object) { AddReference(); }
    SharedPtr(SharedPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    template <class U>
    SharedPtr(const SharedPtr<U>& other) : m_object(other.Get()) {
        AddReference();
    }
    template <class U>
    SharedPtr(SharedPtr<U>&& other) noexcept : m_object(other.Detach()) {}

    ~SharedPtr() { DropReference(); }

    SharedPtr& operator=(const SharedPtr& other) {
        if (this != &other) {
            Attach(other.m_object);
        }
        return *this;
    }
    SharedPtr& operator=(SharedPtr&& other) noexcept {
        if (this != &other) {
            T* old = m_object;
            m_object = other.m_object;
            other.m_object = nullptr;
            if (old != nullptr) {
                old->Release();
            }
        }
        return *this;
    }

    // Counts the new object before releasing the old one, so attaching the held object is safe.
    void Attach(T* object) {
        if (object != nullptr) {
            object->Retain();
        }
        T* old = m_object;
        m_object = object;
        if (old != nullptr) {
            old->Release();
        }
    }

    // Hands the reference to the caller, who must release it; the holder becomes empty.
    T* Detach() noexcept {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    bool IsNull() const noexcept { return m_object == nullptr; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

private:
    void AddReference() {
        if (m_object != nullptr) {
            m_object->Retain();
        }
    }
    void DropReference() {
        if (m_object != nullptr) {
            m_object->Release();
        }
    }

    T* m_object = nullptr;
};

template <class T, class U>
bool operator==(const SharedPtr<T>& left, const SharedPtr<U>& right) {
    return left.Get() == right.Get();
}

}  // namespace Orvex::Support
