/*
 * Turns failed HTTP answers into BackendError values and parses success bodies as JSON, turning
 * parse failures into decoding errors that keep the status. errorFromResponse tries the backend's
 * JSON error shapes first and falls back to an HTTP status error quoting the body. parseJsonBody
 * and parseJsonDocument both treat a blank body as null.
 */
#include "platform/backend/ErrorResponse.h"

#include "platform/foundation/JsonDecodingError.h"

#include <algorithm>

namespace zelvor::backend {

namespace {

// An absent or null field gives nullopt; a non-string value, such as a numeric code 400, comes
// back as its JSON text "400".
std::optional<QString> textField(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// Keeps at most the first 200 bytes, collapses whitespace runs and adds an ellipsis when the body
// was longer.
QString bodySnippet(const QByteArray &body)
{
    constexpr qsizetype limit = 200;
    QString text = QString::fromUtf8(body.left(limit)).simplified();
    if (body.size() > limit)
        text += QStringLiteral("…");
    return text;
}

} // namespace

BackendError errorFromResponse(const HttpResponse &response)
{
    // Parsing without exceptions gives a discarded value for invalid text; that is not an object,
    // so it falls through to the status error.
    nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(response.body.constBegin(), response.body.constEnd(), nullptr,
                                      /*allow_exceptions=*/false);
    if (json.is_object()) {
        // Example: {"error":"invalid_grant","error_description":"Bad"} has no message or msg, so
        // the message is "Bad", and with no error_code or code the code is "invalid_grant".
        const auto message = textField(json, "message")
                                 .value_or(textField(json, "msg")
                                               .value_or(textField(json, "error_description")
                                                             .value_or(textField(json, "error").value_or(QString()))));
        // The auth service sends its symbolic code as "error_code" and the status as "code".
        const auto code = textField(json, "error_code")
                              .value_or(textField(json, "code").value_or(textField(json, "error").value_or(QString())));
        // An object with neither, such as {"id":1}, gets the HTTP status error instead.
        if (!message.isEmpty() || !code.isEmpty()) {
            return BackendError(BackendError::Kind::Api,
                                message.isEmpty() ? QStringLiteral("The backend refused the request.") : message,
                                response.status, code, textField(json, "details"), textField(json, "hint"));
        }
    }
    const QString snippet = bodySnippet(response.body);
    return BackendError(
        BackendError::Kind::HttpStatus,
        snippet.isEmpty() ? QStringLiteral("The backend answered with status %1.").arg(response.status)
                          : QStringLiteral("The backend answered with status %1: %2").arg(response.status).arg(snippet),
        response.status);
}

nlohmann::ordered_json parseJsonBody(const QByteArray &body, int status)
{
    if (body.trimmed().isEmpty())
        return nullptr;
    try {
        return nlohmann::ordered_json::parse(body.constBegin(), body.constEnd());
    } catch (const nlohmann::json::parse_error &error) {
        throw BackendError(
            BackendError::Kind::Decoding,
            QStringLiteral("The backend's answer is not valid JSON: %1").arg(QString::fromUtf8(error.what())), status);
    }
}

JsonView parseJsonDocument(const QByteArray &body, int status)
{
    // Without trimming a copy of what may be megabytes of rows.
    if (std::all_of(body.cbegin(), body.cend(), [](char c) { return QChar::isSpace(uchar(c)); }))
        return {};
    try {
        // A buffer with room after its end is parsed where it lies.
        const auto readableAfter = static_cast<size_t>(body.capacity() - body.size());
        return JsonView::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())), readableAfter);
    } catch (const JsonDecodingError &error) {
        throw BackendError(
            BackendError::Kind::Decoding,
            QStringLiteral("The backend's answer is not valid JSON: %1").arg(QString::fromStdString(error.detail())),
            status);
    }
}

} // namespace zelvor::backend
