#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The row filter of a postgres_changes subscription, "column=op.value" with op one of
// eq, neq, lt, lte, gt, gte, or "column=in.(v1,v2,...)". Values compare by the column's
// database type, as the database would compare them.
class ChangeFilter {
public:
    enum class Op { Eq, Neq, Lt, Lte, Gt, Gte, In };

    // nullopt with *error set when the text is not a filter of that form.
    static std::optional<ChangeFilter> parse(const QString &text, QString *error = nullptr);

    const QString &column() const { return m_column; }
    Op op() const { return m_op; }
    const QStringList &values() const { return m_values; }

    // columnType is the type name from the catalog ("uuid", "int4", "timestamptz", "text"...).
    // A missing or null column never matches, like a comparison with NULL in SQL.
    bool matches(const QJsonObject &record, const QString &columnType) const;

    static constexpr int maxInValues = 100;

private:
    QString m_column;
    Op m_op = Op::Eq;
    QStringList m_values; // one value, or the list of an "in"
};
