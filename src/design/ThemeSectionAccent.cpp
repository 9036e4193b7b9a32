/*
 * Resolves each of a section accent's three dynamic colours for one appearance, keeping its hue
 * flag.
 */
#include "design/ThemeSectionAccent.h"

ThemeSectionAccent ThemeSectionAccent::resolved(const SectionAccent &accent, ColorAppearance appearance)
{
    return {accent.wash.resolved(appearance), accent.icon.resolved(appearance), accent.label.resolved(appearance),
            accent.isHued};
}

#include "moc_ThemeSectionAccent.cpp"
