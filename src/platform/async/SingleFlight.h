#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/SharedTask.h"

#include <QCoro/QCoroTask>

#include <map>
#include <memory>
#include <utility>

namespace zelvor::async {

// At most one operation in flight per key: a request for a key whose operation is still
// running awaits that operation instead of starting another. The key is free again as soon as
// its operation has ended, with a value or an error. GUI thread only.
template <typename Key, typename T>
class SingleFlight {
public:
    // start() is called only when no operation for the key is running.
    template <typename Start>
    QCoro::Task<T> run(Key key, Start start, CancellationToken token = {})
    {
        return join(std::move(key), std::move(start)).result(std::move(token));
    }

    // The running operation of the key, started with start() when there is none.
    template <typename Start>
    SharedTask<T> join(Key key, Start start)
    {
        if (const auto running = m_running->find(key); running != m_running->end()) {
            return running->second;
        }
        auto shared = SharedTask<T>::start(forgetWhenDone(m_running, key, start()));
        // An operation that ended without suspending has already been forgotten.
        if (!shared.isFinished()) {
            m_running->emplace(std::move(key), shared);
        }
        return shared;
    }

    bool isRunning(const Key &key) const { return m_running->contains(key); }
    int runningCount() const { return static_cast<int>(m_running->size()); }

private:
    using Running = std::map<Key, SharedTask<T>>;

    static QCoro::Task<T> forgetWhenDone(std::weak_ptr<Running> running, Key key, QCoro::Task<T> task)
    {
        struct Forget {
            std::weak_ptr<Running> running;
            Key key;
            ~Forget()
            {
                if (auto map = running.lock()) {
                    map->erase(key);
                }
            }
        } forget{std::move(running), std::move(key)};
        co_return co_await task;
    }

    std::shared_ptr<Running> m_running = std::make_shared<Running>();
};

} // namespace zelvor::async
