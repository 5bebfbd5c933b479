#pragma once
// A library call's arguments as a call made on another thread keeps them: values as
// they are, and for each pointer a copy of what it points at. The call reads and
// writes only the copies, so a caller that stopped waiting for it (the program
// closes while the call hangs) never finds its stack written later. After a call
// that ended, CopyBack hands what it wrote to the caller's pointers.
//
// A `char*` is a reply buffer whose length is the next argument, as in every
// library entry that takes one; a `const char*` is a text the call only reads.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class KeptArguments {
public:
    // The arguments to pass instead of args, pointing into this object.
    template <class... Args>
    std::tuple<Args...> Keep(Args... args) {
        return KeepEach(std::tuple<Args...>{args...}, std::index_sequence_for<Args...>{});
    }

    // Writes what the call wrote into the caller's own storage.
    void CopyBack() const {
        for (const Out& out : m_outs) std::memcpy(out.caller, out.kept->data(), out.kept->size());
    }

private:
    struct Out {
        void* caller;
        const std::vector<char>* kept;
    };

    template <class Tuple, std::size_t... I>
    Tuple KeepEach(const Tuple& args, std::index_sequence<I...>) {
        return Tuple{KeepOne(std::get<I>(args), LengthAfter<I>(args))...};
    }

    // The int after argument I, the length of a reply buffer.
    template <std::size_t I, class Tuple>
    static int LengthAfter(const Tuple& args) {
        if constexpr (I + 1 < std::tuple_size_v<Tuple>) {
            if constexpr (std::is_same_v<std::tuple_element_t<I + 1, Tuple>, int>) return std::get<I + 1>(args);
        }
        return 0;
    }

    template <class T>
    requires(!std::is_pointer_v<T>) static T KeepOne(T value, int) { return value; }
    const char* KeepOne(const char* text, int) {
        if (!text) return nullptr;
        return Block(text, std::strlen(text) + 1).data();
    }
    char* KeepOne(char* buffer, int length) {
        return buffer ? KeepOut(buffer, static_cast<std::size_t>(std::max(length, 1))) : nullptr;
    }
    template <class T>
    requires std::is_arithmetic_v<T> T* KeepOne(T* out, int) {
        return out ? reinterpret_cast<T*>(KeepOut(out, sizeof(T))) : nullptr;
    }

    char* KeepOut(void* caller, std::size_t size) {
        std::vector<char>& kept = Block(caller, size);
        m_outs.push_back({caller, &kept});
        return kept.data();
    }
    std::vector<char>& Block(const void* from, std::size_t size) {
        const char* bytes = static_cast<const char*>(from);
        return m_blocks.emplace_back(bytes, bytes + size);
    }

    std::deque<std::vector<char>> m_blocks;  // a deque: blocks never move as more come
    std::vector<Out> m_outs;
};
