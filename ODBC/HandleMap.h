// HandleMap: the registry from handle values to the objects of one handle kind.
#pragma once

#include <map>

#include "ODBC/HandleGenerator.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"

namespace Orvex::ODBC {

// The objects are not owned. Each kind has a registry of its own, so a handle of another kind, a
// freed handle or one never issued is simply not found and the caller answers SQL_INVALID_HANDLE.
// Lock order: this registry's lock, then the generator's; never two registries at once.
template <class T>
class HandleMap {
public:
    // generator is shared and must outlive the registry.
    explicit HandleMap(HandleGenerator& generator) : m_generator(generator) {}

    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    // Draws a value and registers object under it. "TooManyHandles" leaves everything unchanged.
    HandleValue Register(T* object) {
        Support::CriticalSectionLock lock(m_lock);
        const HandleValue handle = m_generator.GenerateHandle();
        Insert(handle, object);
        return handle;
    }

    // For values drawn earlier with GenerateHandle (statements and descriptors are built with theirs).
    // A value already registered keeps its object.
    void RegisterWithHandle(HandleValue handle, T* object) {
        Support::CriticalSectionLock lock(m_lock);
        Insert(handle, object);
    }

    // Gives the value back to the generator only when this registry held it, so a handle freed twice
    // can never be issued twice and end up naming two objects.
    void Unregister(HandleValue handle) {
        Support::CriticalSectionLock lock(m_lock);
        m_cachedHandle = 0;
        m_cachedObject = nullptr;
        if (m_entries.erase(handle) != 0) {
            m_generator.ReleaseHandle(handle);
        }
    }

    // Null for a handle this registry does not hold, 0 included. Most calls use the handle of the
    // call before, which the one-entry cache answers without a search.
    T* Lookup(HandleValue handle) {
        Support::CriticalSectionLock lock(m_lock);
        if (handle == m_cachedHandle) {
            return m_cachedObject;
        }
        const auto found = m_entries.find(handle);
        if (found == m_entries.end()) {
            return nullptr;
        }
        m_cachedHandle = handle;
        m_cachedObject = found->second;
        return found->second;
    }

    HandleValue GenerateHandle() { return m_generator.GenerateHandle(); }

private:
    // The cache follows only an entry that was really made: it never names an object the map lacks.
    void Insert(HandleValue handle, T* object) {
        if (m_entries.emplace(handle, object).second) {
            m_cachedHandle = handle;
            m_cachedObject = object;
        }
    }

    std::map<HandleValue, T*> m_entries;
    Support::CriticalSection m_lock;
    HandleGenerator& m_generator;
    HandleValue m_cachedHandle = 0;
    T* m_cachedObject = nullptr;
};

}  // namespace Orvex::ODBC
