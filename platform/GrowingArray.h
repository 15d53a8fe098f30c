#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// An array of a trivially copyable type whose storage grows through realloc: a large array
// (one the allocator maps apart) grows in place in the address space, without its elements
// being copied or its pages being touched again.
template <class T>
class TGrowingArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    TGrowingArray() = default;
    TGrowingArray(const TGrowingArray& other) { CopyFrom(other); }
    TGrowingArray(TGrowingArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0))
    {
    }
    TGrowingArray& operator=(const TGrowingArray& other)
    {
        if (this != &other) {
            TGrowingArray copy(other);
            Swap(copy);
        }
        return *this;
    }
    TGrowingArray& operator=(TGrowingArray&& other) noexcept
    {
        TGrowingArray moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~TGrowingArray() { std::free(data_); }

    std::size_t size() const { return size_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    // New elements are Fill; the storage at least doubles when it grows.
    void resize(std::size_t count, const T& fill)
    {
        if (count > capacity_)
            Reserve(std::max(count, capacity_ * 2));
        if (count > size_)
            std::fill(data_ + size_, data_ + count, fill);
        size_ = count;
    }

private:
    void Reserve(std::size_t capacity)
    {
        void* grown = std::realloc(data_, capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        data_ = static_cast<T*>(grown);
        capacity_ = capacity;
    }
    void CopyFrom(const TGrowingArray& other)
    {
        if (other.size_ == 0)
            return;
        Reserve(other.size_);
        std::memcpy(data_, other.data_, other.size_ * sizeof(T));
        size_ = other.size_;
    }
    void Swap(TGrowingArray& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
