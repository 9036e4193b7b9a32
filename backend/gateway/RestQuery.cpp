/*
 * Turns a raw query string into a RestQuery. The string is split on '&', and each key and value is
 * decoded on its own. select, columns and on_conflict are matched against the whole key; any other
 * key is split at its last dot into a resource path and a name that picks a logic tree, an order,
 * a limit, an offset, a GET procedure argument or a plain filter. splitTopLevel and unquote handle
 * the nested, quoted list syntax, recursion is cut off at maxNesting, and malformed input throws
 * ApiError::parse.
 */
#include "RestQuery.h"

#include "ApiError.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

// parseFilter rejects any operator not in this list. parse also uses it to tell a GET procedure
// argument from a filter: a value whose text before its first dot is in this list is read as a
// filter.
const QStringList filterOperators = {
    QStringLiteral("eq"),    QStringLiteral("neq"),    QStringLiteral("gt"),   QStringLiteral("gte"),
    QStringLiteral("lt"),    QStringLiteral("lte"),    QStringLiteral("like"), QStringLiteral("ilike"),
    QStringLiteral("match"), QStringLiteral("imatch"), QStringLiteral("is"),   QStringLiteral("in"),
    QStringLiteral("cs"),    QStringLiteral("cd"),     QStringLiteral("ov"),   QStringLiteral("isdistinct")};

// Splits at sep outside parentheses and double quotes (a backslash escapes inside quotes).
QStringList splitTopLevel(const QString &text, QChar sep)
{
    QStringList parts;
    QString current;
    // depth counts open parentheses and quoted marks text inside double quotes; a separator only
    // splits when depth is 0 and quoted is false.
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            current += c;
            // An escaped character is copied together with its backslash, so the part keeps its
            // escapes for unquote to remove later. For example, a,"b\",c",d splits into a, then
            // "b\",c" with its quotes and backslash, then d.
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                current += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            throw ApiError::parse(QStringLiteral("\"failed to parse\" (unbalanced parentheses)"), text);
        // The quote and parenthesis characters themselves stay in the part; only a top-level
        // separator is dropped.
        if (c == sep && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (quoted || depth != 0)
        throw ApiError::parse(QStringLiteral("\"failed to parse\" (unbalanced quotes or parentheses)"), text);
    // The last part is always appended, so "" yields [""] and "a," yields ["a", ""]; parseSelect
    // rejects such empty items.
    parts << current;
    return parts;
}

QString unquote(const QString &text)
{
    // Only text that both starts and ends with a quote is unwrapped. A backslash is dropped and
    // the next character kept, except a backslash right before the closing quote, which stays: the
    // input "a\" (quotes included) becomes a\.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        QString out;
        for (qsizetype i = 1; i + 1 < text.size(); ++i) {
            if (text[i] == QLatin1Char('\\') && i + 2 < text.size())
                ++i;
            out += text[i];
        }
        return out;
    }
    return text;
}

// toLongLong fails on empty or non-numeric text, and negative numbers are refused, so "limit=-1"
// and "limit=" both throw while "limit=10" gives 10. key is the full decoded key, such as
// items.limit.
qint64 parseCount(const QString &key, const QString &value)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (!ok || n < 0)
        throw ApiError::parse(QStringLiteral("\"failed to parse\" %1 parameter (%2)").arg(key, value));
    return n;
}

// "a.b.order" -> ("a.b", "order"); "order" -> ("", "order").
std::pair<QString, QString> splitPath(const QString &key)
{
    // The last dot is used, so only the final segment becomes the name: "a.b.limit" gives path
    // "a.b".
    const auto dot = key.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {QString(), key};
    return {key.left(dot), key.mid(dot + 1)};
}

// A cast is pasted into SQL, so it must be one plain type name of this list (optionally an
// array of it): the types a select casts a column to for its JSON output.
bool isAllowedCast(const QString &cast)
{
    static const QSet<QString> types = {
        QStringLiteral("text"),      QStringLiteral("varchar"),     QStringLiteral("char"),
        QStringLiteral("int"),       QStringLiteral("int2"),        QStringLiteral("int4"),
        QStringLiteral("int8"),      QStringLiteral("integer"),     QStringLiteral("smallint"),
        QStringLiteral("bigint"),    QStringLiteral("numeric"),     QStringLiteral("decimal"),
        QStringLiteral("real"),      QStringLiteral("float4"),      QStringLiteral("float8"),
        QStringLiteral("boolean"),   QStringLiteral("bool"),        QStringLiteral("uuid"),
        QStringLiteral("date"),      QStringLiteral("time"),        QStringLiteral("timetz"),
        QStringLiteral("timestamp"), QStringLiteral("timestamptz"), QStringLiteral("interval"),
        QStringLiteral("json"),      QStringLiteral("jsonb")};
    // One "[]" suffix is removed: "int[]" is checked as "int" and passes, while "int[][]" is
    // checked as "int[]" and fails.
    const QString base = cast.endsWith(QLatin1String("[]")) ? cast.chopped(2) : cast;
    return types.contains(base);
}

bool isLogicKey(const QString &name)
{
    return name == QLatin1String("or") || name == QLatin1String("and");
}

} // namespace

QString RestQuery::decodeComponent(const QString &encoded)
{
    // '+' becomes a space before percent-decoding, so an encoded plus survives: "a+b%2Bc" decodes
    // to "a b+c".
    QString text = encoded;
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QStringList RestQuery::parseList(const QString &text)
{
    // Outer parentheses are stripped only when both are present, so "(a,b)" and "a,b" give the
    // same items. "()" returns an empty list before any split.
    QString inner = text.trimmed();
    if (inner.startsWith(QLatin1Char('(')) && inner.endsWith(QLatin1Char(')')))
        inner = inner.mid(1, inner.size() - 2);
    QStringList items;
    if (inner.isEmpty())
        return items;
    for (const QString &item : splitTopLevel(inner, QLatin1Char(',')))
        items << unquote(item.trimmed());
    return items;
}

// Parses a comma-separated select list. Each item is "*", a column, or an embed name( ... ) with
// its own list, and each may carry alias:, ::cast and !modifiers. depth grows by one per embed
// level.
std::vector<RestQuery::SelectItem> RestQuery::parseSelect(const QString &text, int depth)
{
    if (depth > maxNesting)
        throw ApiError::parse(QStringLiteral("\"failed to parse select parameter\" (nested too deeply)"));
    std::vector<SelectItem> items;
    for (QString part : splitTopLevel(text, QLatin1Char(','))) {
        part = part.trimmed();
        if (part.isEmpty())
            throw ApiError::parse(QStringLiteral("\"failed to parse select parameter\" (empty item)"), text);
        SelectItem item;
        if (part == QLatin1String("*")) {
            item.kind = SelectItem::Kind::Star;
            items.push_back(item);
            continue;
        }
        QString head = part;
        // The first '(' marks an embed, and the item must end with ')'. Empty parentheses give an
        // embed without children, which the SQL builder renders as all of the child's columns.
        const auto paren = part.indexOf(QLatin1Char('('));
        if (paren >= 0) {
            if (!part.endsWith(QLatin1Char(')')))
                throw ApiError::parse(QStringLiteral("\"failed to parse select parameter\" (%1)").arg(part), text);
            item.kind = SelectItem::Kind::Embed;
            head = part.left(paren).trimmed();
            const QString inner = part.mid(paren + 1, part.size() - paren - 2).trimmed();
            item.children = inner.isEmpty() ? std::vector<SelectItem>{} : parseSelect(inner, depth + 1);
        }
        // alias:name, but not the "::" of a cast
        static const QRegularExpression aliasPattern(QStringLiteral("^([^:]+):(?!:)(.*)$"));
        // The alias is taken from the head, after the embed's parentheses are cut off:
        // "owner:users(id)" gives alias owner and name users. "x:price::text" gives alias x and
        // leaves "price::text" for the cast step.
        const auto aliasMatch = aliasPattern.match(head);
        if (aliasMatch.hasMatch()) {
            item.alias = unquote(aliasMatch.captured(1).trimmed());
            head = aliasMatch.captured(2).trimmed();
        }
        // "total::numeric" yields cast numeric and name total; a cast outside isAllowedCast's list
        // throws.
        const auto castAt = head.indexOf(QLatin1String("::"));
        if (castAt >= 0) {
            item.cast = head.mid(castAt + 2).trimmed();
            head = head.left(castAt);
            if (!isAllowedCast(item.cast))
                throw ApiError::parse(
                    QStringLiteral("\"failed to parse select parameter\" (bad cast %1)").arg(item.cast), text);
        }
        // Modifiers after '!' are read in order: inner sets the flag, left clears it, and anything
        // else becomes the hint, so "users!buyer_id!inner" gives hint buyer_id with inner set. A
        // later hint replaces an earlier one.
        QStringList bangs = head.split(QLatin1Char('!'));
        item.name = unquote(bangs.takeFirst().trimmed());
        for (const QString &bang : bangs) {
            if (bang == QLatin1String("inner"))
                item.inner = true;
            else if (bang == QLatin1String("left"))
                item.inner = false;
            else
                item.hint = bang;
        }
        // Names with "->" or a leading "..." are refused here, as is an empty name.
        if (item.name.isEmpty() || item.name.contains(QLatin1String("->"))
            || item.name.startsWith(QLatin1String("...")))
            throw ApiError::parse(QStringLiteral("\"failed to parse select parameter\" (%1)").arg(part), text);
        // Hints and !inner only mean something on an embed, so "id!inner" on a plain column is
        // refused.
        if (item.kind == SelectItem::Kind::Column && (!item.hint.isEmpty() || item.inner))
            throw ApiError::parse(QStringLiteral("\"failed to parse select parameter\" (%1)").arg(part), text);
        items.push_back(std::move(item));
    }
    return items;
}

// The optional "not." is removed first, then the rest is split at its first dot: "not.eq.5" gives
// negated, op eq, value 5, and "like.a.b" gives op like, value "a.b". A missing dot, or a dot at
// the start, throws.
RestQuery::Filter RestQuery::parseFilter(const QString &column, const QString &opAndValue)
{
    Filter filter;
    filter.column = unquote(column);
    QString rest = opAndValue;
    if (rest.startsWith(QLatin1String("not."))) {
        filter.negated = true;
        rest = rest.mid(4);
    }
    const auto dot = rest.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        throw ApiError::parse(QStringLiteral("\"failed to parse filter (%1)\"").arg(opAndValue));
    filter.op = rest.left(dot);
    filter.value = rest.mid(dot + 1);
    if (!filterOperators.contains(filter.op))
        throw ApiError::parse(QStringLiteral("\"failed to parse filter (%1)\"").arg(opAndValue),
                              QStringLiteral("unknown operator %1").arg(filter.op));
    // in needs a parenthesized list such as "(1,2)"; the SQL builder splits it later with
    // parseList.
    if (filter.op == QLatin1String("in")
        && !(filter.value.startsWith(QLatin1Char('(')) && filter.value.endsWith(QLatin1Char(')'))))
        throw ApiError::parse(QStringLiteral("\"failed to parse filter (%1)\"").arg(opAndValue));
    if (filter.column.isEmpty())
        throw ApiError::parse(QStringLiteral("\"failed to parse filter\" (empty column)"));
    return filter;
}

// Parses "(item,item,...)" for or/and. Each item is either another logic node, written as
// [not.]and(...) or [not.]or(...), or a leaf written as column.op.value. It returns the children;
// the caller records the operator.
std::vector<RestQuery::Filter> RestQuery::parseLogic(const QString &text, int depth)
{
    if (depth > maxNesting)
        throw ApiError::parse(QStringLiteral("\"failed to parse logic tree\" (nested too deeply)"));
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('(')) || !trimmed.endsWith(QLatin1Char(')')))
        throw ApiError::parse(QStringLiteral("\"failed to parse logic tree (%1)\"").arg(text));
    std::vector<Filter> children;
    for (QString item : splitTopLevel(trimmed.mid(1, trimmed.size() - 2), QLatin1Char(','))) {
        item = item.trimmed();
        bool negated = false;
        QString body = item;
        if (body.startsWith(QLatin1String("not."))) {
            negated = true;
            body = body.mid(4);
        }
        const auto paren = body.indexOf(QLatin1Char('('));
        // A logic key is only recognised before a '(' that is not the first character, so a leaf
        // such as "a.in.(1,2)" yields head "a.in." and is not taken as logic.
        const QString head = paren > 0 ? body.left(paren) : QString();
        if (isLogicKey(head)) {
            Filter logic;
            logic.isLogic = true;
            logic.negated = negated;
            logic.op = head;
            logic.children = parseLogic(body.mid(paren), depth + 1);
            children.push_back(std::move(logic));
            continue;
        }
        // A leaf is split at the first dot of the whole item, so negation goes after the column,
        // as in "a.not.eq.1".
        const auto dot = item.indexOf(QLatin1Char('.'));
        if (dot <= 0)
            throw ApiError::parse(QStringLiteral("\"failed to parse logic tree (%1)\"").arg(text));
        Filter leaf = parseFilter(item.left(dot), item.mid(dot + 1));
        // Leaf values inside a logic tree are unquoted, so a."b,c" style values can hold commas;
        // top-level filter values are not unquoted.
        leaf.value = unquote(leaf.value);
        children.push_back(std::move(leaf));
    }
    if (children.empty())
        throw ApiError::parse(QStringLiteral("\"failed to parse logic tree (%1)\"").arg(text));
    return children;
}

// Each term is a column followed by dot-separated modifiers. "name.desc.nullslast,id" gives name
// descending with nulls last, then id with the defaults; a later modifier overrides an earlier
// one, and an unknown modifier throws.
std::vector<RestQuery::OrderTerm> RestQuery::parseOrder(const QString &text)
{
    std::vector<OrderTerm> terms;
    for (const QString &part : splitTopLevel(text, QLatin1Char(','))) {
        QStringList pieces = part.trimmed().split(QLatin1Char('.'));
        OrderTerm term;
        term.column = unquote(pieces.takeFirst());
        for (const QString &piece : pieces) {
            if (piece == QLatin1String("asc"))
                term.descending = false;
            else if (piece == QLatin1String("desc"))
                term.descending = true;
            else if (piece == QLatin1String("nullsfirst"))
                term.nullsFirst = true;
            else if (piece == QLatin1String("nullslast"))
                term.nullsFirst = false;
            else
                throw ApiError::parse(QStringLiteral("\"failed to parse order (%1)\"").arg(text));
        }
        if (term.column.isEmpty())
            throw ApiError::parse(QStringLiteral("\"failed to parse order (%1)\"").arg(text));
        terms.push_back(term);
    }
    return terms;
}

RestQuery RestQuery::parse(const QString &rawQuery, bool rpcGet)
{
    RestQuery query;
    if (rawQuery.isEmpty())
        return query;
    // Keys and values are decoded only after the split on '&' and the first '=', so an encoded '&'
    // or '=' stays inside its value. A pair without '=' gets an empty value.
    for (const QString &pair : rawQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const auto eq = pair.indexOf(QLatin1Char('='));
        const QString key = decodeComponent(eq < 0 ? pair : pair.left(eq));
        const QString value = decodeComponent(eq < 0 ? QString() : pair.mid(eq + 1));
        // NUL is checked after decoding, so an encoded %00 is caught too.
        if (key.contains(QChar(0)) || value.contains(QChar(0)))
            throw ApiError::parse(QStringLiteral("\"failed to parse\" (NUL character)"));
        // select, columns and on_conflict are matched on the whole key. A repeated key replaces
        // the earlier result, as order, limit and offset also do, while filters accumulate.
        if (key == QLatin1String("select")) {
            query.select = parseSelect(value);
            continue;
        }
        if (key == QLatin1String("columns")) {
            query.columns = parseList(value);
            continue;
        }
        if (key == QLatin1String("on_conflict")) {
            query.onConflict = parseList(value);
            continue;
        }
        // apikey is skipped so that it is not read as a filter on a column of that name.
        if (key == QLatin1String("apikey"))
            continue;
        auto [path, name] = splitPath(key);
        bool negatedLogic = false;
        // The "not." prefix of a negated tree arrives as the last path segment. "not.or=(...)"
        // gives path "not", so it becomes negated with path ""; "items.not.and" becomes negated
        // with path "items".
        if (name == QLatin1String("or") || name == QLatin1String("and")) {
            // "not.or" arrives split as path "...not" and name "or"
            if (path == QLatin1String("not") || path.endsWith(QLatin1String(".not"))) {
                negatedLogic = true;
                path = path == QLatin1String("not") ? QString() : path.left(path.size() - 4);
            }
            Filter logic;
            logic.isLogic = true;
            logic.negated = negatedLogic;
            logic.op = name;
            logic.children = parseLogic(value);
            // Several filters under one path are kept in order, and the SQL builder joins them
            // with "and".
            query.filters[path].push_back(std::move(logic));
        } else if (name == QLatin1String("order")) {
            query.orders[path] = parseOrder(value);
        } else if (name == QLatin1String("limit")) {
            query.limits[path] = parseCount(key, value);
        } else if (name == QLatin1String("offset")) {
            query.offsets[path] = parseCount(key, value);
        } else if (rpcGet && path.isEmpty() && !filterOperators.contains(value.section(QLatin1Char('.'), 0, 0))
                   && !value.startsWith(QLatin1String("not."))) {
            query.rpcArguments.insert(key, value);
        } else {
            // The column is the last key segment and the path the rest: "items.price=gt.5" adds a
            // price filter under path "items".
            query.filters[path].push_back(parseFilter(name, value));
        }
    }
    return query;
}
