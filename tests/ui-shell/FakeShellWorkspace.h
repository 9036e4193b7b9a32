/*
 * Stands in for the shell workspace. snapshotForOwner returns the one snapshot the test set,
 * whatever the owner. Refreshes only journal their force flag. resolveNotificationTask counts the
 * call, then suspends until the test emits lookupAnswered, whose argument becomes the result.
 * publish swaps the snapshot and emits revisionChanged, which is how tests push store changes.
 */
#pragma once

#include "platform/foundation/CalendarContext.h"
#include "ui/shell/MacShellWorkspace.h"

#include <QCoro/QCoroSignal>
#include <QtCore/QStringList>

// The workspace as a snapshot the test sets, a fixed moment and calendar, and a notification task
// lookup that waits until the test answers it.
class FakeShellWorkspace final : public MacShellWorkspace {
    Q_OBJECT
public:
    explicit FakeShellWorkspace(CalendarContext calendar) : m_calendar(std::move(calendar)) { }

    TaskStoreSnapshot snapshot;
    std::optional<Profile> profile;
    QStringList journal;
    int lookups = 0;

    TaskStoreSnapshot snapshotForOwner(const QUuid &) const override { return snapshot; }
    QCoro::Task<> refreshWorkspace(QUuid, bool force) override
    {
        journal.append(force ? QStringLiteral("refresh force") : QStringLiteral("refresh"));
        co_return;
    }
    QCoro::Task<MacNotificationTaskResolution> resolveNotificationTask(QUuid, std::optional<QUuid>, QUuid) override
    {
        ++lookups;
        // The coroutine resumes on the next emission only, so an answer emitted before the lookup
        // starts is not seen.
        const MacNotificationTaskResolution answer = co_await qCoro(this, &FakeShellWorkspace::lookupAnswered);
        co_return answer;
    }
    std::optional<Profile> currentUserProfile() const override { return profile; }
    Timestamp now() const override { return m_calendar.now(); }
    const CalendarContext &calendar() const override { return m_calendar; }

    void publish(TaskStoreSnapshot next)
    {
        snapshot = std::move(next);
        emit revisionChanged();
    }

signals:
    void lookupAnswered(MacNotificationTaskResolution answer);

private:
    CalendarContext m_calendar;
};
