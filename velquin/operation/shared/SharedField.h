#pragma once
// A settings field that a page writes while a run on the worker thread reads it
// (the pause, the step request, the Meander page's live options). Both sides go
// through these, so each read and write is whole and race-free; the records
// themselves stay plain, as the settings store copies and compares them.

#include <atomic>

template <class T>
T ReadShared(const T& field) {
    return std::atomic_ref<T>(const_cast<T&>(field)).load();
}

template <class T>
void WriteShared(T& field, T value) {
    std::atomic_ref<T>(field).store(value);
}

// The old value, and field is value afterwards.
template <class T>
T ExchangeShared(T& field, T value) {
    return std::atomic_ref<T>(field).exchange(value);
}
