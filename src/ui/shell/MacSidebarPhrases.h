#pragma once

#include <QtCore/QString>

// The count phrases of the sidebar's tooltips and accessibility values: "1 open task" for one,
// the number and the plural noun otherwise, 0 included.
namespace MacSidebarPhrases {

QString overduePhrase(qint64 count);
QString openPhrase(qint64 count);

// "<overdue phrase>, <open phrase>", both always present.
QString sectionCountsSummary(qint64 overdueCount, qint64 openCount);
// The section header's tooltip: the external note, the counts, then "Collapse"/"Expand" and the
// label as stored.
QString sectionHeaderHelp(const QString &label, bool isExternal, qint64 overdueCount, qint64 openCount,
                          bool isExpanded);
QString sectionAccessibilityLabel(const QString &label, bool isExternal);
QString sectionAccessibilityValue(bool isExpanded, qint64 overdueCount, qint64 openCount);
QString sectionAccessibilityHint(bool isExpanded);
// A project row: the open phrase alone without overdue tasks, else both.
QString rowAccessibilityValue(qint64 activeCount, qint64 overdueCount);

} // namespace MacSidebarPhrases
