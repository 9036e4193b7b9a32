/*
 * Compares names through cached collator sort keys. `key` builds a name's key on first use and
 * keeps it. `setLocale` rebuilds the collator and empties the cache only when the locale differs.
 */
#include "viewmodels/checkins/CheckInNameCollation.h"

namespace {

QCollator checkInNameCollator(const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

CheckInNameCollation::CheckInNameCollation(const QLocale &locale)
    : m_locale(locale), m_collator(checkInNameCollator(locale))
{
}

void CheckInNameCollation::setLocale(const QLocale &locale)
{
    if (locale == m_locale)
        return;
    m_locale = locale;
    m_collator = checkInNameCollator(locale);
    // Keys built by the old collator would keep comparing under the old locale's rules.
    m_keys.clear();
}

bool CheckInNameCollation::lessThan(const QString &a, const QString &b)
{
    return key(a).compare(key(b)) < 0;
}

const QCollatorSortKey &CheckInNameCollation::key(const QString &name)
{
    auto found = m_keys.constFind(name);
    if (found == m_keys.constEnd())
        found = m_keys.insert(name, m_collator.sortKey(name));
    return *found;
}
