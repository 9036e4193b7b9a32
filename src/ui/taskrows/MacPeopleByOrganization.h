#pragma once

#include "ui/taskrows/MacQuickAddPeople.h"

#include <optional>

// Splits people into the chosen organisation's (`team`) and everybody else's, each sorted by
// display name. The chosen organisation is `second` when both names are present, non-empty and
// different, else `first`.
MacQuickAddPeople splitPeopleByOrganization(QList<Profile> people, const std::optional<QString> &first,
                                            const std::optional<QString> &second);
