#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// A text as search compares it: case-folded and decomposed (NFD), with the places where whole
// characters (grapheme clusters) begin and end, so that a query matches only whole characters:
// "cafe" does not match "Café", whose "e" carries an accent, and "É" matches "é".
class SearchMatchKey {
public:
    SearchMatchKey() = default;
    explicit SearchMatchKey(const QString &text);

    const QString &folded() const { return m_folded; }
    bool isEmpty() const { return m_folded.isEmpty(); }
    // Whether `query`'s key occurs in this key starting and ending on whole characters.
    bool contains(const SearchMatchKey &query) const;

private:
    bool isBoundary(qsizetype position) const;

    QString m_folded;
    // Sorted positions in `m_folded` where a character begins, and its length at the end.
    QList<qsizetype> m_boundaries;
};
