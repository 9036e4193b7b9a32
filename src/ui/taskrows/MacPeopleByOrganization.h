#pragma once

#include "ui/taskrows/MacQuickAddPeople.h"

#include <optional>

// Splits people into the chosen organisation's (`team`) and everybody else's, each sorted stably
// by display name (localised, case aside). The chosen organisation is `second` when both names
// are non-empty and differ, else `first`; an absent name counts as the empty one, so without a
// viewer organisation only people without one are team. Names compare exactly.
MacQuickAddPeople splitPeopleByOrganization(QList<Profile> people, const std::optional<QString> &first,
                                            const std::optional<QString> &second);
