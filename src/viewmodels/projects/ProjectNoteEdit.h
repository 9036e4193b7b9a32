#pragma once

#include "models/ProjectNote.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

// One change the notes card makes to a project's notes, kept as the change itself rather than as
// the list the card showed, so that it applies to whatever list the earlier queued writes left:
// a note appended, a note's text replaced by id, or a note removed by id. Replacing or removing a
// note that is gone changes nothing.
struct ProjectNoteEdit {
    enum class Kind { append, replace, remove };

    Kind kind = Kind::append;
    ProjectNote note;

    static ProjectNoteEdit appending(ProjectNote note) { return {Kind::append, std::move(note)}; }
    static ProjectNoteEdit replacing(ProjectNote note) { return {Kind::replace, std::move(note)}; }
    static ProjectNoteEdit removing(const QUuid &id) { return {Kind::remove, {id, {}}}; }

    QList<ProjectNote> appliedTo(QList<ProjectNote> notes) const;

    friend bool operator==(const ProjectNoteEdit &, const ProjectNoteEdit &) = default;
};
