#pragma once

#include "viewmodels/search/MacSearchResult.h"

#include <QtCore/QString>

// What a search row shows of its hit: the title, the second line, the completion badge, the
// project's icon and the colour token of its tint.
namespace MacSearchRowPresentation {

QString title(const MacSearchResult &result);
// The task's project's name (nothing without one), or "Project" for a project hit.
QString subtitle(const MacSearchResult &result);
bool isCompletedTask(const MacSearchResult &result);
QString icon(const MacSearchResult &result);
// The project's colour token, empty without one (the tint then falls back to the accent).
QString tintToken(const MacSearchResult &result);
// The symbol drawn when the project's icon cannot be: a folder for a project, a circle for a task.
QString fallbackSymbol(const MacSearchResult &result);

} // namespace MacSearchRowPresentation
