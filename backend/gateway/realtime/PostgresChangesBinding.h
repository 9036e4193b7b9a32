#pragma once

#include "ChangeFilter.h"

#include <QJsonObject>
#include <QString>

#include <optional>

struct RealtimeChange;

// One entry of a join's config.postgres_changes: which changes of which table the channel
// wants. The reply echoes the entry with a server id that later change events name.
class PostgresChangesBinding {
public:
    // nullopt with *error set when the entry is malformed (unknown event, missing schema,
    // bad filter). Table names are compared with change rows only, never put into SQL.
    static std::optional<PostgresChangesBinding> fromJoinConfig(const QJsonObject &entry, QString *error = nullptr);

    qint64 id() const { return m_id; }
    const QString &event() const { return m_event; }
    const QString &schema() const { return m_schema; }
    const QString &table() const { return m_table; } // empty or "*": every table of the schema
    const std::optional<ChangeFilter> &filter() const { return m_filter; }

    // The entry as the join reply lists it: the client's own keys with the server id added.
    QJsonObject replyEntry() const;

    // Event, schema and table; the filter needs the column's type and is checked separately.
    bool coversTable(const QString &schema, const QString &table) const;
    bool coversEvent(const QString &eventType) const;

private:
    qint64 m_id = 0;
    QString m_event;
    QString m_schema;
    QString m_table;
    QString m_filterText;
    std::optional<ChangeFilter> m_filter;
    QJsonObject m_entry;
};
