#pragma once

#include <QtCore/QString>

#include <optional>

// How a search for a text inside titles or names is sent to the backend. The backend reads "*" in
// a like pattern as "%" and has no escape for it, so a query holding "*" would fill the answer
// with rows that do not contain it: such a query goes as a case-insensitive regular expression
// with every character taken literally. Any other query keeps the like pattern.
struct SearchTextFilter {
    enum class Kind { ilike, imatch };

    Kind kind = Kind::ilike;
    QString pattern;

    // Nothing for a query that is blank once trimmed.
    static std::optional<SearchTextFilter> forQuery(const QString &query);
    // "%text%" with "\", "%" and "_" escaped.
    static QString likePattern(const QString &trimmed);
    // The text with every character that is not a letter, digit or mark escaped, so each stands
    // for itself.
    static QString literalExpression(const QString &trimmed);

    friend bool operator==(const SearchTextFilter &, const SearchTextFilter &) = default;
};
