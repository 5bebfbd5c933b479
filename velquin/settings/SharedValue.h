#pragma once
// A settings field that the UI thread writes and the worker reads while it runs (the
// position poll's encoder choice and display units). Every read and write of it is
// atomic, copies of whole records included, so that the records stay plain values
// that can be assigned, compared (as T) and initialised as before. Each value stands alone:
// no order with other fields is promised.

#include <atomic>

template <class T>
class SharedValue {
public:
    constexpr SharedValue(T value = T{}) noexcept : m_value(value) {}
    SharedValue(const SharedValue& other) noexcept : m_value(other.load()) {}
    SharedValue& operator=(const SharedValue& other) noexcept { return *this = other.load(); }
    SharedValue& operator=(T value) noexcept {
        m_value.store(value, std::memory_order_relaxed);
        return *this;
    }

    operator T() const noexcept { return load(); }
    [[nodiscard]] T load() const noexcept { return m_value.load(std::memory_order_relaxed); }

private:
    std::atomic<T> m_value;
};
