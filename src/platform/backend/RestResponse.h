#pragma once

#include "platform/backend/BackendError.h"

#include <nlohmann/json.hpp>

#include <QtCore/QList>

#include <optional>
#include <type_traits>
#include <vector>

namespace zelvor::backend {

// A successful answer of the REST interface: the parsed body (null when the body was empty,
// as with "return=minimal") and the row count of the Content-Range header when one was asked
// for and sent ("*/0" gives 0; "*" or no header gives no count).
struct RestResponse {
    int status = 0;
    nlohmann::ordered_json body;
    std::optional<qint64> count;

    // Decodes an array body row by row with the caller's decoder (a callable taking one
    // JSON row and returning the value, throwing on a bad row). Any bad row fails the whole.
    template <class Decode>
    auto rows(Decode &&decode) const
        -> std::vector<std::decay_t<std::invoke_result_t<Decode &, const nlohmann::ordered_json &>>>
    {
        if (!body.is_array())
            throw BackendError(
                BackendError::Kind::Decoding,
                QStringLiteral("Expected an array of rows but the answer was %1.").arg(describeBodyType()), status);
        std::vector<std::decay_t<std::invoke_result_t<Decode &, const nlohmann::ordered_json &>>> out;
        out.reserve(body.size());
        for (const auto &row : body)
            out.push_back(decode(row));
        return out;
    }

    // Decodes an array body into rows of a model type, each read by its `fromJson`.
    template <class Row>
    QList<Row> listOf() const
    {
        const auto decoded = rows([](const nlohmann::ordered_json &row) { return Row::fromJson(row); });
        return QList<Row>(decoded.begin(), decoded.end());
    }

    // Decodes the one-row answer of a single() request.
    template <class Decode>
    auto row(Decode &&decode) const
    {
        if (!body.is_object())
            throw BackendError(BackendError::Kind::Decoding,
                               QStringLiteral("Expected one row but the answer was %1.").arg(describeBodyType()),
                               status);
        return decode(body);
    }

    // Parses the total of a Content-Range header ("0-9/120", "*/0", "0-9/*").
    static std::optional<qint64> parseContentRangeTotal(const QByteArray &header);

private:
    QString describeBodyType() const;
};

} // namespace zelvor::backend
