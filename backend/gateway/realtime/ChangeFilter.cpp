/*
 * Parses "column=op.value" filter text and tests a row's JSON against it. parse splits at the
 * first '=' and the first '.' after it, maps the operator name, and keeps either one value or, for
 * in, a parenthesised comma list with surrounding quotes removed. matches reads the column from
 * the record, picks a comparison kind from the column's type name, and asks compare for an
 * ordering. compare returns nullopt when either side cannot be read as that kind, and nullopt
 * never matches.
 */
#include "ChangeFilter.h"

#include "TimestampText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

namespace {

enum class Kind { Number, Boolean, Uuid, Time, Text };

// Any type name not listed here, such as "varchar" or "jsonb", is compared as text.
Kind kindOf(const QString &type)
{
    static const QStringList numbers{"int2", "int4", "int8", "float4", "float8", "numeric", "oid"};
    if (numbers.contains(type))
        return Kind::Number;
    if (type == QLatin1String("bool"))
        return Kind::Boolean;
    if (type == QLatin1String("uuid"))
        return Kind::Uuid;
    if (type == QLatin1String("timestamptz") || type == QLatin1String("timestamp") || type == QLatin1String("date"))
        return Kind::Time;
    return Kind::Text;
}

// Renders a record value as the text a filter value is compared with. A JSON null or undefined
// value gives empty text, although matches filters those out first.
QString textOf(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Whole numbers smaller in magnitude than 2^53 are exact in a double and print as
        // integers, so 42.0 gives "42". Other numbers print with 17 significant digits, so 0.5
        // gives "0.5".
        if (std::floor(d) == d && std::fabs(d) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return {};
}

std::optional<bool> boolOf(const QString &text)
{
    // Case and surrounding spaces are ignored, so " TRUE " reads as true; any spelling not listed
    // gives nullopt.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("1") || t == QLatin1String("yes"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("f") || t == QLatin1String("0") || t == QLatin1String("no"))
        return false;
    return std::nullopt;
}

// -1, 0, 1, or nullopt when the two values cannot be compared as that kind.
template <typename T>
int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::optional<int> compare(const QJsonValue &recordValue, const QString &filterValue, Kind kind)
{
    const QString recordText = textOf(recordValue);
    switch (kind) {
    case Kind::Number: {
        bool okA = true;
        bool okB = false;
        // For example, with an int4 column, a record value "12" and a filter value " 7 " become 12
        // and 7, and the result is 1.
        const double a = recordValue.isDouble() ? recordValue.toDouble() : recordText.toDouble(&okA);
        const double b = filterValue.trimmed().toDouble(&okB);
        // NaN is rejected because order would report it equal to everything, since neither a < b
        // nor b < a holds.
        if (!okA || !okB || std::isnan(a) || std::isnan(b))
            return std::nullopt;
        return order(a, b);
    }
    case Kind::Boolean: {
        const auto a = recordValue.isBool() ? std::optional<bool>(recordValue.toBool()) : boolOf(recordText);
        const auto b = boolOf(filterValue);
        if (!a || !b)
            return std::nullopt;
        return order(*a, *b);
    }
    case Kind::Uuid:
        // UUIDs are compared as lowercased text without checking their format, so "ABC" equals
        // "abc".
        return order(recordText.toLower(), filterValue.trimmed().toLower());
    case Kind::Time: {
        const auto a = TimestampText::toMicros(recordText);
        const auto b = TimestampText::toMicros(filterValue.trimmed());
        if (!a || !b)
            return std::nullopt;
        return order(*a, *b);
    }
    case Kind::Text:
        // Text compares by QString order, and the filter value is not trimmed here, unlike in the
        // other kinds.
        return order(recordText, filterValue);
    }
    return std::nullopt;
}

std::optional<ChangeFilter::Op> opFromText(const QString &text)
{
    // Names must match exactly in lowercase, so "EQ" is an unsupported operator.
    static const QList<QPair<QString, ChangeFilter::Op>> ops{
        {"eq", ChangeFilter::Op::Eq},   {"neq", ChangeFilter::Op::Neq}, {"lt", ChangeFilter::Op::Lt},
        {"lte", ChangeFilter::Op::Lte}, {"gt", ChangeFilter::Op::Gt},   {"gte", ChangeFilter::Op::Gte},
        {"in", ChangeFilter::Op::In}};
    for (const auto &[name, op] : ops) {
        if (name == text)
            return op;
    }
    return std::nullopt;
}

QString unquoted(QString value)
{
    // Trims the value and strips one pair of enclosing double quotes, so ' "x" ' becomes x. The
    // list was already split on commas, so quotes cannot protect a comma.
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

std::optional<ChangeFilter> rejectFilter(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

} // namespace

// For example, "price=lt.9.5" finds '=' at 5 and the first '.' after it at 8, giving column
// "price", operator "lt" and value "9.5". Dots later in the value therefore stay part of it.
std::optional<ChangeFilter> ChangeFilter::parse(const QString &text, QString *error)
{
    const auto eq = text.indexOf(QLatin1Char('='));
    const auto dot = text.indexOf(QLatin1Char('.'), eq + 1);
    // eq is -1 when there is no '=' and 0 when the column is empty; both are rejected, as is a
    // missing '.' after the '='.
    if (eq <= 0 || dot < 0)
        return rejectFilter(error, QStringLiteral("Error parsing `filter` params: expected column=operator.value"));
    const auto op = opFromText(text.mid(eq + 1, dot - eq - 1));
    if (!op)
        return rejectFilter(error, QStringLiteral("Error parsing `filter` params: unsupported operator"));

    ChangeFilter filter;
    filter.m_column = text.left(eq).trimmed();
    filter.m_op = *op;
    const QString rest = text.mid(dot + 1);
    if (filter.m_column.isEmpty())
        return rejectFilter(error, QStringLiteral("Error parsing `filter` params: missing column"));
    if (*op == Op::In) {
        // "status=in.(a,b)" yields the values a and b. An empty "()" yields one empty value,
        // because splitting empty text returns one element.
        if (!rest.startsWith(QLatin1Char('(')) || !rest.endsWith(QLatin1Char(')')))
            return rejectFilter(error, QStringLiteral("Error parsing `filter` params: in needs a list in parentheses"));
        for (const QString &part : rest.mid(1, rest.size() - 2).split(QLatin1Char(',')))
            filter.m_values.append(unquoted(part));
        // The list is built before its size is checked, so a list of 101 values is parsed and then
        // rejected.
        if (filter.m_values.size() > maxInValues)
            return rejectFilter(error, QStringLiteral("Error parsing `filter` params: too many values for in"));
    } else {
        filter.m_values.append(rest);
    }
    return filter;
}

bool ChangeFilter::matches(const QJsonObject &record, const QString &columnType) const
{
    const QJsonValue value = record.value(m_column);
    // An absent or null value fails every operator, neq included.
    if (value.isUndefined() || value.isNull())
        return false;
    const Kind kind = kindOf(columnType);
    if (m_op == Op::In) {
        for (const QString &candidate : m_values) {
            if (compare(value, candidate, kind) == 0)
                return true;
        }
        return false;
    }
    const auto c = compare(value, m_values.value(0), kind);
    // Values that cannot be compared also fail every operator, including neq.
    if (!c)
        return false;
    switch (m_op) {
    case Op::Eq:
        return *c == 0;
    case Op::Neq:
        return *c != 0;
    case Op::Lt:
        return *c < 0;
    case Op::Lte:
        return *c <= 0;
    case Op::Gt:
        return *c > 0;
    case Op::Gte:
        return *c >= 0;
    case Op::In:
        break;
    }
    return false;
}
