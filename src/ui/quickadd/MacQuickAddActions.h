#pragma once

#include "models/Profile.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "ui/quickadd/MacQuickAddCandidates.h"
#include "viewmodels/quickadd/MacQuickAddSuggestion.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// What the suggestion engine knows of the draft for one plain word: the lanes it may go to, its
// people, due date and project, and the projects and people on offer. Built afresh for each call
// over candidates kept between calls; the engine holds nothing and never fails.
struct MacQuickAddActions {
    QList<Profile> laneCandidates;
    QList<QUuid> assigneeIds;
    QList<QUuid> placedUserIds;
    QUuid viewerId;
    std::optional<Timestamp> dueDate;
    std::optional<QUuid> selectedProjectId;
    MacQuickAddCandidates candidates;

    // Shortcuts, then projects, then people (team, then external), then lanes; every match, in
    // the order found. Nothing for a word shorter than two characters.
    QList<MacQuickAddSuggestion> suggestions(const QString &token) const;

    bool offersShortcut(MacQuickAddShortcut shortcut) const;
    // `token` lower-cased already.
    QList<MacQuickAddSuggestion> projectSuggestions(const QString &token) const;
    QList<MacQuickAddSuggestion> pipelineSuggestions(const QString &token) const;
    std::optional<MacQuickAddSuggestion> pipelineSuggestion(const QUuid &userId, const QSet<QUuid> &placed) const;
};

// People whose display name has a word beginning with the word (two characters at least), team
// first; assignees are left out.
QList<MacQuickAddSuggestion> peopleSuggestions(const QString &token, const QList<QUuid> &assigneeIds,
                                               const MacQuickAddCandidates &candidates);
// People whose display name holds the query anywhere (everyone for an empty one), team first;
// assignees are left out.
QList<MacQuickAddSuggestion> mentionSuggestions(const QString &query, const QList<QUuid> &assigneeIds,
                                                const MacQuickAddCandidates &candidates);

// The Monday after the date: the next day on a Sunday, a week later on a Monday.
Timestamp nextMonday(Timestamp date, const CalendarContext &calendar);
