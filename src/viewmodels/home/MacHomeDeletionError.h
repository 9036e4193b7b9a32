#pragma once

#include <QtCore/QString>

#include <stdexcept>

// Why My Home could not delete a personal project; what() is the text the page shows.
class MacHomeDeletionError : public std::runtime_error {
public:
    enum class Kind { notSignedIn, accountChanged, unavailable, deletionInProgress, failed, refreshRequired };

    explicit MacHomeDeletionError(Kind kind);

    Kind kind() const { return m_kind; }
    static QString message(Kind kind);

private:
    Kind m_kind;
};
