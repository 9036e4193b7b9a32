#include "viewmodels/search/MacSearchResult.h"

#include "platform/foundation/UuidText.h"

QString MacSearchResult::id() const
{
    if (const TaskHit *hit = taskHit())
        return QStringLiteral("task-") + UuidText::upper(hit->task.id);
    return QStringLiteral("project-") + UuidText::upper(projectHit()->id);
}
