#pragma once

#include <QString>

#include <stdexcept>

// A refused web api request: the HTTP status and the text the client may show the user,
// answered as {"error": text}.
class WebApiError : public std::runtime_error {
public:
    WebApiError(int status, QString message)
        : std::runtime_error(message.toStdString()), status(status), message(std::move(message))
    {
    }

    int status;
    QString message;
};
