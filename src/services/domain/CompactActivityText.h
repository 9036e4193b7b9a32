#pragma once

#include <QtCore/QString>

// The length limit of every variable part of an activity action text.
inline constexpr int activityTextLimit = 72;

// Collapses every run of white space (line breaks included) to one space and cuts the result to
// `limit` user-perceived characters, the last of them "…". Nothing left gives "…".
QString compactActivityText(const QString &text, int limit = activityTextLimit);
