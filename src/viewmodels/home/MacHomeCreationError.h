#pragma once

#include <QtCore/QString>

#include <stdexcept>

// Why My Home could not prepare the personal bucket or create a personal project; what() is the
// text the page shows.
class MacHomeCreationError : public std::runtime_error {
public:
    enum class Kind { notSignedIn, accountChanged, projectCreationInProgress };

    explicit MacHomeCreationError(Kind kind);

    Kind kind() const { return m_kind; }
    static QString message(Kind kind);

private:
    Kind m_kind;
};
