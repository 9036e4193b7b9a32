#pragma once

#include "platform/async/AsyncEvent.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/CancelledError.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace zelvor::async {

// Runs queued asynchronous operations one after another in the order they were queued: an
// operation starts only once the one before it has ended, however it ended. This is how work
// that must not interleave is serialised without locks. GUI thread only.
//
// An operation whose token is cancelled before its turn never starts: its caller gets
// CancelledError at once. Once started, an operation watches its token itself. Destroying the
// queue drops the operations that have not started; the running one ends on its own.
class SerialQueue : public QObject {
    Q_OBJECT
public:
    explicit SerialQueue(QObject *parent = nullptr);
    ~SerialQueue() override;

    // Queues operation() and resolves with its value or error once it has run.
    template <typename Operation>
    auto enqueue(Operation operation, CancellationToken token = {}) -> std::invoke_result_t<Operation>
    {
        using Value = typename std::invoke_result_t<Operation>::value_type;
        auto outcome = std::make_shared<Outcome<Value>>();
        auto job = std::make_shared<Job>();
        job->token = token;
        // Held by pointer: std::function needs a copyable callable, and the operation may be move-only.
        auto shared = std::make_shared<Operation>(std::move(operation));
        job->run = [shared, outcome] { return runInto(*shared, outcome); };
        job->drop = [outcome] {
            outcome->error = std::make_exception_ptr(CancelledError());
            outcome->done.set();
        };
        push(job);
        return awaitOutcome<Value>(outcome, job);
    }

    // Ends once every operation queued before the call has ended.
    QCoro::Task<> whenIdle();

    // Operations queued and not yet ended, the running one included.
    int pendingCount() const;

private:
    struct Job {
        std::function<QCoro::Task<>()> run;
        std::function<void()> drop;
        CancellationToken token;
        CancellationRegistration dropOnCancel;
        bool started = false;
        bool dropped = false;
    };
    struct Lane {
        std::deque<std::shared_ptr<Job>> waiting;
        bool running = false;
    };
    template <typename Value>
    struct Outcome {
        AsyncEvent done;
        std::optional<std::conditional_t<std::is_void_v<Value>, bool, Value>> value;
        std::exception_ptr error;
    };

    template <typename Value, typename Operation>
    static QCoro::Task<> runInto(Operation &operation, std::shared_ptr<Outcome<Value>> outcome)
    {
        try {
            if constexpr (std::is_void_v<Value>) {
                co_await operation();
                outcome->value.emplace(true);
            } else {
                outcome->value.emplace(co_await operation());
            }
        } catch (...) {
            outcome->error = std::current_exception();
        }
        outcome->done.set();
    }

    template <typename Value>
    static QCoro::Task<Value> awaitOutcome(std::shared_ptr<Outcome<Value>> outcome, std::shared_ptr<Job> job)
    {
        co_await outcome->done.wait();
        job.reset();
        if (outcome->error) {
            std::rethrow_exception(outcome->error);
        }
        if constexpr (!std::is_void_v<Value>) {
            co_return std::move(*outcome->value);
        }
    }

    void push(const std::shared_ptr<Job> &job);
    static QCoro::Task<> drain(std::shared_ptr<Lane> lane);
    static void dropJob(Job &job);

    std::shared_ptr<Lane> m_lane = std::make_shared<Lane>();
};

} // namespace zelvor::async
