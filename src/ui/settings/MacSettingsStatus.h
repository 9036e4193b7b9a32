#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

// The outcome line of a settings action. Every outcome gets a fresh id, so the same sentence
// reported twice is still a new value that the page shows again.
struct MacSettingsStatus {
    QUuid id;
    QString text;
    bool isError = false;

    static MacSettingsStatus make(QString text, bool isError)
    {
        return MacSettingsStatus{QUuid::createUuid(), std::move(text), isError};
    }

    bool operator==(const MacSettingsStatus &) const = default;
};
