#pragma once

#include <QtCore/QCollator>
#include <QtCore/QCollatorSortKey>
#include <QtCore/QString>

// The settings pages' name order: the user's locale, letter case ignored.
class MacSettingsNameOrder {
public:
    static const QCollator &collator();
    // True only when `a` sorts strictly before `b`.
    static bool precedes(const QString &a, const QString &b) { return collator().compare(a, b) < 0; }
    // Folded first: the C locale's keys would otherwise tell letter case apart.
    static QCollatorSortKey sortKey(const QString &name) { return collator().sortKey(name.toCaseFolded()); }
};
