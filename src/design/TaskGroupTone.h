#pragma once

#include "design/ColorAppearance.h"

#include <QtGui/QColor>

// The five accents of task group headings, one fixed colour per appearance each.
enum class TaskGroupTone { amber, sky, violet, indigo, emerald };

namespace task_group_tone {

QColor color(TaskGroupTone tone, ColorAppearance appearance);

} // namespace task_group_tone
