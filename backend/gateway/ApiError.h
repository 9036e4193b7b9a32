#pragma once

#include <QString>
#include <stdexcept>

// A request the REST layer refuses, in PostgREST's error shape
// ({"code","message","details","hint"}) with its HTTP status.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, QString code, QString message, QString details = {}, QString hint = {})
        : std::runtime_error(message.toStdString()), status(status), code(std::move(code)), message(std::move(message)),
          details(std::move(details)), hint(std::move(hint))
    {
    }

    static ApiError parse(const QString &message, const QString &details = {})
    {
        return ApiError(400, QStringLiteral("PGRST100"), message, details);
    }

    int status;
    QString code;
    QString message;
    QString details;
    QString hint;
};
