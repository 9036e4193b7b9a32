#pragma once

#include "services/domain/ProjectPickerGroup.h"
#include "ui/taskrows/MacQuickAddPeople.h"
#include "viewmodels/quickadd/MacQuickAddSuggestion.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QUuid>

// The people and projects quick add suggests, ready to be matched: each with its suggestion made
// and its search text folded once, when the people or projects on offer change, so that a
// keystroke only compares and copies. Copies share their lists. Never fails.
class MacQuickAddCandidates {
public:
    MacQuickAddCandidates() = default;
    explicit MacQuickAddCandidates(const MacQuickAddPeople &people,
                                   const QList<ProjectPickerGroup> &projectGroups = {});

    // Case folding that does not depend on the locale; what every search text and query goes through.
    static QString folded(const QString &text);

    // People whose display name has a word beginning with `prefix`, team first; `assigned` left out.
    QList<MacQuickAddSuggestion> peopleWithWordStarting(QStringView prefix, const QList<QUuid> &assigned) const;
    // People whose display name holds `part` anywhere (everyone for an empty one), team first;
    // `assigned` left out.
    QList<MacQuickAddSuggestion> peopleContaining(QStringView part, const QList<QUuid> &assigned) const;
    // Projects with a word of their name (of "Personal" for a personal one) beginning with `prefix`,
    // in group order.
    QList<MacQuickAddSuggestion> projectsWithWordStarting(QStringView prefix) const;

private:
    struct Candidate {
        QString searchText; // folded
        MacQuickAddSuggestion suggestion;
    };

    template <class Matches>
    static QList<MacQuickAddSuggestion> matching(const QList<Candidate> &candidates, const QList<QUuid> &assigned,
                                                 Matches matches);

    QList<Candidate> m_people; // team, then external
    QList<Candidate> m_projects;
};
