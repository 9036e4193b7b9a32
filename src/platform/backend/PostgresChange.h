#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace zelvor::backend {

// One row change delivered on a realtime channel. An insert carries `record`, an update
// `record` and `oldRecord`, a delete `oldRecord` (often only its primary key). Records are JSON
// objects of column names to values; the commit time stays in the feed's own text.
struct PostgresChange {
    enum class Type { Insert, Update, Delete };

    Type type = Type::Insert;
    QString schema;
    QString table;
    QString commitTimestamp;
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    nlohmann::ordered_json oldRecord = nlohmann::ordered_json::object();

    // Reads the "data" object of a "postgres_changes" message. Throws BackendError (Protocol).
    static PostgresChange fromPayloadData(const nlohmann::ordered_json &data);
};

} // namespace zelvor::backend
