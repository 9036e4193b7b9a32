/*
 * Holds the live look of the application: the appearance preference, whether dark is in effect
 * with the colours resolved for it, and the interface scale. The desktop settings portal and the
 * stored user defaults both feed it, through signals. For "system" the portal decides dark, and an
 * explicit preference overrides it. Every change funnels into refreshAppearance or
 * setInterfaceScale, which compare against the current state and emit only on a real change. The
 * settings pickers call the choose methods, which apply a value and then store it.
 */
#include "design/Theme.h"

#include "design/InterfaceSizePreference.h"
#include "design/QmlEngineServices.h"
#include "design/SymbolTable.h"
#include "platform/desktop/DesktopSettingsPortal.h"
#include "platform/settings/UserDefaults.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQml/QQmlEngine>

// Starts light (the member initialisers) and then asks refreshAppearance; with no portal or a
// light desktop it finds nothing changed and emits nothing.
Theme::Theme(zelvor::desktop::DesktopSettingsPortal *portal, QObject *parent) : QObject(parent), m_portal(portal)
{
    m_metrics.scale = interface_size_preference::defaultScale;
    if (m_portal)
        connect(m_portal, &zelvor::desktop::DesktopSettingsPortal::prefersDarkChanged, this, &Theme::refreshAppearance);
    refreshAppearance();
}

Theme::~Theme() = default;

Theme *Theme::create(QQmlEngine *engine, QJSEngine *)
{
    if (Theme *theme = QmlEngineServices::find<Theme>(engine)) {
        // Marks the shared instance as owned by C++, so the QML engine never deletes it.
        QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
        return theme;
    }
    // An engine the application did not equip (a component on its own) gets a light theme that
    // it owns.
    return new Theme(nullptr);
}

void Theme::followStoredPreferences(zelvor::settings::UserDefaults &defaults)
{
    // Drops the old store's connection so only one store drives readStored.
    if (m_defaults)
        disconnect(m_defaults, nullptr, this, nullptr);
    m_defaults = &defaults;
    readStored(appearance_preference::storageKey);
    readStored(interface_size_preference::storageKey);
    // readStored itself ignores keys other than the two preference keys.
    connect(&defaults, &zelvor::settings::UserDefaults::changed, this, &Theme::readStored);
}

void Theme::readStored(const QString &key)
{
    if (!m_defaults)
        return;
    // A missing appearance value means "system"; the size's optional value goes straight to
    // scaleForStored.
    if (key == appearance_preference::storageKey)
        setAppearancePreference(m_defaults->string(key).value_or(QStringLiteral("system")));
    else if (key == interface_size_preference::storageKey)
        setInterfaceScale(interface_size_preference::scaleForStored(m_defaults->string(key)));
}

void Theme::setAppearancePreference(const QString &raw)
{
    const AppearancePreference preference = appearance_preference::fromStored(raw);
    // A raw text that maps to the current preference (say "dark" when dark is set) emits nothing.
    if (preference == m_preference)
        return;
    m_preference = preference;
    emit appearancePreferenceChanged();
    refreshAppearance();
}

void Theme::refreshAppearance()
{
    bool dark = m_preference == AppearancePreference::dark;
    if (m_preference == AppearancePreference::system)
        dark = m_portal && m_portal->prefersDark();
    // Only a change of the resolved look counts: switching from "system" to "light" on a light
    // desktop emits appearancePreferenceChanged but not appearanceChanged.
    if (dark == m_isDark)
        return;
    m_isDark = dark;
    m_colors = ThemeColors::forAppearance(dark);
    m_accents = ThemeSectionAccents::forAppearance(dark);
    // Bindings to the colours are re-evaluated while the signal is delivered, so every Behavior
    // that starts then sees the switching state.
    setAppearanceSwitching(true);
    emit appearanceChanged();
    setAppearanceSwitching(false);
}

void Theme::setAppearanceSwitching(bool switching)
{
    m_isAppearanceSwitching = switching;
    // Emits on every call, so each switch sends the pair true then false.
    emit appearanceSwitchingChanged();
}

void Theme::setInterfaceScale(double scale)
{
    // Non-positive scales are ignored, and an unchanged scale emits nothing.
    if (scale <= 0 || scale == m_metrics.scale)
        return;
    m_metrics.scale = scale;
    emit interfaceScaleChanged();
}

double Theme::pointsPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // At 96 logical dpi one pixel is 72 / 96 = 0.75 points; at 144 dpi it is 0.5. A missing screen
    // or non-positive dpi falls back to 96.
    return 72.0 / (dpi > 0 ? dpi : 96.0);
}

QString Theme::textFontFamily()
{
    return QStringLiteral("Inter");
}

QString Theme::symbolFontFamily()
{
    return symbol_table::fontFamily;
}

QVariantList Theme::appearanceOptions()
{
    QVariantList options;
    // The options keep the order of allCases.
    for (AppearancePreference preference : appearance_preference::allCases)
        options.append(QVariantMap{{QStringLiteral("value"), appearance_preference::rawValue(preference)},
                                   {QStringLiteral("title"), appearance_preference::title(preference)}});
    return options;
}

QVariantList Theme::interfaceSizeOptions()
{
    QVariantList options;
    for (InterfaceSizePreference size : interface_size_preference::allCases)
        options.append(QVariantMap{{QStringLiteral("value"), interface_size_preference::rawValue(size)},
                                   {QStringLiteral("title"), interface_size_preference::title(size)}});
    return options;
}

void Theme::chooseAppearance(const QString &raw)
{
    setAppearancePreference(raw);
    // The raw text is stored as given. If the store reports the change back, readStored finds the
    // preference already equal and does nothing.
    if (m_defaults)
        m_defaults->setString(appearance_preference::storageKey, raw);
}

void Theme::chooseInterfaceSize(const QString &raw)
{
    setInterfaceScale(interface_size_preference::scaleForStored(raw));
    if (m_defaults)
        m_defaults->setString(interface_size_preference::storageKey, raw);
}

#include "moc_Theme.cpp"
