#pragma once

#include <QtCore/QString>

#include <stdexcept>

// A failure of the profile or team administration services whose what() is meant for the user:
// the settings pages show it unchanged, and their own sentence for any other failure.
class MacSettingsError : public std::runtime_error {
public:
    explicit MacSettingsError(const QString &message);

    QString message() const { return QString::fromUtf8(what()); }
};
