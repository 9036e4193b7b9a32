#pragma once

#include "platform/backend/FilterCondition.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <optional>

namespace zelvor::backend {

enum class PostgresChangeEvent { All, Insert, Update, Delete };

// Which row changes a channel asks for: one table of one schema, some or all change kinds,
// optionally only rows whose column matches a value ("user_id=eq.<id>").
struct PostgresChangeFilter {
    PostgresChangeEvent event = PostgresChangeEvent::All;
    QString schema = QStringLiteral("public");
    QString table;
    std::optional<FilterCondition> filter;

    // The entry of the join request's "postgres_changes" list.
    nlohmann::ordered_json toJoinConfig() const;
    QString filterText() const;
    static QString eventText(PostgresChangeEvent event);
};

} // namespace zelvor::backend
