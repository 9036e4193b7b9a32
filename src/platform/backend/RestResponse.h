#pragma once

#include "platform/backend/BackendError.h"
#include "platform/backend/ParallelRowDecode.h"
#include "platform/foundation/JsonView.h"

#include <QtCore/QList>

#include <optional>
#include <type_traits>
#include <vector>

namespace zelvor::backend {

// A successful answer of the REST interface: the parsed body (null when the body was empty,
// as with "return=minimal") and the row count of the Content-Range header when one was asked
// for and sent ("*/0" gives 0; "*" or no header gives no count). The body keeps the parsed
// document alive, and rows are decoded straight from it.
struct RestResponse {
    int status = 0;
    JsonView body;
    std::optional<qint64> count;

    // Decodes an array body row by row with the caller's decoder (a callable taking one
    // JSON row and returning the value, throwing on a bad row). Any bad row fails the whole.
    template <class Decode>
    auto rows(Decode &&decode) const -> std::vector<std::decay_t<std::invoke_result_t<Decode &, const JsonView &>>>
    {
        requireArray();
        std::vector<std::decay_t<std::invoke_result_t<Decode &, const JsonView &>>> out;
        out.reserve(body.size());
        for (const JsonView row : body.arrayElements())
            out.push_back(decode(row));
        return out;
    }

    // Decodes an array body as rows() does, its rows cut into `slices` slices that threads of
    // the pool decode at once (the calling thread among them); `decode` is called from those
    // threads at the same time. Fails as rows() would: with the error of the first bad row.
    template <class Decode>
    auto rowsInParallel(const Decode &decode, size_t slices) const
    {
        requireArray();
        return decodeRowsInParallel(body, decode, slices);
    }

    // Decodes an array body into rows of a model type, each read by its `fromJson`.
    template <class Row>
    QList<Row> listOf() const
    {
        requireArray();
        QList<Row> out;
        out.reserve(static_cast<qsizetype>(body.size()));
        for (const JsonView row : body.arrayElements())
            out.push_back(Row::fromJson(row));
        return out;
    }

    // Decodes the one-row answer of a single() request.
    template <class Decode>
    auto row(Decode &&decode) const
    {
        if (!body.isObject())
            throw BackendError(BackendError::Kind::Decoding,
                               QStringLiteral("Expected one row but the answer was %1.").arg(describeBodyType()),
                               status);
        return decode(body);
    }

    // Parses the total of a Content-Range header ("0-9/120", "*/0", "0-9/*").
    static std::optional<qint64> parseContentRangeTotal(const QByteArray &header);

private:
    // Throws a decoding BackendError unless the body is an array.
    void requireArray() const;
    QString describeBodyType() const;
};

} // namespace zelvor::backend
