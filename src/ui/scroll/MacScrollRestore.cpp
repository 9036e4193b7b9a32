/*
 * Polls a MacScrollTarget on a 16 ms timer for at most 40 ticks. The constructor asks the memory
 * for a target, which marks the key as restoring. Each attempt then waits, scrolls to a clamped
 * offset, or gives up. end stops the timer, frees the key in the memory and emits finished.
 */
#include "ui/scroll/MacScrollRestore.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "ui/scroll/MacScrollMemory.h"
#include "ui/scroll/MacScrollTarget.h"

#include <algorithm>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

MacScrollRestore::MacScrollRestore(MacScrollMemory &memory, QString key, std::unique_ptr<MacScrollTarget> target,
                                   QObject *parent)
    : QObject(parent), m_memory(&memory), m_key(std::move(key)), m_target(std::move(target))
{
    m_timer.setInterval(frameMillis);
    connect(&m_timer, &QTimer::timeout, this, &MacScrollRestore::attempt);
    // When there is no target, the timer never starts and the key was never marked, so there is
    // nothing to free.
    const std::optional<double> targetOffset = memory.restoreTarget(m_key);
    if (!targetOffset)
        return;
    m_targetOffset = *targetOffset;
    m_timer.start();
}

MacScrollRestore::~MacScrollRestore()
{
    // A list that goes away mid-restore frees its key for recording.
    if (m_timer.isActive() && m_memory)
        m_memory->endRestore(m_key);
}

void MacScrollRestore::attempt()
{
    // Counting down first makes the 40th attempt the one that leaves 0, the last chance.
    --m_attemptsLeft;
    if (!m_target->isAvailable()) {
        // Gives up only when no list was found by the last attempt; a list found then still gets
        // scrolled.
        if (m_attemptsLeft < 1) {
            qCDebug(AppLog::ui()).noquote()
                << formatLogMessage(u"macOS scroll restore gave up for %{public}s, target %{public}.*fpt",
                                    {m_key, QString::number(m_targetOffset, 'f', 0)});
            end();
        }
        return;
    }
    // The furthest the list can scroll: content 1000 with a viewport of 600 gives 400.
    const double largest = std::max(0.0, m_target->contentHeight() - m_target->viewportHeight());
    // Not tall enough yet: wait for more rows, except on the last attempt.
    if (m_targetOffset > largest + 1 && m_attemptsLeft >= 1)
        return;
    // On the last attempt a target of 500 against a largest of 400 scrolls to 400; the 1-point
    // slack also lets 400.6 through, clamped to 400.
    const double applied = std::min(largest, m_targetOffset);
    m_target->scrollTo(applied);
    // The frame count is 0 when the first attempt succeeds, because m_attemptsLeft is 39 then.
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS scroll restored %{public}s to %{public}.*fpt of %{public}.*fpt, %{public}ld frame(s) in",
        {m_key, QString::number(applied, 'f', 0), QString::number(largest, 'f', 0),
         QString::number(attempts - (m_attemptsLeft + 1))});
    end();
}

void MacScrollRestore::end()
{
    // Stopping the timer first means the destructor no longer sees a running restore and frees the
    // key only once.
    m_timer.stop();
    if (m_memory)
        m_memory->endRestore(m_key);
    emit finished();
}

#include "moc_MacScrollRestore.cpp"
