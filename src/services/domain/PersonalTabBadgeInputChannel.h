#pragma once

#include "services/domain/PersonalTabBadgeInputChange.h"

#include <QtCore/QObject>

// The one process-wide channel of badge input changes. It keeps no value: a receiver connected
// to `changed` hears only what is sent after it connected. Senders run on the GUI thread.
class PersonalTabBadgeInputChannel : public QObject {
    Q_OBJECT
public:
    static PersonalTabBadgeInputChannel &shared();

    void send(const PersonalTabBadgeInputChange &change) { emit changed(change); }

signals:
    void changed(const PersonalTabBadgeInputChange &change);

private:
    PersonalTabBadgeInputChannel() = default;
};

// The process's one channel of badge input changes.
inline PersonalTabBadgeInputChannel &personalTabBadgeInputChanges()
{
    return PersonalTabBadgeInputChannel::shared();
}
