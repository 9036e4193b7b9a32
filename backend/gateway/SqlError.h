#pragma once

#include <QString>
#include <stdexcept>

// A failed statement with PostgreSQL's SQLSTATE and texts, so handlers can answer in the
// protocol's own error shape.
class SqlError : public std::runtime_error {
public:
    SqlError(QString sqlState, QString message, QString details = {}, QString hint = {})
        : std::runtime_error(message.toStdString()), sqlState(std::move(sqlState)), message(std::move(message)),
          details(std::move(details)), hint(std::move(hint))
    {
    }

    QString sqlState;
    QString message;
    QString details;
    QString hint;
};
