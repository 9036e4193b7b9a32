#pragma once

#include "design/SectionAccent.h"

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

// A section accent resolved for one appearance: the wash behind a section, its symbol's colour,
// its title's colour and whether it has a hue.
class ThemeSectionAccent {
    Q_GADGET
    QML_VALUE_TYPE(themeSectionAccent)
    Q_PROPERTY(QColor wash MEMBER wash)
    Q_PROPERTY(QColor icon MEMBER icon)
    Q_PROPERTY(QColor label MEMBER label)
    Q_PROPERTY(bool isHued MEMBER isHued)

public:
    static ThemeSectionAccent resolved(const SectionAccent &accent, ColorAppearance appearance);

    QColor wash;
    QColor icon;
    QColor label;
    bool isHued = true;

    friend bool operator==(const ThemeSectionAccent &, const ThemeSectionAccent &) = default;
};
