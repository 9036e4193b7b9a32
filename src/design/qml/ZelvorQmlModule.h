#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

class QQmlEngine;

// Readies a QML engine for the module "Zelvor": the module's types and resources, the Basic
// controls style restyled by our theme, and the fonts (Inter for text, Material Icons for
// symbols, Noto Color Emoji through the font fallback). Call before loading any QML.
namespace zelvor_qml_module {

void prepareEngine(QQmlEngine &engine);
// The resource URL of a QML file of the module ("Main.qml" gives qrc:/Zelvor/Main.qml).
QUrl fileUrl(const QString &fileName);
// Makes the fonts known and Inter the application's font; idempotent.
void installFonts();

} // namespace zelvor_qml_module
