/*
 * Builds parameterised SQL from a parsed RestQuery and the schema catalog. read, count, insert,
 * update, remove and rpc are the entry points. rowsQuery wraps any row source in a select that
 * returns the rows' JSON array text and a count; selectList and embed recurse over select items
 * into correlated subqueries, conditions collects the filters of one resource path plus exists
 * clauses for inner embeds, and relation resolves embeds through foreign keys. Identifiers go
 * through quoteIdent, filter values and JSON bodies enter through SqlFragment::value, and one
 * alias counter is shared by all calls on a builder.
 */
#include "RestSqlBuilder.h"

#include "ApiError.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

using SelectItem = RestQuery::SelectItem;
using Table = SchemaCatalog::Table;

QString q(const QString &name)
{
    return SchemaCatalog::quoteIdent(name);
}

// Builds the resource-path key used by RestQuery's maps from output names, so an aliased embed is
// addressed by its alias: "owner:users(...)" nested under "items" gets path "items.owner".
QString joinPath(const QString &path, const QString &name)
{
    return path.isEmpty() ? name : path + QLatin1Char('.') + name;
}

// An output name travels as a quoted identifier; keep it to characters that cannot be taken
// for a placeholder by the SQL driver.
QString checkedOutputName(const QString &name)
{
    // 1 to 63 letters, digits, underscores, spaces or hyphens: "total price" passes, while "a:b"
    // or "$1" throws.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_ \\-]{1,63}$"));
    if (!safe.match(name).hasMatch())
        throw ApiError::parse(QStringLiteral("\"failed to parse select parameter\" (bad alias %1)").arg(name));
    return name;
}

// A PostgreSQL array literal of text items; bound as one value and cast to the column's type.
QString arrayLiteral(const QStringList &items)
{
    // Backslashes are escaped before quotes so the quote escapes are not doubled: ["a", "b\"c"]
    // becomes {"a","b\"c"}. Every item is quoted, so commas, braces and the word NULL stay plain
    // text.
    QStringList quoted;
    for (QString item : items) {
        item.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        item.replace(QLatin1Char('"'), QLatin1String("\\\""));
        quoted << QLatin1Char('"') + item + QLatin1Char('"');
    }
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Tables built for procedure results in rpc have no schema; relation refuses embeds from them.
bool isOpen(const Table &table)
{
    return table.schema.isEmpty();
}

// Maps plain comparison operators to SQL. Other operators take separate branches in filter.
const QHash<QString, QString> comparisonOperators = {
    {QStringLiteral("eq"), QStringLiteral("=")},
    {QStringLiteral("neq"), QStringLiteral("<>")},
    {QStringLiteral("gt"), QStringLiteral(">")},
    {QStringLiteral("gte"), QStringLiteral(">=")},
    {QStringLiteral("lt"), QStringLiteral("<")},
    {QStringLiteral("lte"), QStringLiteral("<=")},
    {QStringLiteral("isdistinct"), QStringLiteral("is distinct from")}};

} // namespace

RestSqlBuilder::RestSqlBuilder(const SchemaCatalog &catalog, const RestQuery &query)
    : m_catalog(catalog), m_query(query)
{
}

// Aliases run t0, t1, ... from one counter kept for the builder's lifetime, so nested subqueries
// never share an alias. The root uses the fixed name t_root, which the counter cannot produce.
QString RestSqlBuilder::nextAlias()
{
    return QStringLiteral("t%1").arg(m_aliasCounter++);
}

// Returns a copy of the catalog column, or throws 400 with code 42703 when the table has no such
// column.
SchemaCatalog::Column RestSqlBuilder::column(const Table &table, const QString &name) const
{
    // The rows of a procedure without a table type know their column names but not their types.
    if (const auto *c = table.column(name))
        return *c;
    throw ApiError(400, QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(table.name, name));
}

// The target is looked up by name in the parent's schema. Foreign keys from parent to target give
// a to-one candidate and keys from target to parent a to-many one, and a hint matches a key's name
// or any of its columns. Exactly one candidate must remain: none throws PGRST200, several throw
// PGRST201 with status 300. For example, orders with buyer_id and seller_id both referencing users
// needs "users!buyer_id".
RestSqlBuilder::Relation RestSqlBuilder::relation(const Table &parent, const SelectItem &item) const
{
    const Table *target =
        m_catalog.table(parent.schema.isEmpty() ? QStringLiteral("public") : parent.schema, item.name);
    const auto notFound = [&] {
        return ApiError(400, QStringLiteral("PGRST200"),
                        QStringLiteral("Could not find a relationship between '%1' and '%2' in the schema cache")
                            .arg(parent.name, item.name),
                        QStringLiteral("Searched for a foreign key relationship between '%1' and '%2' in the schema "
                                       "'public', but no matches were found.")
                            .arg(parent.name, item.name));
    };
    if (!target || isOpen(parent))
        throw notFound();
    std::vector<Relation> candidates;
    const auto matchesHint = [&](const SchemaCatalog::ForeignKey *fk) {
        return item.hint.isEmpty() || fk->name == item.hint || fk->columns.contains(item.hint);
    };
    for (const auto *fk : m_catalog.foreignKeys(parent, *target)) {
        if (matchesHint(fk))
            candidates.push_back({target, fk, false});
    }
    for (const auto *fk : m_catalog.foreignKeys(*target, parent)) {
        // A self-reference named by its own column means the row it points at.
        const bool selfByColumn = target == &parent && fk->columns.contains(item.hint);
        if (matchesHint(fk) && !selfByColumn)
            candidates.push_back({target, fk, true});
    }
    if (candidates.empty())
        throw notFound();
    if (candidates.size() > 1)
        throw ApiError(300, QStringLiteral("PGRST201"),
                       QStringLiteral("Could not embed because more than one relationship was found for '%1' and '%2'")
                           .arg(parent.name, item.name),
                       QString(),
                       QStringLiteral("Try changing '%1' to one of the foreign keys, e.g. '%1!%2'")
                           .arg(item.name, candidates.front().key->name));
    return candidates.front();
}

// Key columns are paired with referenced columns by position. For users t_root with orders t0
// through orders.user_id -> users.id, the to-many form is t0."user_id" = t_root."id". Embedding
// users into orders the other way gives the to-one form t0."id" = t_root."user_id". Composite keys
// join their pairs with "and".
SqlFragment RestSqlBuilder::joinCondition(const Relation &rel, const QString &parentAlias,
                                          const QString &childAlias) const
{
    // toMany: child.fk = parent.ref; toOne: child.ref = parent.fk
    QStringList parts;
    for (qsizetype i = 0; i < rel.key->columns.size(); ++i) {
        const QString fkCol = rel.key->columns[i];
        const QString refCol = rel.key->refColumns.value(i);
        if (rel.toMany)
            parts << childAlias + QLatin1Char('.') + q(fkCol) + QLatin1String(" = ") + parentAlias + QLatin1Char('.')
                    + q(refCol);
        else
            parts << childAlias + QLatin1Char('.') + q(refCol) + QLatin1String(" = ") + parentAlias + QLatin1Char('.')
                    + q(fkCol);
    }
    return SqlFragment(parts.join(QLatin1String(" and ")));
}

// Builds one correlated subquery for an embed. The child's alias is taken before recursing into
// its children, so deeper levels get higher numbers. The child's filters, order and paging are
// looked up under childPath.
SqlFragment RestSqlBuilder::embed(const Table &parent, const QString &parentAlias, const SelectItem &item,
                                  const QString &path)
{
    const Relation rel = relation(parent, item);
    const QString alias = nextAlias();
    const QString childPath = joinPath(path, item.outputName());
    SqlFragment inner = SqlFragment(QStringLiteral("select "))
        + selectList(*rel.target, alias, item.children, childPath)
        + SqlFragment(QStringLiteral(" from ") + rel.target->qualified() + QLatin1Char(' ') + alias
                      + QStringLiteral(" where "))
        + joinCondition(rel, parentAlias, alias);
    // Covers the child's own filters and the exists clauses of its inner grandchildren.
    const SqlFragment extra = conditions(*rel.target, alias, item.children, childPath);
    if (!extra.isEmpty())
        inner += SqlFragment(QStringLiteral(" and ")) + extra;
    // To-many embeds aggregate the ordered, paged child rows; coalesce turns "no children", which
    // json_agg reports as null, into an empty array.
    if (rel.toMany) {
        inner += orderBy(*rel.target, alias, childPath) + limitOffset(childPath);
        return SqlFragment(QStringLiteral("coalesce((select json_agg(_e) from (")) + inner
            + SqlFragment(QStringLiteral(") _e), '[]'::json) as ") + q(checkedOutputName(item.outputName())));
    }
    // A to-one embed yields the first matching row as an object, or null when none matches; the
    // child's order and paging are not applied here.
    return SqlFragment(QStringLiteral("(select row_to_json(_e) from (")) + inner
        + SqlFragment(QStringLiteral(" limit 1) _e) as ") + q(checkedOutputName(item.outputName())));
}

// An empty list, from a missing select or empty embed parentheses, selects alias.*. Otherwise
// items are emitted in request order. Columns are checked against the catalog and a cast wraps the
// column, as in (t_root."price")::numeric as "price". The output name is checked even without an
// alias, so a column whose name fails checkedOutputName can only be returned through *.
SqlFragment RestSqlBuilder::selectList(const Table &table, const QString &alias, const std::vector<SelectItem> &items,
                                       const QString &path)
{
    if (items.empty())
        return SqlFragment(alias + QStringLiteral(".*"));
    SqlFragment list;
    for (const auto &item : items) {
        if (!list.isEmpty())
            list += SqlFragment(QStringLiteral(", "));
        switch (item.kind) {
        case SelectItem::Kind::Star:
            list += SqlFragment(alias + QStringLiteral(".*"));
            break;
        case SelectItem::Kind::Column: {
            const auto col = column(table, item.name);
            QString expr = alias + QLatin1Char('.') + q(col.name);
            if (!item.cast.isEmpty())
                expr = QLatin1Char('(') + expr + QStringLiteral(")::") + item.cast;
            list += SqlFragment(expr + QStringLiteral(" as ") + q(checkedOutputName(item.outputName())));
            break;
        }
        case SelectItem::Kind::Embed:
            list += embed(table, alias, item, path);
            break;
        }
    }
    return list;
}

SqlFragment RestSqlBuilder::filter(const Table &table, const QString &alias, const RestQuery::Filter &f)
{
    SqlFragment out;
    if (f.isLogic) {
        // A logic node wraps its children in parentheses joined by "or" or "and"; parseLogic has
        // already ensured there is at least one child.
        const QString glue = f.op == QLatin1String("or") ? QStringLiteral(" or ") : QStringLiteral(" and ");
        out += SqlFragment(QStringLiteral("("));
        for (size_t i = 0; i < f.children.size(); ++i) {
            if (i > 0)
                out += SqlFragment(glue);
            out += filter(table, alias, f.children[i]);
        }
        out += SqlFragment(QStringLiteral(")"));
    } else {
        const auto col = column(table, f.column);
        const QString c = alias + QLatin1Char('.') + q(col.name);
        const QString type = col.type;
        if (comparisonOperators.contains(f.op)) {
            out = SqlFragment(c + QLatin1Char(' ') + comparisonOperators.value(f.op) + QLatin1Char(' '))
                + SqlFragment::value(f.value);
            // A column with an empty type, as on procedure result shapes, is compared as text:
            // t_root."x"::text = value.
            if (type.isEmpty())
                out = SqlFragment(c + QStringLiteral("::text ") + comparisonOperators.value(f.op) + QLatin1Char(' '))
                    + SqlFragment::value(f.value);
        } else if (f.op == QLatin1String("like") || f.op == QLatin1String("ilike")) {
            // The column is cast to text so pattern matching works on any type, and '*' stands for
            // '%': "like.*son" becomes ::text like '%son'.
            QString pattern = f.value;
            pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
            out = SqlFragment(c + QStringLiteral("::text ") + f.op + QLatin1Char(' ')) + SqlFragment::value(pattern);
        } else if (f.op == QLatin1String("match") || f.op == QLatin1String("imatch")) {
            out = SqlFragment(c + QStringLiteral("::text ") + (f.op == QLatin1String("match") ? "~ " : "~* "))
                + SqlFragment::value(f.value);
        } else if (f.op == QLatin1String("is")) {
            // The value is matched case-insensitively against this table, and only the table's
            // fixed keywords are written into the SQL; any other value throws.
            static const QHash<QString, QString> isValues = {{QStringLiteral("null"), QStringLiteral("null")},
                                                             {QStringLiteral("not_null"), QStringLiteral("not null")},
                                                             {QStringLiteral("true"), QStringLiteral("true")},
                                                             {QStringLiteral("false"), QStringLiteral("false")},
                                                             {QStringLiteral("unknown"), QStringLiteral("unknown")}};
            const QString v = isValues.value(f.value.toLower());
            if (v.isEmpty())
                throw ApiError::parse(QStringLiteral("\"failed to parse filter (is.%1)\"").arg(f.value));
            out = SqlFragment(c + QStringLiteral(" is ") + v);
        } else if (f.op == QLatin1String("in")) {
            const QStringList items = RestQuery::parseList(f.value);
            if (col.isArray)
                throw ApiError::parse(
                    QStringLiteral("\"failed to parse filter\" (in on an array column %1)").arg(col.name));
            if (items.isEmpty())
                out = SqlFragment(QStringLiteral("false"));
            else if (type.isEmpty())
                out = SqlFragment(c + QStringLiteral("::text = any(")) + SqlFragment::value(arrayLiteral(items))
                    + SqlFragment(QStringLiteral("::text[])"));
            else
                out = SqlFragment(c + QStringLiteral(" = any(")) + SqlFragment::value(arrayLiteral(items))
                    + SqlFragment(QStringLiteral("::") + type + QStringLiteral("[])"));
        } else { // cs, cd, ov: containment on arrays, jsonb and ranges
            // cs, cd and ov become @>, <@ and &&, with the bound value cast to the column's type.
            // json columns are compared as jsonb, because PostgreSQL's json type has no
            // containment operators. On an array column, ov turns a parenthesized list "(1,2)"
            // into the literal {"1","2"}. Untyped columns throw.
            const QString op = f.op == QLatin1String("cs") ? QStringLiteral("@>")
                : f.op == QLatin1String("cd")              ? QStringLiteral("<@")
                                                           : QStringLiteral("&&");
            QString left = c;
            QString castType = type;
            if (type == QLatin1String("json")) {
                left = c + QStringLiteral("::jsonb");
                castType = QStringLiteral("jsonb");
            }
            if (castType.isEmpty())
                throw ApiError::parse(QStringLiteral("\"failed to parse filter\" (%1 needs a typed column)").arg(f.op));
            QString value = f.value;
            if (op == QLatin1String("&&") && col.isArray && value.startsWith(QLatin1Char('(')))
                value = arrayLiteral(RestQuery::parseList(value));
            out = SqlFragment(left + QLatin1Char(' ') + op + QLatin1Char(' ')) + SqlFragment::value(value)
                + SqlFragment(QStringLiteral("::") + castType);
        }
    }
    // Negation wraps the whole expression, logic nodes included: "not.eq.5" becomes not (c = 5).
    if (f.negated)
        return SqlFragment(QStringLiteral("not (")) + out + SqlFragment(QStringLiteral(")"));
    return out;
}

// The filters stored under path are joined with "and". Each !inner embed among items then adds an
// exists subquery on its join, carrying the child's own conditions recursively, so parent rows
// without a matching child drop out. This takes a fresh alias, separate from the one embed uses
// for the same item.
SqlFragment RestSqlBuilder::conditions(const Table &table, const QString &alias, const std::vector<SelectItem> &items,
                                       const QString &path)
{
    SqlFragment out;
    const auto append = [&out](const SqlFragment &f) {
        if (!out.isEmpty())
            out += SqlFragment(QStringLiteral(" and "));
        out += f;
    };
    // value() gives an empty list when the path has no filters.
    for (const auto &f : m_query.filters.value(path))
        append(filter(table, alias, f));
    // An inner embedding keeps only the parent rows that have a matching (filtered) child.
    for (const auto &item : items) {
        if (item.kind != SelectItem::Kind::Embed || !item.inner)
            continue;
        const Relation rel = relation(table, item);
        const QString childAlias = nextAlias();
        const QString childPath = joinPath(path, item.outputName());
        SqlFragment exists = SqlFragment(QStringLiteral("exists (select 1 from ") + rel.target->qualified()
                                         + QLatin1Char(' ') + childAlias + QStringLiteral(" where "))
            + joinCondition(rel, alias, childAlias);
        const SqlFragment childConditions = conditions(*rel.target, childAlias, item.children, childPath);
        if (!childConditions.isEmpty())
            exists += SqlFragment(QStringLiteral(" and ")) + childConditions;
        append(exists + SqlFragment(QStringLiteral(")")));
    }
    return out;
}

SqlFragment RestSqlBuilder::orderBy(const Table &table, const QString &alias, const QString &path) const
{
    // Returns an empty fragment when the path has no order. Otherwise every term is checked
    // against the catalog and written with an explicit asc or desc. nulls first or last is written
    // only when the request set it, leaving PostgreSQL's default otherwise: "name.desc.nullslast"
    // gives order by t_root."name" desc nulls last.
    const auto terms = m_query.orders.value(path);
    if (terms.empty())
        return {};
    QStringList parts;
    for (const auto &term : terms) {
        const auto col = column(table, term.column);
        QString part = alias + QLatin1Char('.') + q(col.name) + (term.descending ? " desc" : " asc");
        if (term.nullsFirst)
            part += *term.nullsFirst ? QStringLiteral(" nulls first") : QStringLiteral(" nulls last");
        parts << part;
    }
    return SqlFragment(QStringLiteral(" order by ") + parts.join(QStringLiteral(", ")));
}

// The numbers are written straight into the text; parseCount only admits non-negative integers.
// Returns an empty fragment when neither is set.
SqlFragment RestSqlBuilder::limitOffset(const QString &path) const
{
    QString out;
    if (m_query.limits.contains(path))
        out += QStringLiteral(" limit %1").arg(m_query.limits.value(path));
    if (m_query.offsets.contains(path))
        out += QStringLiteral(" offset %1").arg(m_query.offsets.value(path));
    return SqlFragment(out);
}

// source is aliased t_root and the result is always one row: the JSON array text of the selected
// rows and their count. The count is taken after limit and offset, so it is the size of the page.
// When paged is false, as for the rows returned by writes, no filters or paging are applied, but
// the order still is.
SqlFragment RestSqlBuilder::rowsQuery(const Table &table, const SqlFragment &source, bool paged)
{
    SqlFragment inner = SqlFragment(QStringLiteral("select "))
        + selectList(table, QStringLiteral("t_root"), m_query.select, QString()) + SqlFragment(QStringLiteral(" from "))
        + source + SqlFragment(QStringLiteral(" t_root"));
    if (paged) {
        const SqlFragment where = conditions(table, QStringLiteral("t_root"), m_query.select, QString());
        if (!where.isEmpty())
            inner += SqlFragment(QStringLiteral(" where ")) + where;
    }
    inner += orderBy(table, QStringLiteral("t_root"), QString());
    if (paged)
        inner += limitOffset(QString());
    // coalesce is needed because json_agg over no rows gives null; this way an empty result reads
    // as [].
    return SqlFragment(QStringLiteral("select coalesce(json_agg(_r), '[]')::text, count(*) from (")) + inner
        + SqlFragment(QStringLiteral(") _r"));
}

SqlFragment RestSqlBuilder::read(const Table &table)
{
    return rowsQuery(table, SqlFragment(table.qualified()), true);
}

// Uses the same filters and inner-embed exists clauses as read, but without order or paging, so it
// counts every matching row rather than one page.
SqlFragment RestSqlBuilder::count(const Table &table)
{
    SqlFragment sql(QStringLiteral("select count(*) from ") + table.qualified() + QStringLiteral(" t_root"));
    const SqlFragment where = conditions(table, QStringLiteral("t_root"), m_query.select, QString());
    if (!where.isEmpty())
        sql += SqlFragment(QStringLiteral(" where ")) + where;
    return sql;
}

QStringList RestSqlBuilder::writeColumns(const Table &table, const QJsonArray &rows) const
{
    // An explicit columns list wins; otherwise only the keys of the first row are used, so for
    // [{"a":1},{"a":2,"b":3}] only a is written. Each name must exist, or PGRST204 is thrown.
    QStringList names = m_query.columns;
    if (names.isEmpty() && !rows.isEmpty())
        names = rows.first().toObject().keys();
    for (const QString &name : names) {
        if (!table.column(name))
            throw ApiError(
                400, QStringLiteral("PGRST204"),
                QStringLiteral("Could not find the '%1' column of '%2' in the schema cache").arg(name, table.name));
    }
    return names;
}

SqlFragment RestSqlBuilder::insert(const Table &table, const QJsonArray &rows, Upsert upsert, bool representation,
                                   bool missingDefault)
{
    const QStringList names = writeColumns(table, rows);
    QStringList quoted;
    for (const auto &n : names)
        quoted << q(n);
    const QString cols = quoted.join(QStringLiteral(", "));
    // The whole body goes in as one compact JSON value, and the json_populate_* calls convert it
    // to the table's row type, so keys a row lacks read as null.
    const QString payload = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    SqlFragment sql(QStringLiteral("insert into ") + table.qualified() + QStringLiteral(" as t_w (") + cols
                    + QStringLiteral(") select "));
    if (missingDefault) {
        // Per row and column: the value when the row names the column, else the column default
        // (catalog text, never request text).
        for (qsizetype i = 0; i < names.size(); ++i) {
            // writeColumns has already checked every name, so column() finds each one here.
            const QString def = table.column(names[i])->defaultExpression;
            // jsonb_exists tests whether the row's JSON object has the key, so a missing key takes
            // the catalog default, or null when the column has none, while an explicit JSON null
            // stays null.
            sql += SqlFragment(i > 0 ? QStringLiteral(", case when jsonb_exists(_e.value::jsonb, ")
                                     : QStringLiteral("case when jsonb_exists(_e.value::jsonb, "))
                + SqlFragment::value(names[i])
                + SqlFragment(QStringLiteral(") then _p.") + quoted[i] + QStringLiteral(" else ")
                              + (def.isEmpty() ? QStringLiteral("null") : QLatin1Char('(') + def + QLatin1Char(')'))
                              + QStringLiteral(" end"));
        }
        sql += SqlFragment(QStringLiteral(" from json_array_elements(")) + SqlFragment::value(payload)
            + SqlFragment(QStringLiteral("::json) _e, json_populate_record(null::") + table.qualified()
                          + QStringLiteral(", _e.value) _p"));
    } else {
        sql += SqlFragment(cols + QStringLiteral(" from json_populate_recordset(null::") + table.qualified()
                           + QStringLiteral(", "))
            + SqlFragment::value(payload) + SqlFragment(QStringLiteral("::json) _p"));
    }
    if (upsert != Upsert::None) {
        // The conflict target comes from on_conflict or the primary key, each checked against the
        // catalog; an empty target throws. Only written columns outside the target are updated.
        // For example, with primary key id and columns id, name: on conflict ("id") do update set
        // "name" = excluded."name". If every written column is in the target, it falls back to do
        // nothing.
        QStringList target = m_query.onConflict.isEmpty() ? table.primaryKey : m_query.onConflict;
        QStringList quotedTarget;
        for (const auto &t : target)
            quotedTarget << q(column(table, t).name);
        if (quotedTarget.isEmpty())
            throw ApiError(400, QStringLiteral("PGRST100"), QStringLiteral("upsert needs a conflict target"));
        sql += SqlFragment(QStringLiteral(" on conflict (") + quotedTarget.join(QStringLiteral(", "))
                           + QStringLiteral(")"));
        QStringList sets;
        for (const auto &n : names) {
            if (!target.contains(n))
                sets << q(n) + QStringLiteral(" = excluded.") + q(n);
        }
        if (upsert == Upsert::IgnoreDuplicates || sets.isEmpty())
            sql += SqlFragment(QStringLiteral(" do nothing"));
        else
            sql += SqlFragment(QStringLiteral(" do update set ") + sets.join(QStringLiteral(", ")));
    }
    if (!representation)
        return sql;
    // The written rows come back through a CTE and an unpaged rowsQuery, so select and embeds
    // apply to them.
    return SqlFragment(QStringLiteral("with _w as (")) + sql + SqlFragment(QStringLiteral(" returning t_w.*) "))
        + rowsQuery(table, SqlFragment(QStringLiteral("_w")), false);
}

SqlFragment RestSqlBuilder::update(const Table &table, const QJsonObject &patch, bool representation)
{
    // The patch is treated as one row, so its keys are the columns that get set, and each is
    // assigned from the populated record _p.
    const QStringList names = writeColumns(table, QJsonArray{patch});
    QStringList sets;
    for (const auto &n : names)
        sets << q(n) + QStringLiteral(" = _p.") + q(n);
    SqlFragment sql(QStringLiteral("update ") + table.qualified() + QStringLiteral(" as t_root set ")
                    + sets.join(QStringLiteral(", ")) + QStringLiteral(" from json_populate_record(null::")
                    + table.qualified() + QStringLiteral(", "));
    sql += SqlFragment::value(QString::fromUtf8(QJsonDocument(patch).toJson(QJsonDocument::Compact)));
    sql += SqlFragment(QStringLiteral("::json) _p"));
    // Only top-level filters apply; inner embeds add no exists clause here. With no filters there
    // is no where clause and every row is updated.
    const SqlFragment where = conditions(table, QStringLiteral("t_root"), {}, QString());
    if (!where.isEmpty())
        sql += SqlFragment(QStringLiteral(" where ")) + where;
    if (!representation)
        return sql;
    return SqlFragment(QStringLiteral("with _w as (")) + sql + SqlFragment(QStringLiteral(" returning t_root.*) "))
        + rowsQuery(table, SqlFragment(QStringLiteral("_w")), false);
}

SqlFragment RestSqlBuilder::remove(const Table &table, bool representation)
{
    SqlFragment sql(QStringLiteral("delete from ") + table.qualified() + QStringLiteral(" as t_root"));
    // As for update, only top-level filters form the where clause; with none, every row is
    // deleted.
    const SqlFragment where = conditions(table, QStringLiteral("t_root"), {}, QString());
    if (!where.isEmpty())
        sql += SqlFragment(QStringLiteral(" where ")) + where;
    if (!representation)
        return sql;
    return SqlFragment(QStringLiteral("with _w as (")) + sql + SqlFragment(QStringLiteral(" returning t_root.*) "))
        + rowsQuery(table, SqlFragment(QStringLiteral("_w")), false);
}

const SchemaCatalog::Function *
RestSqlBuilder::pickFunction(const std::vector<const SchemaCatalog::Function *> &candidates,
                             const QStringList &argumentNames)
{
    // Returns the first candidate that knows every passed name and gets every argument lacking a
    // default; otherwise nullptr. For f(a, b with default), [a] matches but [a, c] does not. Among
    // several matches, the order of candidates decides.
    for (const auto *fn : candidates) {
        QStringList names;
        bool requiredMissing = false;
        for (const auto &arg : fn->arguments) {
            names << arg.name;
            if (!arg.hasDefault && !argumentNames.contains(arg.name))
                requiredMissing = true;
        }
        bool allKnown = true;
        for (const auto &n : argumentNames)
            allKnown = allKnown && names.contains(n);
        if (allKnown && !requiredMissing)
            return fn;
    }
    return nullptr;
}

SqlFragment RestSqlBuilder::functionSource(const SchemaCatalog::Function &fn, const QJsonObject &arguments) const
{
    // "json_to_record($args) as _a(<declared>), <call>": PostgreSQL converts the JSON values to
    // the argument types, as it does for table rows.
    QStringList passed;
    QStringList declared;
    // Only the passed arguments are named, using =>, so omitted ones take their defaults.
    // Arguments {"x":1} for x int give json_to_record({"x":1}::json) as _a("x" int),
    // public."f"("x" => _a."x").
    for (const auto &arg : fn.arguments) {
        if (!arguments.contains(arg.name))
            continue;
        passed << q(arg.name) + QStringLiteral(" => _a.") + q(arg.name);
        declared << q(arg.name) + QLatin1Char(' ') + arg.type;
    }
    SqlFragment from;
    // Without arguments there is no record to read, and the source is the bare call, public."f"().
    // The trailing ", " above places the call after the record in the same from list.
    if (!declared.isEmpty()) {
        from = SqlFragment(QStringLiteral("json_to_record("))
            + SqlFragment::value(QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)))
            + SqlFragment(QStringLiteral("::json) as _a(") + declared.join(QStringLiteral(", "))
                          + QStringLiteral("), "));
    }
    return from
        + SqlFragment(QStringLiteral("public.") + q(fn.name) + QLatin1Char('(') + passed.join(QStringLiteral(", "))
                      + QLatin1Char(')'));
}

SqlFragment RestSqlBuilder::rpc(const SchemaCatalog::Function &fn, const QJsonObject &arguments)
{
    const SqlFragment source = functionSource(fn, arguments);
    // A void or single-value function gives one row: null or the value as JSON text, with a count
    // of 1. _v(v) names the single result column v.
    if (fn.returnsVoid || (!fn.returnsRows && !fn.returnsSet)) {
        const QString value = fn.returnsVoid ? QStringLiteral("null") : QStringLiteral("to_json(_v.v)");
        return SqlFragment(QStringLiteral("select ") + value + QStringLiteral("::text, 1 from ")) + source
            + SqlFragment(QStringLiteral(" _v(v)"));
    }
    // A set of scalars is paged with the top-level limit and offset; the count is that of the
    // page.
    if (!fn.returnsRows) { // a set of scalars answers a JSON array of them
        SqlFragment inner =
            SqlFragment(QStringLiteral("select _v.v from ")) + source + SqlFragment(QStringLiteral(" _v(v)"));
        inner += limitOffset(QString());
        return SqlFragment(QStringLiteral("select coalesce(json_agg(_s.v), '[]')::text, count(*) from (")) + inner
            + SqlFragment(QStringLiteral(") _s"));
    }
    // A row-returning function is read like a table, with select, filters, order and paging,
    // shaped by the public table named by its return type when there is one.
    const Table *shape = m_catalog.table(QStringLiteral("public"), fn.returnType);
    // Otherwise an untyped shape is built from the result column names. Its empty schema stops
    // embeds from it, and its empty types send filters through text comparison and refuse
    // containment operators.
    Table open{};
    open.name = fn.name;
    for (const QString &name : fn.resultColumns)
        open.columns.push_back(SchemaCatalog::Column{name, QString(), false, QString()});
    return rowsQuery(shape ? *shape : open,
                     SqlFragment(QStringLiteral("(select _f.* from ")) + source + SqlFragment(QStringLiteral(" _f)")),
                     true);
}
