/*
 * Builds a sort key for each name with one case-insensitive collator per thread, and uses
 * case-folded text instead in the C locale.
 */
#include "services/domain/NameSortKey.h"

#include <QtCore/QCollator>

namespace {

QCollator &caseInsensitiveCollator()
{
    static thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

NameSortKey::NameSortKey(const QString &name)
{
    QCollator &collator = caseInsensitiveCollator();
    if (collator.locale().language() == QLocale::C)
        m_folded = name.toCaseFolded();
    else
        m_key = collator.sortKey(name);
}

int NameSortKey::compare(const NameSortKey &other) const
{
    // A thread's collator keeps the locale it was built with, so keys made on one thread are all
    // of the same kind.
    if (m_key && other.m_key)
        return m_key->compare(*other.m_key);
    return m_folded.compare(other.m_folded);
}
