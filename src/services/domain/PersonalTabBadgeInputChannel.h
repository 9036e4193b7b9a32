#pragma once

#include "services/domain/PersonalTabBadgeInputChange.h"

#include <QtCore/QObject>

// The application's channel of badge input changes. It keeps no value: a receiver connected
// to `changed` hears only what is sent after it connected. Senders run on the GUI thread.
class PersonalTabBadgeInputChannel : public QObject {
    Q_OBJECT
public:
    void send(const PersonalTabBadgeInputChange &change) { emit changed(change); }

signals:
    void changed(const PersonalTabBadgeInputChange &change);
};
