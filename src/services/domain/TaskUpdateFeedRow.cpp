/*
 * Gives each feed row an id and a sort time from whichever payload it holds.
 */
#include "services/domain/TaskUpdateFeedRow.h"

#include "platform/foundation/UuidText.h"

QString TaskUpdateFeedRow::id() const
{
    // The prefix keeps a sentence's id distinct from a status update that has the same UUID.
    if (const System *row = systemRow())
        return QStringLiteral("sys-") + UuidText::upper(row->id);
    return UuidText::upper(statusUpdate()->id);
}

Timestamp TaskUpdateFeedRow::sortDate() const
{
    if (const System *row = systemRow())
        return row->createdAt;
    // 0001-01-01 00:00:00 UTC, earlier than any real date.
    static constexpr Timestamp distantPast = Timestamp::fromSeconds(-62135596800);
    return statusUpdate()->createdAt.value_or(distantPast);
}
