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
// Reads the desktop's font list on a pool thread (the font database locks itself, so any thread
// may), so that installFonts() finds it read instead of reading it on the GUI thread, where it
// takes some 10 ms. Idempotent; needs the application object.
void startReadingFonts();
// Makes the symbol font come from its TrueType file; idempotent. Its package also installs
// compressed web copies under the same family, and the first use of the WOFF2 one, which Qt may
// pick, decompresses the whole font (some 30 ms, at start-up).
void registerSymbolFontFile();

} // namespace zelvor_qml_module
