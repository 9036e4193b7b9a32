#pragma once

#include "platform/backend/FilterCondition.h"
#include "platform/backend/HttpRequestDescription.h"
#include "platform/backend/RestResponse.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace zelvor::backend {

class RestClient;

enum class CountMethod { None, Exact, Planned, Estimated };
enum class Returning { Minimal, Representation };
enum class SortDirection { Ascending, Descending };
enum class NullsOrder { Last, First };

// A request on one table of the REST interface, built by chaining:
//   client.rest().from("tasks").select("*").eq("project_id", id).order("position").execute()
// Every value becomes an encoded query parameter or part of the JSON body; nothing the caller
// passes is spliced into the query text unencoded.
class TableQuery {
public:
    enum class Action { Select, Insert, Upsert, Update, Delete };

    explicit TableQuery(QString table, RestClient *executor = nullptr);

    // Reads: the columns to return. After a write: return the written rows with these columns.
    TableQuery &select(const QString &columns = QStringLiteral("*"));
    TableQuery &insert(nlohmann::ordered_json rows);
    TableQuery &upsert(nlohmann::ordered_json rows, const QString &onConflict = {}, bool ignoreDuplicates = false);
    TableQuery &update(nlohmann::ordered_json patch);
    TableQuery &remove();

    TableQuery &returning(Returning mode);
    TableQuery &count(CountMethod method);

    TableQuery &eq(const QString &column, const FilterValue &value);
    TableQuery &neq(const QString &column, const FilterValue &value);
    TableQuery &gt(const QString &column, const FilterValue &value);
    TableQuery &gte(const QString &column, const FilterValue &value);
    TableQuery &lt(const QString &column, const FilterValue &value);
    TableQuery &lte(const QString &column, const FilterValue &value);
    TableQuery &like(const QString &column, const QString &pattern);
    TableQuery &ilike(const QString &column, const QString &pattern);
    // A case-insensitive POSIX regular expression the column's text must contain a match of.
    TableQuery &imatch(const QString &column, const QString &pattern);
    // null, true, false or unknown
    TableQuery &is(const QString &column, const QString &keyword);
    TableQuery &in(const QString &column, const QList<FilterValue> &values);
    // Array columns: contains, is contained by, overlaps the given elements.
    TableQuery &contains(const QString &column, const QList<FilterValue> &elements);
    TableQuery &containedBy(const QString &column, const QList<FilterValue> &elements);
    TableQuery &overlaps(const QString &column, const QList<FilterValue> &elements);
    // jsonb columns: contains / is contained by the given JSON value.
    TableQuery &containsJson(const QString &column, const nlohmann::ordered_json &value);
    TableQuery &containedByJson(const QString &column, const nlohmann::ordered_json &value);
    TableQuery &filter(const FilterCondition &condition);
    TableQuery &not_(const FilterCondition &condition);
    TableQuery &or_(const QList<FilterCondition> &conditions);

    TableQuery &order(const QString &column, SortDirection direction = SortDirection::Ascending,
                      NullsOrder nulls = NullsOrder::Last);
    TableQuery &limit(qint64 count);
    // Rows from..to, both inclusive, counted from 0.
    TableQuery &range(qint64 from, qint64 to);
    // Exactly one row must match; it comes back as a JSON object instead of an array.
    TableQuery &single();

    Action action() const { return m_action; }
    bool isSingle() const { return m_single; }

    HttpRequestDescription toRequest(const QUrl &restBaseUrl) const;
    QCoro::Task<RestResponse> execute() const;

private:
    TableQuery &addFilter(const QString &column, const QString &operatorAndValue);
    TableQuery &setWrite(Action action, nlohmann::ordered_json body);

    QString m_table;
    RestClient *m_executor;
    Action m_action = Action::Select;
    std::optional<QString> m_columns;
    std::optional<nlohmann::ordered_json> m_body;
    QString m_onConflict;
    bool m_ignoreDuplicates = false;
    std::optional<Returning> m_returning;
    CountMethod m_count = CountMethod::None;
    QList<QPair<QString, QString>> m_filters;
    QStringList m_orderTerms;
    std::optional<qint64> m_limit;
    std::optional<qint64> m_offset;
    bool m_single = false;
};

} // namespace zelvor::backend
