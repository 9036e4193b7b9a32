#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// Which choices of a settings picker reach its owner: only an option the picker lists, and only
// one that differs from the current choice, so a key pressed at either end of the list or a click
// on the checked option changes nothing.
class MacSettingsPickerChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool accepts(int index, int optionCount, int currentIndex) const;
};
