#pragma once

#include "platform/foundation/JsonView.h"

#include <QString>

namespace zelvor::backend {

// One row change delivered on a realtime channel. An insert carries `record`, an update
// `record` and `oldRecord`, a delete `oldRecord` (often only its primary key). Records are JSON
// objects of column names to values (an empty object when the change has none), views into the
// frame they were read from; the commit time stays in the feed's own text.
struct PostgresChange {
    enum class Type { Insert, Update, Delete };

    Type type = Type::Insert;
    QString schema;
    QString table;
    QString commitTimestamp;
    JsonView record = emptyRecord();
    JsonView oldRecord = emptyRecord();
    // Keeps the records' document alive (the frame they came in), so a change may outlive it.
    JsonView document;

    // Reads the "data" object of a "postgres_changes" message, a value inside `document` (a view
    // that keeps its document alive, as the message's frame). Throws BackendError (Protocol).
    static PostgresChange fromPayloadData(const JsonView &data, const JsonView &document);

    static JsonView emptyRecord();
};

} // namespace zelvor::backend
