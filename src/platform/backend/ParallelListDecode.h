#pragma once

#include "platform/backend/ParallelRowDecode.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonValue.h"

#include <QtCore/QList>

#include <iterator>
#include <vector>

namespace zelvor::backend {

// Decodes a JSON list of rows as JsonValue<QList<T>> does, with the same rows and the same error,
// a slice of them on each of several threads at once when the list is large.
template <JsonRow T>
QList<T> decodeJsonListInParallel(const JsonView &value, TimestampFormat format,
                                  QThreadPool *pool = QThreadPool::globalInstance())
{
    const size_t slices = value.isArray() ? rowDecodeSlices(value.size(), pool) : 1;
    if (slices < 2)
        return JsonValue<QList<T>>::decode(value, format);
    std::vector<T> rows;
    try {
        rows = decodeRowsInParallel(
            value, [format](const JsonView &row) { return T::fromJson(row, format); }, slices, pool);
    } catch (const JsonDecodingError &) {
        // A bad list is rare: decoding it again in order gives the error that names the row.
        return JsonValue<QList<T>>::decode(value, format);
    }
    return QList<T>(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

} // namespace zelvor::backend
