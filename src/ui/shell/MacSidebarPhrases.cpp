/*
 * Builds the sidebar's English tooltip and accessibility strings from counts and flags. Every
 * count goes through countPhrase, so the singular wording applies only to exactly one; every other
 * value, 0 and negatives included, gets the number before the plural noun. The section and row
 * texts join those phrases with fixed punctuation.
 */
#include "ui/shell/MacSidebarPhrases.h"

namespace MacSidebarPhrases {

namespace {

QString countPhrase(qint64 count, const QString &singular, const QString &plural)
{
    // Example: 1 gives "1 open task", 3 gives "3 open tasks", 0 gives "0 open tasks"; the plural
    // argument carries its own leading space.
    return count == 1 ? singular : QString::number(count) + plural;
}

} // namespace

QString overduePhrase(qint64 count)
{
    return countPhrase(count, QStringLiteral("1 overdue task"), QStringLiteral(" overdue tasks"));
}

QString openPhrase(qint64 count)
{
    return countPhrase(count, QStringLiteral("1 open task"), QStringLiteral(" open tasks"));
}

QString sectionCountsSummary(qint64 overdueCount, qint64 openCount)
{
    return overduePhrase(overdueCount) + QStringLiteral(", ") + openPhrase(openCount);
}

QString sectionHeaderHelp(const QString &label, bool isExternal, qint64 overdueCount, qint64 openCount, bool isExpanded)
{
    QString help = isExternal ? QStringLiteral("External organization. ") : QString();
    help += sectionCountsSummary(overdueCount, openCount);
    // Example: label "Design", external, 2 overdue, 5 open, expanded gives "External organization.
    // 2 overdue tasks, 5 open tasks. Collapse Design."
    help += isExpanded ? QStringLiteral(". Collapse ") : QStringLiteral(". Expand ");
    return help + label + QLatin1Char('.');
}

QString sectionAccessibilityLabel(const QString &label, bool isExternal)
{
    return isExternal ? label + QStringLiteral(", external organization") : label;
}

QString sectionAccessibilityValue(bool isExpanded, qint64 overdueCount, qint64 openCount)
{
    return (isExpanded ? QStringLiteral("Expanded, ") : QStringLiteral("Collapsed, "))
        + sectionCountsSummary(overdueCount, openCount);
}

QString sectionAccessibilityHint(bool isExpanded)
{
    return isExpanded ? QStringLiteral("Collapse section") : QStringLiteral("Expand section");
}

QString rowAccessibilityValue(qint64 activeCount, qint64 overdueCount)
{
    // Counts below one, negatives included, drop the overdue part, unlike sectionCountsSummary,
    // which always shows it.
    if (overdueCount < 1)
        return openPhrase(activeCount);
    return overduePhrase(overdueCount) + QStringLiteral(", ") + openPhrase(activeCount);
}

} // namespace MacSidebarPhrases
