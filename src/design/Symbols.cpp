/*
 * Turns a symbol name into the one-character text QML draws in the symbol font; an empty name
 * yields empty text without the warning an unknown name gets.
 */
#include "design/Symbols.h"

#include "design/SymbolTable.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqmlinfo.h>

QString Symbols::glyph(const QString &symbolName) const
{
    if (symbolName.isEmpty())
        return {};
    if (const std::optional<QChar> glyph = symbol_table::glyph(symbolName))
        return QString(*glyph);
    qmlWarning(this) << "no glyph for the symbol \"" << symbolName << "\"";
    return {};
}

#include "moc_Symbols.cpp"
