/*
 * Builds a table request step by step and turns it into an HTTP request description. Each builder
 * method records one part: the columns, the write action with its body, filters, ordering, paging,
 * counting or the returned form. Each returns the query itself, so calls chain. Nothing is
 * assembled until toRequest derives the method, query string, Prefer and Accept headers and body.
 * execute hands the query to the RestClient that made it, which calls toRequest with its own base
 * URL and sends the result.
 */
#include "platform/backend/TableQuery.h"

#include "platform/backend/PostgrestSyntax.h"
#include "platform/backend/QueryString.h"
#include "platform/backend/RestClient.h"

#include <set>
#include <stdexcept>

namespace zelvor::backend {

namespace {

QString countText(CountMethod method)
{
    // Only called by toRequest when the method is not None; None falls through to an empty string.
    switch (method) {
    case CountMethod::Exact:
        return QStringLiteral("exact");
    case CountMethod::Planned:
        return QStringLiteral("planned");
    case CountMethod::Estimated:
        return QStringLiteral("estimated");
    case CountMethod::None:
        break;
    }
    return {};
}

// Rows of one bulk insert that name different keys need the column list, so that a key
// missing from one row becomes null there instead of failing the request.
std::optional<QString> columnsForMixedRows(const nlohmann::ordered_json &rows)
{
    // A non-array or a single row never needs the list; neither does a batch holding any
    // non-object row, which is left for the server to judge.
    if (!rows.is_array() || rows.size() < 2)
        return std::nullopt;
    // ordered collects the union of keys in first-seen order, seen removes duplicates from it, and
    // first holds the key set of row 0 for comparison.
    std::vector<std::string> ordered;
    std::set<std::string> seen;
    std::set<std::string> first;
    bool mixed = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].is_object())
            return std::nullopt;
        std::set<std::string> keys;
        for (const auto &item : rows[i].items()) {
            keys.insert(item.key());
            if (seen.insert(item.key()).second)
                ordered.push_back(item.key());
        }
        // Key sets are compared as sets, so the same keys in a different order do not count as
        // mixed.
        if (i == 0)
            first = keys;
        else if (keys != first)
            mixed = true;
    }
    if (!mixed)
        return std::nullopt;
    QStringList quoted;
    // Rows [{"a":1,"b":2},{"a":3,"c":4}] give the text "a","b","c" in quotes, each key quoted and
    // all joined by commas.
    for (const auto &key : ordered)
        quoted.append(u'"' + QString::fromStdString(key) + u'"');
    return quoted.join(u',');
}

} // namespace

TableQuery::TableQuery(QString table, RestClient *executor) : m_table(std::move(table)), m_executor(executor)
{
}

TableQuery &TableQuery::select(const QString &columns)
{
    // When the action at the time of the call is not Select, choosing columns also asks for the
    // written rows back. Calling select after insert or update changes the returned form; a later
    // returning() call overrides it.
    m_columns = PostgrestSyntax::compactColumns(columns);
    if (m_action != Action::Select)
        m_returning = Returning::Representation;
    return *this;
}

TableQuery &TableQuery::setWrite(Action action, nlohmann::ordered_json body)
{
    // A later write call replaces the earlier action and body: the last call wins.
    m_action = action;
    m_body = std::move(body);
    return *this;
}

TableQuery &TableQuery::insert(nlohmann::ordered_json rows)
{
    return setWrite(Action::Insert, std::move(rows));
}

TableQuery &TableQuery::upsert(nlohmann::ordered_json rows, const QString &onConflict, bool ignoreDuplicates)
{
    // An empty onConflict leaves the on_conflict parameter out of the request.
    m_onConflict = PostgrestSyntax::compactColumns(onConflict);
    m_ignoreDuplicates = ignoreDuplicates;
    return setWrite(Action::Upsert, std::move(rows));
}

TableQuery &TableQuery::update(nlohmann::ordered_json patch)
{
    return setWrite(Action::Update, std::move(patch));
}

TableQuery &TableQuery::remove()
{
    m_action = Action::Delete;
    // Clearing the body keeps Delete requests free of any Content-Type header or body.
    m_body.reset();
    return *this;
}

TableQuery &TableQuery::returning(Returning mode)
{
    m_returning = mode;
    return *this;
}

TableQuery &TableQuery::count(CountMethod method)
{
    m_count = method;
    return *this;
}

TableQuery &TableQuery::addFilter(const QString &column, const QString &operatorAndValue)
{
    // Filters are kept in call order, and a column may appear more than once, each entry becoming
    // its own query parameter.
    m_filters.append({column, operatorAndValue});
    return *this;
}

TableQuery &TableQuery::filter(const FilterCondition &condition)
{
    // false selects the form used for a top-level parameter; or_ passes true for terms inside its
    // group.
    return addFilter(condition.column, condition.operatorAndValue(false));
}

TableQuery &TableQuery::eq(const QString &column, const FilterValue &value)
{
    return filter({column, FilterOperator::Eq, value});
}

TableQuery &TableQuery::neq(const QString &column, const FilterValue &value)
{
    return filter({column, FilterOperator::Neq, value});
}

TableQuery &TableQuery::gt(const QString &column, const FilterValue &value)
{
    return filter({column, FilterOperator::Gt, value});
}

TableQuery &TableQuery::gte(const QString &column, const FilterValue &value)
{
    return filter({column, FilterOperator::Gte, value});
}

TableQuery &TableQuery::lt(const QString &column, const FilterValue &value)
{
    return filter({column, FilterOperator::Lt, value});
}

TableQuery &TableQuery::lte(const QString &column, const FilterValue &value)
{
    return filter({column, FilterOperator::Lte, value});
}

TableQuery &TableQuery::like(const QString &column, const QString &pattern)
{
    return filter({column, FilterOperator::Like, FilterValue(pattern)});
}

TableQuery &TableQuery::ilike(const QString &column, const QString &pattern)
{
    return filter({column, FilterOperator::Ilike, FilterValue(pattern)});
}

TableQuery &TableQuery::imatch(const QString &column, const QString &pattern)
{
    return filter({column, FilterOperator::Imatch, FilterValue(pattern)});
}

TableQuery &TableQuery::is(const QString &column, const QString &keyword)
{
    return filter({column, FilterOperator::Is, FilterValue(keyword)});
}

TableQuery &TableQuery::in(const QString &column, const QList<FilterValue> &values)
{
    return filter({column, FilterOperator::In, values});
}

TableQuery &TableQuery::contains(const QString &column, const QList<FilterValue> &elements)
{
    return filter({column, FilterOperator::Contains, elements});
}

TableQuery &TableQuery::containedBy(const QString &column, const QList<FilterValue> &elements)
{
    return filter({column, FilterOperator::ContainedBy, elements});
}

TableQuery &TableQuery::overlaps(const QString &column, const QList<FilterValue> &elements)
{
    return filter({column, FilterOperator::Overlaps, elements});
}

TableQuery &TableQuery::containsJson(const QString &column, const nlohmann::ordered_json &value)
{
    // The JSON text follows "cs." verbatim; for example {"a":1} gives cs.{"a":1}. Any
    // percent-encoding is left to the query string.
    return addFilter(column, QStringLiteral("cs.") + QString::fromStdString(value.dump()));
}

TableQuery &TableQuery::containedByJson(const QString &column, const nlohmann::ordered_json &value)
{
    return addFilter(column, QStringLiteral("cd.") + QString::fromStdString(value.dump()));
}

TableQuery &TableQuery::not_(const FilterCondition &condition)
{
    // The negation is a "not." prefix on the condition's operator text, under the same column key.
    return addFilter(condition.column, QStringLiteral("not.") + condition.operatorAndValue(false));
}

TableQuery &TableQuery::or_(const QList<FilterCondition> &conditions)
{
    QStringList terms;
    // Each term is "column.operator", and all terms sit in one parenthesized group under the key
    // "or"; an empty list gives "()".
    for (const auto &condition : conditions)
        terms.append(condition.column + u'.' + condition.operatorAndValue(true));
    return addFilter(QStringLiteral("or"), u'(' + terms.join(u',') + u')');
}

TableQuery &TableQuery::order(const QString &column, SortDirection direction, NullsOrder nulls)
{
    // order("name", Ascending, Last) gives "name.asc.nullslast"; repeated calls are joined with
    // commas in call order, so the first call sorts first.
    m_orderTerms.append(QStringLiteral("%1.%2.%3")
                            .arg(column, direction == SortDirection::Ascending ? u"asc" : u"desc",
                                 nulls == NullsOrder::Last ? u"nullslast" : u"nullsfirst"));
    return *this;
}

TableQuery &TableQuery::limit(qint64 count)
{
    // Zero is allowed and asks for no rows.
    if (count < 0)
        throw std::invalid_argument("limit must not be negative");
    m_limit = count;
    return *this;
}

TableQuery &TableQuery::range(qint64 from, qint64 to)
{
    // Both bounds are inclusive: range(10, 19) gives offset 10 and limit 10, and range(5, 5) gives
    // limit 1.
    if (from < 0 || to < from)
        throw std::invalid_argument("range needs 0 <= from <= to");
    m_offset = from;
    m_limit = to - from + 1;
    return *this;
}

TableQuery &TableQuery::single()
{
    m_single = true;
    return *this;
}

HttpRequestDescription TableQuery::toRequest(const QUrl &restBaseUrl) const
{
    HttpRequestDescription spec;
    QueryString query;
    if (m_columns)
        query.add(QStringLiteral("select"), *m_columns);

    QStringList prefer;
    // The action picks the HTTP method; Insert and Upsert also add their conflict handling and,
    // for batches with mixed keys, the column list.
    switch (m_action) {
    case Action::Select:
        spec.method = "GET";
        break;
    case Action::Insert:
    case Action::Upsert:
        spec.method = "POST";
        if (m_action == Action::Upsert) {
            // Upsert always states how duplicates are resolved: merged unless ignoreDuplicates was
            // asked for.
            prefer.append(m_ignoreDuplicates ? QStringLiteral("resolution=ignore-duplicates")
                                             : QStringLiteral("resolution=merge-duplicates"));
            if (!m_onConflict.isEmpty())
                query.add(QStringLiteral("on_conflict"), m_onConflict);
        }
        // Insert and Upsert always have a body here, because both are set through setWrite.
        if (const auto columns = columnsForMixedRows(*m_body))
            query.add(QStringLiteral("columns"), *columns);
        break;
    case Action::Update:
        spec.method = "PATCH";
        break;
    case Action::Delete:
        spec.method = "DELETE";
        break;
    }

    for (const auto &[column, value] : m_filters)
        query.add(column, value);
    if (!m_orderTerms.isEmpty())
        query.add(QStringLiteral("order"), m_orderTerms.join(u','));
    // offset only appears after range; limit appears after either range or limit.
    if (m_offset)
        query.add(QStringLiteral("offset"), QString::number(*m_offset));
    if (m_limit)
        query.add(QStringLiteral("limit"), QString::number(*m_limit));

    if (m_action != Action::Select) {
        // Writes default to "return=minimal", so their answer body is empty unless select or
        // returning asked for the rows.
        prefer.append(m_returning.value_or(Returning::Minimal) == Returning::Representation
                          ? QStringLiteral("return=representation")
                          : QStringLiteral("return=minimal"));
    }
    if (m_count != CountMethod::None)
        prefer.append(QStringLiteral("count=") + countText(m_count));

    QUrl url = restBaseUrl;
    // The table name is encoded as one segment after the base path, so characters such as "/" or
    // "?" cannot change the address.
    url.setPath(restBaseUrl.path(QUrl::FullyEncoded) + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(m_table)),
                QUrl::StrictMode);
    query.applyTo(url);
    spec.url = url;

    if (!prefer.isEmpty())
        spec.setHeader("Prefer", prefer.join(u',').toUtf8());
    // single() asks for one JSON object instead of an array, which RestResponse::row expects.
    spec.setHeader("Accept", m_single ? "application/vnd.pgrst.object+json" : "application/json");
    // Only Insert, Upsert and Update carry a body; remove clears it, so Delete requests send none.
    if (m_body) {
        spec.setHeader("Content-Type", "application/json");
        spec.body = QByteArray::fromStdString(m_body->dump());
    }
    return spec;
}

QCoro::Task<RestResponse> TableQuery::execute() const
{
    // A query built without a RestClient has nothing to send through and fails at once, with no
    // request made.
    if (!m_executor)
        throw std::logic_error("TableQuery::execute needs a query made by RestClient::from");
    co_return co_await m_executor->execute(*this);
}

} // namespace zelvor::backend
