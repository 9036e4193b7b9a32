/*
 * Renders one filter condition as the operator-and-value text of the REST query syntax, choosing
 * the list, array, keyword or scalar form by operator. The list, array and quoting rules come from
 * PostgrestSyntax.
 */
#include "platform/backend/FilterCondition.h"

#include "platform/backend/PostgrestSyntax.h"

#include <stdexcept>

namespace zelvor::backend {

QString filterOperatorText(FilterOperator op)
{
    switch (op) {
    case FilterOperator::Eq:
        return QStringLiteral("eq");
    case FilterOperator::Neq:
        return QStringLiteral("neq");
    case FilterOperator::Gt:
        return QStringLiteral("gt");
    case FilterOperator::Gte:
        return QStringLiteral("gte");
    case FilterOperator::Lt:
        return QStringLiteral("lt");
    case FilterOperator::Lte:
        return QStringLiteral("lte");
    case FilterOperator::Like:
        return QStringLiteral("like");
    case FilterOperator::Ilike:
        return QStringLiteral("ilike");
    case FilterOperator::Imatch:
        return QStringLiteral("imatch");
    case FilterOperator::Is:
        return QStringLiteral("is");
    case FilterOperator::In:
        return QStringLiteral("in");
    case FilterOperator::Contains:
        return QStringLiteral("cs");
    case FilterOperator::ContainedBy:
        return QStringLiteral("cd");
    case FilterOperator::Overlaps:
        return QStringLiteral("ov");
    }
    // Reached only for a value outside the enumerators, which gives empty text.
    return {};
}

// Lower-cases the keyword, so "NULL" becomes "null". Anything else throws invalid_argument,
// including the empty text of a condition without values.
static QString isKeyword(const QString &text)
{
    const QString keyword = text.toLower();
    if (keyword == u"null" || keyword == u"true" || keyword == u"false" || keyword == u"unknown")
        return keyword;
    throw std::invalid_argument("the is filter takes null, true, false or unknown");
}

QString FilterCondition::operatorAndValue(bool insideLogicTree) const
{
    QList<QString> texts;
    texts.reserve(values.size());
    for (const auto &value : values)
        texts.append(value.text());

    const QString opText = filterOperatorText(op) + u'.';
    switch (op) {
    case FilterOperator::In:
        return opText + PostgrestSyntax::list(texts);
    // These three share the array form and differ only in their operator text.
    case FilterOperator::Contains:
    case FilterOperator::ContainedBy:
    case FilterOperator::Overlaps:
        return opText + PostgrestSyntax::array(texts);
    case FilterOperator::Is:
        // is takes only the keywords null, true, false and unknown, never quoted.
        return opText + isKeyword(texts.isEmpty() ? QString() : texts.first());
    // Scalar operators use only the first value and ignore the rest, and a condition without
    // values gives "op." followed by empty text. Outside logic trees the scalar is left unquoted.
    default: {
        const QString scalar = texts.isEmpty() ? QString() : texts.first();
        return opText + (insideLogicTree ? PostgrestSyntax::quoteIfNeeded(scalar) : scalar);
    }
    }
}

} // namespace zelvor::backend
