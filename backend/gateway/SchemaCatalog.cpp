/*
 * Reads tables, columns, primary keys, foreign keys and functions in one catalog query returning a
 * single JSON text, then parses it into lookups: tables keyed by "schema.name", foreign keys in a
 * flat list, and functions grouped by name as overloads. load replaces all three collections and
 * stamps the load time; reloadIfStale calls load only when nothing is loaded or the last load is
 * at least a second old. Lookups return pointers into these collections, which the clearing in the
 * next load invalidates.
 */
#include "SchemaCatalog.h"

#include "RoleTransaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {

// Tables and foreign keys come only from public and storage, functions only from public. Columns
// follow attnum order, skipping system and dropped ones; key columns keep their position through
// ordinality, so columns[i] pairs with ref_columns[i]. coalesce keeps empty lists as '[]' rather
// than null, and the final text cast makes the whole answer one string value.
const char *catalogSql = R"sql(
select json_build_object(
  'tables', (select coalesce(json_agg(json_build_object(
      'schema', n.nspname, 'name', c.relname,
      'columns', (select coalesce(json_agg(json_build_object('name', a.attname,
                    'type', format_type(a.atttypid, a.atttypmod), 'array', t.typcategory = 'A',
                    'default', pg_get_expr(d.adbin, d.adrelid)) order by a.attnum), '[]')
                  from pg_attribute a join pg_type t on t.oid = a.atttypid
                  left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum
                  where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped),
      'pk', (select coalesce(json_agg(a.attname order by k.ord), '[]')
             from pg_index i, unnest(i.indkey::int2[]) with ordinality k(num, ord)
             join pg_attribute a on a.attnum = k.num
             where i.indrelid = c.oid and i.indisprimary and a.attrelid = c.oid))), '[]')
    from pg_class c join pg_namespace n on n.oid = c.relnamespace
    where n.nspname in ('public', 'storage') and c.relkind in ('r', 'v', 'm', 'p', 'f')),
  'fkeys', (select coalesce(json_agg(json_build_object(
      'name', co.conname, 'schema', n1.nspname, 'table', c1.relname,
      'columns', (select json_agg(a.attname order by k.ord) from unnest(co.conkey) with ordinality k(num, ord)
                  join pg_attribute a on a.attrelid = co.conrelid and a.attnum = k.num),
      'ref_schema', n2.nspname, 'ref_table', c2.relname,
      'ref_columns', (select json_agg(a.attname order by k.ord) from unnest(co.confkey) with ordinality k(num, ord)
                      join pg_attribute a on a.attrelid = co.confrelid and a.attnum = k.num))), '[]')
    from pg_constraint co
    join pg_class c1 on c1.oid = co.conrelid join pg_namespace n1 on n1.oid = c1.relnamespace
    join pg_class c2 on c2.oid = co.confrelid join pg_namespace n2 on n2.oid = c2.relnamespace
    where co.contype = 'f' and n1.nspname in ('public', 'storage')),
  'functions', (select coalesce(json_agg(json_build_object(
      'name', p.proname, 'names', p.proargnames, 'modes', p.proargmodes,
      'types', (select coalesce(json_agg(format_type(u.t, null) order by u.o), '[]')
                from unnest(p.proargtypes::oid[]) with ordinality u(t, o)),
      'ndefaults', p.pronargdefaults, 'retset', p.proretset,
      'rettype', format_type(p.prorettype, null), 'typtype', rt.typtype, 'volatile', p.provolatile)), '[]')
    from pg_proc p join pg_namespace n on n.oid = p.pronamespace join pg_type rt on rt.oid = p.prorettype
    where n.nspname = 'public' and p.prokind = 'f')
)::text
)sql";

// A non-array value, such as a null proargnames, yields an empty list.
QStringList toStringList(const QJsonValue &v)
{
    QStringList out;
    for (const auto &item : v.toArray())
        out << item.toString();
    return out;
}

SchemaCatalog::Function parseFunction(const QJsonObject &f)
{
    SchemaCatalog::Function fn;
    fn.name = f.value("name").toString();
    const QStringList types = toStringList(f.value("types"));
    const QStringList names = toStringList(f.value("names"));
    const QStringList modes = toStringList(f.value("modes"));
    // proargnames covers every argument (OUT ones too); proargtypes only the input ones.
    QStringList inputNames;
    // proargmodes is null when every argument is IN, so a missing mode counts as "i". Modes i, b
    // and v are inputs; o, b and t are result columns. Example: names [a, total], modes [i, o]
    // give inputNames [a] and resultColumns [total].
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString mode = i < modes.size() ? modes[i] : QStringLiteral("i");
        if (mode == QLatin1String("i") || mode == QLatin1String("b") || mode == QLatin1String("v"))
            inputNames << names[i];
        if (mode == QLatin1String("o") || mode == QLatin1String("b") || mode == QLatin1String("t"))
            fn.resultColumns << names[i];
    }
    const int defaults = f.value("ndefaults").toInt();
    for (qsizetype i = 0; i < types.size(); ++i) {
        SchemaCatalog::Argument arg;
        // Without a matching name the argument keeps an empty name.
        arg.name = i < inputNames.size() ? inputNames[i] : QString();
        arg.type = types[i];
        // Defaults belong to the trailing inputs. Example: three types with ndefaults 1 mark only
        // i = 2 (2 >= 3 - 1); ndefaults 0 marks none.
        arg.hasDefault = i >= types.size() - defaults;
        fn.arguments.push_back(arg);
    }
    fn.returnType = f.value("rettype").toString();
    fn.returnsSet = f.value("retset").toBool();
    const QString typtype = f.value("typtype").toString();
    fn.returnsVoid = fn.returnType == QLatin1String("void");
    // A composite return type or plain record means the function yields rows with columns.
    fn.returnsRows = typtype == QLatin1String("c") || fn.returnType == QLatin1String("record");
    // Only provolatile "v" counts as volatile; stable and immutable functions are false here.
    fn.isVolatile = f.value("volatile").toString() == QLatin1String("v");
    return fn;
}

} // namespace

// Linear scan; the first column with that exact name wins, nullptr when none matches.
const SchemaCatalog::Column *SchemaCatalog::Table::column(const QString &name) const
{
    for (const auto &c : columns) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

QString SchemaCatalog::Table::qualified() const
{
    return quoteIdent(schema) + QLatin1Char('.') + quoteIdent(name);
}

// Embedded quotes are doubled before wrapping: a"b becomes "a""b".
QString SchemaCatalog::quoteIdent(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void SchemaCatalog::load(QSqlDatabase db)
{
    // The answer is one row whose only column is the JSON text built above.
    QSqlQuery q = RoleTransaction::run(db, QString::fromLatin1(catalogSql), {});
    q.next();
    const QJsonObject root = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();

    m_tables.clear();
    for (const auto &tv : root.value("tables").toArray()) {
        const QJsonObject t = tv.toObject();
        Table table;
        table.schema = t.value("schema").toString();
        table.name = t.value("name").toString();
        for (const auto &cv : t.value("columns").toArray()) {
            const QJsonObject c = cv.toObject();
            table.columns.push_back({c.value("name").toString(), c.value("type").toString(), c.value("array").toBool(),
                                     c.value("default").toString()});
        }
        table.primaryKey = toStringList(t.value("pk"));
        // The key uses the same "schema.name" form as table(); QHash insert replaces any earlier
        // entry with that key.
        m_tables.insert(table.schema + QLatin1Char('.') + table.name, table);
    }
    m_foreignKeys.clear();
    for (const auto &fv : root.value("fkeys").toArray()) {
        const QJsonObject f = fv.toObject();
        m_foreignKeys.push_back({f.value("name").toString(), f.value("schema").toString(), f.value("table").toString(),
                                 toStringList(f.value("columns")), f.value("ref_schema").toString(),
                                 f.value("ref_table").toString(), toStringList(f.value("ref_columns"))});
    }
    m_functions.clear();
    for (const auto &fv : root.value("functions").toArray()) {
        Function fn = parseFunction(fv.toObject());
        // Overloads sharing a name land in one vector, in the order the query returned them.
        m_functions[fn.name].push_back(std::move(fn));
    }
    m_loaded = true;
    // The load time is what reloadIfStale compares against.
    m_loadedAt = QDateTime::currentDateTimeUtc();
}

bool SchemaCatalog::reloadIfStale(QSqlDatabase db)
{
    // Within 1000 ms of the last load nothing is reread and false is returned; true means the
    // catalog was just reloaded.
    if (m_loaded && m_loadedAt.msecsTo(QDateTime::currentDateTimeUtc()) < 1000)
        return false;
    load(db);
    return true;
}

const SchemaCatalog::Table *SchemaCatalog::table(const QString &schema, const QString &name) const
{
    const auto it = m_tables.constFind(schema + QLatin1Char('.') + name);
    return it == m_tables.cend() ? nullptr : &*it;
}

std::vector<const SchemaCatalog::Function *> SchemaCatalog::functions(const QString &name) const
{
    std::vector<const Function *> out;
    const auto it = m_functions.constFind(name);
    if (it != m_functions.cend()) {
        // Pointers refer into the stored vector, not to copies.
        for (const auto &fn : *it)
            out.push_back(&fn);
    }
    return out;
}

std::vector<const SchemaCatalog::ForeignKey *> SchemaCatalog::foreignKeys(const Table &from, const Table &to) const
{
    std::vector<const ForeignKey *> out;
    for (const auto &fk : m_foreignKeys) {
        // Only keys held by from and referencing to match; the opposite direction needs a second
        // call with the tables swapped.
        if (fk.schema == from.schema && fk.table == from.name && fk.refSchema == to.schema && fk.refTable == to.name)
            out.push_back(&fk);
    }
    return out;
}
