#pragma once

#include <QString>
#include <optional>
#include <stdexcept>
#include <string>

namespace zelvor::backend {

// A failed backend request. what() is the description callers show or search: for errors the
// backend reported itself it always carries the backend's code, so callers can look for codes
// such as "23505" or "PGRST116" in the text.
class BackendError : public std::runtime_error {
public:
    enum class Kind {
        Transport,      // no answer: connection refused, reset, DNS, TLS
        HttpStatus,     // an error status whose body was not the backend's error value
        Api,            // the backend's own error value (code, message, details, hint)
        Decoding,       // a success answer whose body could not be read
        SessionMissing, // the request needs a signed-in session and there is none
        Timeout,        // no answer within the allowed time
        Protocol,       // a realtime peer broke the channel protocol or refused a join
    };

    BackendError(Kind kind, QString message, int httpStatus = 0, QString code = {},
                 std::optional<QString> details = std::nullopt, std::optional<QString> hint = std::nullopt);

    static BackendError sessionMissing();

    Kind kind() const { return m_kind; }
    int httpStatus() const { return m_httpStatus; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const std::optional<QString> &details() const { return m_details; }
    const std::optional<QString> &hint() const { return m_hint; }

    QString description() const { return QString::fromStdString(what()); }

private:
    static std::string describe(Kind kind, const QString &message, int httpStatus, const QString &code,
                                const std::optional<QString> &details, const std::optional<QString> &hint);

    Kind m_kind;
    QString m_message;
    int m_httpStatus;
    QString m_code;
    std::optional<QString> m_details;
    std::optional<QString> m_hint;
};

} // namespace zelvor::backend
