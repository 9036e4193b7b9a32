#include "design/ZelvorQmlModule.h"

#include "design/SymbolTable.h"
#include "design/Theme.h"

#include <QtCore/QThreadPool>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQuickControls2/QQuickStyle>

// Generated with the module; referring to it keeps its registration in a static build.
void qml_register_types_Zelvor();

namespace zelvor_qml_module {

namespace {

// Where the install script's font packages put the faces, for a font configuration that does
// not list them. The first is the symbol font's.
const char *const fontFiles[] = {
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/opentype/inter/Inter-Medium.otf",
    "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf",
    "/usr/share/fonts/opentype/inter/Inter-Bold.otf",
    "/usr/share/fonts/opentype/inter/Inter-Light.otf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};

} // namespace

void installFonts()
{
    static const bool installed = [] {
        const QStringList families = QFontDatabase::families();
        const bool complete = families.contains(Theme::textFontFamily()) && families.contains(symbol_table::fontFamily);
        if (!complete) {
            for (const char *file : fontFiles)
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
        registerSymbolFontFile();
        QFont font = QGuiApplication::font();
        font.setFamilies({Theme::textFontFamily(), QStringLiteral("Noto Color Emoji")});
        QGuiApplication::setFont(font);
        return true;
    }();
    Q_UNUSED(installed);
}

void startReadingFonts()
{
    static const bool started = [] {
        QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
        return true;
    }();
    Q_UNUSED(started);
}

void registerSymbolFontFile()
{
    // Of the faces of one family and style, the one registered last serves: the system's faces
    // are read first, or they would be registered after this one.
    static const bool registered = [] {
        QFontDatabase::families();
        QFontDatabase::addApplicationFont(QString::fromLatin1(fontFiles[0]));
        return true;
    }();
    Q_UNUSED(registered);
}

void prepareEngine(QQmlEngine &engine)
{
    volatile auto registration = &qml_register_types_Zelvor;
    Q_UNUSED(registration);
    // Once per process: the style must be chosen before the first engine loads the controls.
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    Q_UNUSED(styled);
    installFonts();
    engine.addImportPath(QStringLiteral("qrc:/"));
}

QUrl fileUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/Zelvor/") + fileName);
}

} // namespace zelvor_qml_module
