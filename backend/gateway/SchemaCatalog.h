#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QSqlDatabase;

// What the database holds, read from pg_catalog: every identifier a request names is looked
// up here before it reaches SQL.
class SchemaCatalog {
public:
    struct Column {
        QString name;
        QString type; // format_type() text, e.g. "uuid[]", "timestamp with time zone"
        bool isArray = false;
        QString defaultExpression; // pg_get_expr() of the column default, empty when none
    };
    struct Table {
        QString schema;
        QString name;
        std::vector<Column> columns;
        QStringList primaryKey;
        const Column *column(const QString &name) const;
        QString qualified() const; // quoted "schema"."name"
    };
    struct ForeignKey {
        QString name;
        QString schema, table;
        QStringList columns;
        QString refSchema, refTable;
        QStringList refColumns;
    };
    struct Argument {
        QString name;
        QString type;
        bool hasDefault = false;
    };
    struct Function {
        QString name;
        std::vector<Argument> arguments;
        QString returnType;
        QStringList resultColumns; // OUT and TABLE columns of a function returning record rows
        bool returnsSet = false;
        bool returnsRows = false; // composite, table or record rows
        bool returnsVoid = false;
        bool isVolatile = true;
    };

    // Reads the catalog through db; throws SqlError when the query fails.
    void load(QSqlDatabase db);
    bool isLoaded() const { return m_loaded; }
    // Reloads at most once per second (a schema applied after start shows up on first miss).
    bool reloadIfStale(QSqlDatabase db);

    const Table *table(const QString &schema, const QString &name) const;
    std::vector<const Function *> functions(const QString &name) const;
    // Foreign keys from `from` to `to` (either direction is asked by the caller).
    std::vector<const ForeignKey *> foreignKeys(const Table &from, const Table &to) const;

    static QString quoteIdent(const QString &name);

private:
    bool m_loaded = false;
    QDateTime m_loadedAt;
    QHash<QString, Table> m_tables; // key "schema.name"
    std::vector<ForeignKey> m_foreignKeys;
    QHash<QString, std::vector<Function>> m_functions;
};
