#include "viewmodels/search/MacSearchRowPresentation.h"

namespace MacSearchRowPresentation {

QString title(const MacSearchResult &result)
{
    if (const auto *hit = result.taskHit())
        return hit->task.title;
    return result.projectHit()->name;
}

QString subtitle(const MacSearchResult &result)
{
    if (const auto *hit = result.taskHit())
        return hit->project ? hit->project->name : QString();
    return QStringLiteral("Project");
}

bool isCompletedTask(const MacSearchResult &result)
{
    const auto *hit = result.taskHit();
    return hit && hit->task.isCompleted.value_or(false);
}

QString icon(const MacSearchResult &result)
{
    if (const auto *hit = result.taskHit())
        return hit->project ? hit->project->icon.value_or(QString()) : QString();
    return result.projectHit()->icon.value_or(QString());
}

QString tintToken(const MacSearchResult &result)
{
    if (const auto *hit = result.taskHit())
        return hit->project ? hit->project->color.value_or(QString()) : QString();
    return result.projectHit()->color.value_or(QString());
}

QString fallbackSymbol(const MacSearchResult &result)
{
    return result.taskHit() ? QStringLiteral("circle") : QStringLiteral("folder.fill");
}

} // namespace MacSearchRowPresentation
