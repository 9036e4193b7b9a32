#include "viewmodels/projects/ProjectNoteEdit.h"

#include <algorithm>

QList<ProjectNote> ProjectNoteEdit::appliedTo(QList<ProjectNote> notes) const
{
    const auto listed = [this](const ProjectNote &candidate) { return candidate.id == note.id; };
    switch (kind) {
    case Kind::append:
        // An id already listed is an edit the store has already taken; it is not added twice.
        if (std::none_of(notes.cbegin(), notes.cend(), listed))
            notes.append(note);
        break;
    case Kind::replace:
        for (ProjectNote &candidate : notes) {
            if (listed(candidate)) {
                candidate.content = note.content;
                break;
            }
        }
        break;
    case Kind::remove:
        notes.removeIf(listed);
        break;
    }
    return notes;
}
