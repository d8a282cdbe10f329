#pragma once
// Ordered multicast events for datasets and fields.
//
// Handlers run in the order they were added (or prepended). Helpers that add a
// behaviour to a dataset add their own handler and remove it again when they go
// away; code that must run an operation without some event firing takes a
// suspension for the length of the operation. Both are scoped objects that are
// safe to outlive the event itself.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvia {

namespace detail {
struct EventState {
    int suspended = 0;
    int nextId = 1;
};
} // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

private:
    struct Slot {
        int id;
        std::shared_ptr<Handler> handler;
    };
    struct State : detail::EventState {
        std::vector<Slot> handlers;
        int insert(Handler h, bool front)
        {
            int id = nextId++;
            Slot s{id, std::make_shared<Handler>(std::move(h))};
            if (front)
                handlers.insert(handlers.begin(), std::move(s));
            else
                handlers.push_back(std::move(s));
            return id;
        }
        void remove(int id)
        {
            for (auto it = handlers.begin(); it != handlers.end(); ++it)
                if (it->id == id) {
                    handlers.erase(it);
                    return;
                }
        }
        bool contains(int id) const
        {
            for (auto& s : handlers)
                if (s.id == id)
                    return true;
            return false;
        }
    };

public:
    // Removes its handler when destroyed (or on disconnect()).
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&& o) noexcept : m_event(std::move(o.m_event)), m_id(std::exchange(o.m_id, 0)) {}
        Connection& operator=(Connection&& o) noexcept
        {
            if (this != &o) {
                disconnect();
                m_event = std::move(o.m_event);
                m_id = std::exchange(o.m_id, 0);
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { disconnect(); }
        void disconnect()
        {
            if (auto s = m_event.lock(); s && m_id)
                s->remove(m_id);
            m_id = 0;
        }

    private:
        friend class Event;
        Connection(std::weak_ptr<typename Event::State> e, int id) : m_event(std::move(e)), m_id(id) {}
        std::weak_ptr<typename Event::State> m_event;
        int m_id = 0;
    };

    // While alive, the event fires no handler.
    class Suspension {
    public:
        Suspension(Suspension&& o) noexcept : m_event(std::move(o.m_event)) {}
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;
        Suspension& operator=(Suspension&&) = delete;
        ~Suspension()
        {
            if (auto s = m_event.lock())
                --s->suspended;
        }

    private:
        friend class Event;
        explicit Suspension(const std::shared_ptr<typename Event::State>& s) : m_event(s) { ++s->suspended; }
        std::weak_ptr<typename Event::State> m_event;
    };

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler after the existing ones; returns its id for remove().
    int add(Handler h) { return m_state->insert(std::move(h), false); }
    // Adds a handler that runs before the existing ones.
    int prepend(Handler h) { return m_state->insert(std::move(h), true); }
    void remove(int id) { m_state->remove(id); }
    void clear() { m_state->handlers.clear(); }
    // Adds a handler that stays until the returned connection is destroyed.
    [[nodiscard]] Connection connect(Handler h) { return Connection(m_state, add(std::move(h))); }
    [[nodiscard]] Connection connectFirst(Handler h) { return Connection(m_state, prepend(std::move(h))); }
    [[nodiscard]] Suspension suspend() { return Suspension(m_state); }

    // Adds the handlers of `other` (sharing them), for code that copies a
    // field or dataset together with its handlers.
    void copyHandlersFrom(const Event& other)
    {
        for (const auto& slot : other.m_state->handlers)
            m_state->handlers.push_back(Slot{m_state->nextId++, slot.handler});
    }

    bool empty() const { return m_state->handlers.empty(); }
    bool suspended() const { return m_state->suspended > 0; }
    // True when firing would run at least one handler.
    explicit operator bool() const { return !empty() && !suspended(); }

    // Runs every handler in order. A handler added while firing waits for the
    // next time; one removed while firing does not run.
    void operator()(Args... args) const
    {
        if (!*this)
            return;
        auto handlers = m_state->handlers; // handlers may add or remove handlers
        for (auto& slot : handlers) {
            if (m_state->suspended > 0)
                return;
            if (slot.handler && m_state->contains(slot.id))
                (*slot.handler)(args...);
        }
    }

private:
    std::shared_ptr<State> m_state;
};

} // namespace orvia
