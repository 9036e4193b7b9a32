/*
 * Turns one row-change registration into the entry that the channel's join request lists: the
 * change kind as its wire word, the schema, the table and, only when a condition is set, the
 * filter text.
 */
#include "platform/backend/PostgresChangeFilter.h"

namespace zelvor::backend {

QString PostgresChangeFilter::eventText(PostgresChangeEvent event)
{
    switch (event) {
    case PostgresChangeEvent::All:
        return QStringLiteral("*");
    case PostgresChangeEvent::Insert:
        return QStringLiteral("INSERT");
    case PostgresChangeEvent::Update:
        return QStringLiteral("UPDATE");
    case PostgresChangeEvent::Delete:
        return QStringLiteral("DELETE");
    }
    // Reached only for an enum value outside the listed cases, which then asks for every kind of
    // change.
    return QStringLiteral("*");
}

QString PostgresChangeFilter::filterText() const
{
    // With no condition the text is empty, and toJoinConfig leaves the "filter" key out entirely.
    if (!filter)
        return {};
    // The column and the condition's operator text are joined by a single '='.
    return filter->column + u'=' + filter->operatorAndValue(false);
}

nlohmann::ordered_json PostgresChangeFilter::toJoinConfig() const
{
    // ordered_json keeps the keys in the order written here: event, schema, table, then filter
    // when present.
    nlohmann::ordered_json entry{
        {"event", eventText(event).toStdString()},
        {"schema", schema.toStdString()},
        {"table", table.toStdString()},
    };
    if (filter)
        entry["filter"] = filterText().toStdString();
    return entry;
}

} // namespace zelvor::backend
