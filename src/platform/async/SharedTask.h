#pragma once

#include "platform/async/AsyncEvent.h"
#include "platform/async/CancellationToken.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace zelvor::async {

// One running operation that several coroutines can await on the same thread. Each awaiter
// gets a copy of the value, or the error rethrown. An awaiter that gives up through its own
// token stops waiting; the operation goes on for the others. Copies share the operation.
template <typename T>
class SharedTask {
    static_assert(!std::is_void_v<T>, "share a QCoro::Task<> as SharedTask<std::monostate>");

public:
    SharedTask() = default;

    static SharedTask start(QCoro::Task<T> task)
    {
        SharedTask shared;
        shared.m_state = std::make_shared<State>();
        drive(shared.m_state, std::move(task));
        return shared;
    }

    bool isValid() const noexcept { return m_state != nullptr; }
    bool isFinished() const noexcept { return m_state && m_state->finished.isSet(); }

    QCoro::Task<T> result(CancellationToken token = {}) const
    {
        // Copied before the first suspension, so awaiting result() of a temporary is safe.
        const auto state = m_state;
        if (!state) {
            throw std::logic_error("awaiting a shared task that was never started");
        }
        co_await state->finished.wait(std::move(token));
        if (state->error) {
            std::rethrow_exception(state->error);
        }
        // A copy for each awaiter: this QCoro version moves out of a non-const lvalue that is
        // co_returned, which would leave the next awaiter an empty value.
        T copy = *state->value;
        co_return copy;
    }

    friend bool operator==(const SharedTask &, const SharedTask &) = default;

private:
    struct State {
        AsyncEvent finished;
        std::optional<T> value;
        std::exception_ptr error;
    };

    static QCoro::Task<> drive(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        try {
            state->value.emplace(co_await task);
        } catch (...) {
            state->error = std::current_exception();
        }
        state->finished.set();
    }

    std::shared_ptr<State> m_state;
};

} // namespace zelvor::async
