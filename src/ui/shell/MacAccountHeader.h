#pragma once

#include "models/Profile.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// The sidebar's account header as the view binds it: who is signed in (name, initials,
// organisation, avatar address), the profile link's labels, and which of the Activity and
// notification controls show. GUI thread only.
class MacAccountHeader : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString organization READ organization NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(QString profileAccessibilityLabel READ profileAccessibilityLabel NOTIFY changed)
    Q_PROPERTY(bool showsNotificationsBell READ showsNotificationsBell NOTIFY changed)
    Q_PROPERTY(bool showsActivity READ showsActivity NOTIFY changed)
    Q_PROPERTY(bool isActivityHighlighted READ isActivityHighlighted NOTIFY changed)

public:
    struct State {
        bool isSignedIn = false;
        std::optional<Profile> profile;
        bool showsNotificationsBell = true;
        bool showsActivity = true;
        bool isActivityHighlighted = false;

        friend bool operator==(const State &, const State &) = default;
    };

    using QObject::QObject;

    void setState(State state);

    bool isSignedIn() const { return m_state.isSignedIn; }
    // The display name, or "Signed in" before the profile loads.
    QString name() const;
    // "?" before the profile loads.
    QString initials() const;
    // Empty when there is no organisation line.
    QString organization() const;
    QString avatarUrl() const;
    QString profileAccessibilityLabel() const;
    bool showsNotificationsBell() const { return m_state.showsNotificationsBell; }
    bool showsActivity() const { return m_state.showsActivity; }
    bool isActivityHighlighted() const { return m_state.isActivityHighlighted; }

signals:
    void changed();

private:
    State m_state;
};
