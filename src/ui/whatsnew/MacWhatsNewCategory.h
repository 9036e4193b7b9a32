#pragma once

#include <QtCore/QString>

// The kind of a release note, which decides its badge.
enum class MacWhatsNewCategory { feature, improvement, fix };

// The badge's word ("New", "Improved", "Fixed"); views show it upper-cased.
QString badgeWord(MacWhatsNewCategory category);
// The theme colour the badge is drawn in: "success", "accent" or "warning".
QString badgeTone(MacWhatsNewCategory category);
