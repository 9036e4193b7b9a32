#include "services/domain/SearchTextFilter.h"

std::optional<SearchTextFilter> SearchTextFilter::forQuery(const QString &query)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (trimmed.contains(u'*'))
        return SearchTextFilter{Kind::imatch, literalExpression(trimmed)};
    return SearchTextFilter{Kind::ilike, likePattern(trimmed)};
}

QString SearchTextFilter::likePattern(const QString &trimmed)
{
    QString escaped = trimmed;
    // The backslash first, so the escapes added for % and _ are not doubled.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

QString SearchTextFilter::literalExpression(const QString &trimmed)
{
    // A backslash before a letter or digit would start a class escape (\d, \w); before anything
    // else it makes the character literal.
    QString expression;
    expression.reserve(trimmed.size() * 2);
    for (const QChar c : trimmed) {
        if (!c.isLetterOrNumber() && !c.isMark())
            expression.append(u'\\');
        expression.append(c);
    }
    return expression;
}
