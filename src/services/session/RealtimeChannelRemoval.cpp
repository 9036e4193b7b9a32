/*
 * Leaves a realtime channel as a fire-and-forget task. The coroutine holds the client and the
 * channel through QPointer, so if either is destroyed before it runs, it does nothing.
 */
#include "services/session/RealtimeChannelRemoval.h"

#include "platform/async/RunToEnd.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/RealtimeChannel.h"

#include <QPointer>

namespace {

QCoro::Task<void> removeChannel(QPointer<zelvor::backend::BackendClient> client,
                                QPointer<zelvor::backend::RealtimeChannel> channel)
{
    // Checked before the await, so a destroyed client or channel ends the task quietly.
    if (!client || !channel)
        co_return;
    try {
        co_await client->removeChannel(channel);
    } catch (...) {
        // A channel that cannot be left cleanly is forgotten with the socket anyway.
    }
}

} // namespace

void removeRealtimeChannelInBackground(zelvor::backend::BackendClient &client,
                                       zelvor::backend::RealtimeChannel *channel)
{
    zelvor::async::runInBackground(removeChannel(&client, channel));
}
