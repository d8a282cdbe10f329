#pragma once
// A value shared between threads behind its own lock: the one form for the
// process-wide settings and hooks (the download host, the SOAP link, the request
// observer, the transport timing, the local data engine). Readers get a copy, so no
// reference outlives the lock; a read that may fill the value first, or a change
// that reads the old value, goes through with().

#include <mutex>
#include <utility>

namespace orvia {

template <typename T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : m_value(std::move(value)) {}
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    T get() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }

    void set(T value)
    {
        std::lock_guard lock(m_mutex);
        m_value = std::move(value);
    }

    // Runs f on the value under the lock and returns what f returns; f must not
    // reach this same Guarded again.
    template <typename F>
    decltype(auto) with(F&& f)
    {
        std::lock_guard lock(m_mutex);
        return std::forward<F>(f)(m_value);
    }

private:
    mutable std::mutex m_mutex;
    T m_value{};
};

} // namespace orvia
