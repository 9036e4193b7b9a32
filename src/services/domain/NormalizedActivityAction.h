#pragma once

#include <QtCore/QString>

// The display wording of a stored activity action: three older wordings ("ranked in pipeline",
// "unranked from pipeline", "focused") read as their current ones; every other text unchanged.
// Shared by the activity page and the task update feed.
QString normalizedActivityAction(const QString &action);
