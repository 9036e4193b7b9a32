#pragma once

#include "platform/backend/FilterValue.h"

#include <QList>
#include <QString>

namespace zelvor::backend {

enum class FilterOperator { Eq, Neq, Gt, Gte, Lt, Lte, Like, Ilike, Imatch, Is, In, Contains, ContainedBy, Overlaps };

QString filterOperatorText(FilterOperator op);

// One column comparison, as used inside "or" groups and "not" filters. List operators
// (In, Contains, ContainedBy, Overlaps) read `values`; the others read the first value.
struct FilterCondition {
    QString column;
    FilterOperator op = FilterOperator::Eq;
    QList<FilterValue> values;

    FilterCondition(QString column, FilterOperator op, FilterValue value)
        : column(std::move(column)), op(op), values{std::move(value)}
    {
    }
    FilterCondition(QString column, FilterOperator op, QList<FilterValue> values)
        : column(std::move(column)), op(op), values(std::move(values))
    {
    }

    // "op.value" as it follows the column: "eq.5", "in.(a,b)", "cs.{x,y}".
    // Inside logic trees every scalar value is quoted where needed as well.
    QString operatorAndValue(bool insideLogicTree) const;
};

} // namespace zelvor::backend
