#pragma once

#include "models/Profile.h"
#include "ui/quickadd/MacQuickAddRow.h"
#include "viewmodels/quickadd/MacQuickAddSuggestion.h"

#include <optional>

// What one chip of the suggestion list shows for a suggestion: its texts, glyph, badge and
// whether its label may wrap. Projects show their whole name, wrapping over several lines when
// the line is too narrow, since two projects often differ only at the end of a long name; dates,
// people and lanes keep one line and are cut.
struct MacQuickAddSuggestionRow {
    // `projectOrganization`: the organisation a project suggestion belongs to when it is not the
    // viewer's own, shown as its badge and named in its help.
    static MacQuickAddRow of(const MacQuickAddSuggestion &suggestion, bool isHighlighted,
                             const std::optional<QString> &projectOrganization);
    // A person as the pickers and the suggestion list show them, keyed by `key`.
    static MacQuickAddRow person(const Profile &person, const QString &key);
};
