#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What the realtime server needs to know of a table: its columns with their type names
// (as change events list them) and its primary key.
struct TableInfo {
    struct Column {
        QString name;
        QString type; // the catalog's type name: "uuid", "text", "int4", "timestamptz", "_uuid"...
    };

    QString schema;
    QString name;
    QList<Column> columns;
    QStringList primaryKey;

    bool hasColumn(const QString &column) const
    {
        for (const auto &c : columns) {
            if (c.name == column)
                return true;
        }
        return false;
    }

    QString columnType(const QString &column) const
    {
        for (const auto &c : columns) {
            if (c.name == column)
                return c.type;
        }
        return {};
    }

    // Every change event lists the columns; the catalog builds the list once per table.
    QJsonArray columnsCache;

    QJsonArray columnsJson() const
    {
        if (!columnsCache.isEmpty())
            return columnsCache;
        QJsonArray out;
        for (const auto &c : columns)
            out.append(QJsonObject{{"name", c.name}, {"type", c.type}});
        return out;
    }

    // The primary-key columns of a row; deletes carry only these.
    QJsonObject keyOf(const QJsonObject &row) const
    {
        QJsonObject key;
        for (const auto &column : primaryKey)
            key.insert(column, row.value(column));
        return key;
    }
};
