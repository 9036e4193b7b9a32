#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// The symbol glyphs for QML: Symbols.glyph("chevron.right") is the text to draw in the symbol
// font. An unknown name warns (and so fails any QML test) and draws nothing.
class Symbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString glyph(const QString &symbolName) const;
};
