#pragma once

#include "RestQuery.h"
#include "SchemaCatalog.h"
#include "SqlFragment.h"

#include <QJsonArray>
#include <QJsonObject>

// Turns a parsed REST request into one parameterised statement. Every identifier comes from
// the catalog (unknown ones are refused) and every value is a bound parameter.
// Row-returning statements answer two columns: the rows as a JSON array text and their count.
class RestSqlBuilder {
public:
    enum class Upsert { None, MergeDuplicates, IgnoreDuplicates };

    RestSqlBuilder(const SchemaCatalog &catalog, const RestQuery &query);

    SqlFragment read(const SchemaCatalog::Table &table);
    SqlFragment count(const SchemaCatalog::Table &table);
    // representation: answer the written rows (else a plain statement; count from the command).
    // missingDefault: a key a row leaves out takes the column's default instead of null.
    SqlFragment insert(const SchemaCatalog::Table &table, const QJsonArray &rows, Upsert upsert, bool representation,
                       bool missingDefault = false);
    SqlFragment update(const SchemaCatalog::Table &table, const QJsonObject &patch, bool representation);
    SqlFragment remove(const SchemaCatalog::Table &table, bool representation);
    // The function's arguments come as one JSON object, converted by PostgreSQL.
    SqlFragment rpc(const SchemaCatalog::Function &fn, const QJsonObject &arguments);

    static const SchemaCatalog::Function *pickFunction(const std::vector<const SchemaCatalog::Function *> &candidates,
                                                       const QStringList &argumentNames);

private:
    struct Relation {
        const SchemaCatalog::Table *target = nullptr;
        const SchemaCatalog::ForeignKey *key = nullptr;
        bool toMany = false; // the target holds the key that points at the parent
    };

    QString nextAlias();
    SchemaCatalog::Column column(const SchemaCatalog::Table &table, const QString &name) const;
    Relation relation(const SchemaCatalog::Table &parent, const RestQuery::SelectItem &item) const;
    SqlFragment selectList(const SchemaCatalog::Table &table, const QString &alias,
                           const std::vector<RestQuery::SelectItem> &items, const QString &path);
    SqlFragment embed(const SchemaCatalog::Table &parent, const QString &parentAlias, const RestQuery::SelectItem &item,
                      const QString &path);
    SqlFragment joinCondition(const Relation &rel, const QString &parentAlias, const QString &childAlias) const;
    SqlFragment conditions(const SchemaCatalog::Table &table, const QString &alias,
                           const std::vector<RestQuery::SelectItem> &items, const QString &path);
    SqlFragment filter(const SchemaCatalog::Table &table, const QString &alias, const RestQuery::Filter &f);
    SqlFragment orderBy(const SchemaCatalog::Table &table, const QString &alias, const QString &path) const;
    SqlFragment limitOffset(const QString &path) const;
    SqlFragment rowsQuery(const SchemaCatalog::Table &table, const SqlFragment &source, bool paged);
    SqlFragment functionSource(const SchemaCatalog::Function &fn, const QJsonObject &arguments) const;
    QStringList writeColumns(const SchemaCatalog::Table &table, const QJsonArray &rows) const;

    const SchemaCatalog &m_catalog;
    const RestQuery &m_query;
    int m_aliasCounter = 0;
};
