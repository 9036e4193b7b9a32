/*
 * Builds the views' spoken and shown strings by plain concatenation. The heading, title bar and
 * disclosure texts all reuse countPhrase, so count formatting and plurals are decided in one
 * place.
 */
#include "design/DesignLabels.h"

namespace design_labels {

QString countText(qint64 count)
{
    return QString::number(count);
}

QString countPhrase(qint64 count, const QString &singularNoun)
{
    // Only exactly 1 drops the "s": 0 gives "0 tasks" and -1 gives "-1 tasks". The noun is
    // otherwise used exactly as given.
    return countText(count) + u' ' + singularNoun + (count == 1 ? QString() : QStringLiteral("s"));
}

QString taskGroupHeading(const QString &title, qint64 count)
{
    return title + QStringLiteral(", ") + countPhrase(count, QStringLiteral("task"));
}

QString projectSectionHeading(const QString &title, qint64 count, const QString &itemNoun)
{
    return title + QStringLiteral(", ") + countPhrase(count, itemNoun);
}

QString projectIdentity(const QString &projectName)
{
    return QStringLiteral("Project ") + projectName;
}

QString projectPath(const QString &projectName, const std::optional<MacProjectPathParent> &parent)
{
    if (!parent)
        return projectIdentity(projectName);
    // The parent supplies its own descriptive label, which is joined with a comma before "Project
    // <name>".
    return parent->descriptiveLabel() + QStringLiteral(", ") + projectIdentity(projectName);
}

QString projectTitleBarOpen(const QString &projectName, const std::optional<MacProjectPathParent> &parent, qint64 count,
                            const QString &itemNoun)
{
    // With no parent, a count of 3 and the noun "task", this gives "Open Project Apollo, 3 tasks".
    return QStringLiteral("Open ") + projectPath(projectName, parent) + QStringLiteral(", ")
        + countPhrase(count, itemNoun);
}

QString projectTitleBarTooltip(const QString &projectName)
{
    return QStringLiteral("Open ") + projectName;
}

QString disclosureValue(bool isExpanded, qint64 count, const QString &countNoun)
{
    // Example: collapsed with a count of 1 and the noun "tracker" gives "Collapsed, 1 tracker".
    return (isExpanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed")) + QStringLiteral(", ")
        + countPhrase(count, countNoun);
}

QString disclosureHint(bool isExpanded)
{
    return isExpanded ? QStringLiteral("Collapse section") : QStringLiteral("Expand section");
}

QString valueAndHint(const QString &value, const QString &hint)
{
    return value + QStringLiteral(". ") + hint;
}

QString figureName(const QString &value, const QString &caption)
{
    return value + u' ' + caption;
}

QString groupHeadingName(const QString &title, bool isExternal)
{
    return isExternal ? title + QStringLiteral(", external organization") : title;
}

QString newTaskInProjectHelp(const QString &projectName)
{
    return QStringLiteral("New task in ") + projectName;
}

QString destructiveButtonTitle(const QString &title, bool isBusy)
{
    // The busy label ignores the given title and uses a single ellipsis character.
    return isBusy ? QStringLiteral("Working\u2026") : title;
}

} // namespace design_labels
