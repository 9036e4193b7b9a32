#pragma once

#include "platform/backend/PostgresChange.h"
#include "platform/backend/PostgresChangeFilter.h"

#include <QObject>
#include <optional>

namespace zelvor::backend {

// The stream of one postgres-changes registration on a channel: every matching row change
// arrives as received(), in the order the socket delivered it.
class PostgresChangeSubscription : public QObject {
    Q_OBJECT
public:
    PostgresChangeSubscription(PostgresChangeFilter filter, QObject *parent);

    const PostgresChangeFilter &filter() const { return m_filter; }
    // The id the server gave this registration in its join reply; none before the join.
    std::optional<qint64> serverId() const { return m_serverId; }
    void setServerId(std::optional<qint64> id) { m_serverId = id; }

    // Whether a change without server ids belongs here (schema, table and kind agree).
    bool matches(const PostgresChange &change) const;
    void deliver(const PostgresChange &change) { Q_EMIT received(change); }

Q_SIGNALS:
    void received(const zelvor::backend::PostgresChange &change);

private:
    PostgresChangeFilter m_filter;
    std::optional<qint64> m_serverId;
};

} // namespace zelvor::backend
