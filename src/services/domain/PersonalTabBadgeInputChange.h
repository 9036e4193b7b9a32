#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QSet>
#include <QtCore/QUuid>

// Something a personal tab's badge counts may have changed: a person's pipeline lane
// (the people whose lane changed) or the calendar.
class PersonalTabBadgeInputChange {
public:
    enum class Kind { pipeline, calendar };

    PersonalTabBadgeInputChange() = default;

    static PersonalTabBadgeInputChange pipeline(QSet<QUuid> userIds)
    {
        PersonalTabBadgeInputChange change;
        change.m_kind = Kind::pipeline;
        change.m_userIds = std::move(userIds);
        return change;
    }
    static PersonalTabBadgeInputChange calendar() { return {}; }

    Kind kind() const { return m_kind; }
    // The people whose pipeline lane changed; empty for a calendar change.
    const QSet<QUuid> &userIds() const { return m_userIds; }

    bool operator==(const PersonalTabBadgeInputChange &) const = default;

private:
    Kind m_kind = Kind::calendar;
    QSet<QUuid> m_userIds;
};

Q_DECLARE_METATYPE(PersonalTabBadgeInputChange)
