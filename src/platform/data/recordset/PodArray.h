#pragma once

// A growable array of plain values for the large in-memory sets (a record
// set's rows and keys, the client list): cheap to fill a million times over
// on a machine where every fresh small page costs a fault.

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// The pages under a PodArray that has outgrown malloc: bytes rounded up to
// whole pages; MovePages maps fresh pages and moves a malloc block (of used
// bytes) into them; each returns nullptr when memory runs out.
size_t MapBytes(size_t bytes);
void* MovePages(void* block, size_t used, size_t bytes);
void* RemapPages(void* pages, size_t oldBytes, size_t bytes);
void UnmapPages(void* pages, size_t bytes);

// A growable array of plain values. A small one lives on malloc; past
// kMapBytes it moves once to large pages of its own, which then grow by
// remapping them (no copy of what is held, however large it gets), and
// pages not yet written cost no memory and read zero.
template <typename T> class PodArray {
    // Its elements are moved by memcpy and page remapping, never by their
    // own copy or move.
    static_assert(std::is_trivially_copyable_v<T>, "PodArray holds only trivially copyable values");

public:
    PodArray() = default;
    ~PodArray() { Release(); }
    PodArray(PodArray&& o) noexcept
        : m_data(o.m_data), m_size(o.m_size), m_capacity(o.m_capacity), m_mapped(o.m_mapped)
    {
        o.m_data = nullptr;
        o.m_size = o.m_capacity = 0;
        o.m_mapped = false;
    }
    PodArray& operator=(PodArray&& o) noexcept
    {
        std::swap(m_data, o.m_data);
        std::swap(m_size, o.m_size);
        std::swap(m_capacity, o.m_capacity);
        std::swap(m_mapped, o.m_mapped);
        return *this;
    }
    PodArray(const PodArray&) = delete;
    PodArray& operator=(const PodArray&) = delete;
    size_t size() const { return m_size; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    // Makes room for n more at the end and returns where they go; what
    // they hold is left for the caller to write.
    T* grow(size_t n)
    {
        if (m_size + n > m_capacity)
            reserve(std::max(m_size + n, m_capacity < 64 ? size_t(64) : m_capacity * 2));
        T* at = m_data + m_size;
        m_size += n;
        return at;
    }
    // As grow, the n new values zero (pages not yet written are zero already).
    T* growZeroed(size_t n)
    {
        T* at = grow(n);
        if (!m_mapped)
            std::memset(static_cast<void*>(at), 0, n * sizeof(T));
        return at;
    }
    // Room for n more without growing again.
    void reserveMore(size_t n)
    {
        if (m_size + n > m_capacity)
            reserve(m_size + n);
    }
    void push_back(const T& v) { *grow(1) = v; }
    void insert(size_t at, const T& v)
    {
        grow(1);
        std::memmove(m_data + at + 1, m_data + at, (m_size - 1 - at) * sizeof(T));
        m_data[at] = v;
    }
    // What is given up past the end is zeroed, so that mapped pages past
    // the end always read zero.
    void erase(size_t at, size_t n)
    {
        std::memmove(m_data + at, m_data + at + n, (m_size - at - n) * sizeof(T));
        m_size -= n;
        std::memset(static_cast<void*>(m_data + m_size), 0, n * sizeof(T));
    }
    void clear()
    {
        Release();
        m_data = nullptr;
        m_size = m_capacity = 0;
        m_mapped = false;
    }

private:
    static constexpr size_t kMapBytes = size_t(1) << 20;
    void reserve(size_t capacity)
    {
        const size_t bytes = capacity * sizeof(T);
        void* data = nullptr;
        if (bytes < kMapBytes && !m_mapped) {
            data = std::realloc(static_cast<void*>(m_data), bytes);
        } else {
            const size_t mapped = MapBytes(bytes);
            data = m_mapped ? RemapPages(m_data, MapBytes(m_capacity * sizeof(T)), mapped)
                            : MovePages(m_data, m_size * sizeof(T), mapped);
            if (data) {
                m_mapped = true;
                capacity = mapped / sizeof(T);
            }
        }
        if (!data)
            throw std::bad_alloc();
        m_data = static_cast<T*>(data);
        m_capacity = capacity;
    }
    void Release()
    {
        if (m_mapped)
            UnmapPages(m_data, MapBytes(m_capacity * sizeof(T)));
        else
            std::free(m_data);
    }
    T* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    bool m_mapped = false;
};

} // namespace platform
