#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The symbols the views draw, by name ("chevron.right", "folder.fill"), each a glyph of the
// Material Icons font. A name missing here is a fault of the view that asks for it.
namespace symbol_table {

inline const QString fontFamily = QStringLiteral("Material Icons");

std::optional<QChar> glyph(const QString &symbolName);
QStringList names();

} // namespace symbol_table
