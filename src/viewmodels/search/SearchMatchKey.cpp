#include "viewmodels/search/SearchMatchKey.h"

#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

SearchMatchKey::SearchMatchKey(const QString &text)
    : m_folded(text.normalized(QString::NormalizationForm_D).toCaseFolded())
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_folded);
    m_boundaries.append(0);
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary())
        m_boundaries.append(next);
}

bool SearchMatchKey::isBoundary(qsizetype position) const
{
    return std::binary_search(m_boundaries.cbegin(), m_boundaries.cend(), position);
}

bool SearchMatchKey::contains(const SearchMatchKey &query) const
{
    if (query.m_folded.isEmpty())
        return false;
    const qsizetype length = query.m_folded.size();
    for (qsizetype at = m_folded.indexOf(query.m_folded); at >= 0; at = m_folded.indexOf(query.m_folded, at + 1)) {
        if (isBoundary(at) && isBoundary(at + length))
            return true;
    }
    return false;
}
