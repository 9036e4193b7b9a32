#pragma once

#include "design/AppearancePreference.h"
#include "design/InterfaceMetrics.h"
#include "design/ThemeColors.h"
#include "design/ThemeSectionAccents.h"
#include "design/ThemeShadow.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace zelvor::desktop {
class DesktopSettingsPortal;
}
namespace zelvor::settings {
class UserDefaults;
}

// The look of every window: the appearance (system, light or dark) with the colour tokens
// resolved for it, and the interface scale. "system" follows the desktop's colour scheme. The
// one instance of the process is the QML singleton; tests make their own.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appearancePreference READ appearancePreference WRITE setAppearancePreference NOTIFY
                   appearancePreferenceChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY appearanceChanged)
    Q_PROPERTY(bool appearanceSwitching READ isAppearanceSwitching NOTIFY appearanceSwitchingChanged)
    Q_PROPERTY(ThemeColors color READ color NOTIFY appearanceChanged)
    Q_PROPERTY(ThemeSectionAccents sectionAccent READ sectionAccent NOTIFY appearanceChanged)
    Q_PROPERTY(ThemeShadow cardShadow READ cardShadow CONSTANT)
    Q_PROPERTY(ThemeShadow floatingShadow READ floatingShadow CONSTANT)
    Q_PROPERTY(double interfaceScale READ interfaceScale WRITE setInterfaceScale NOTIFY interfaceScaleChanged)
    Q_PROPERTY(InterfaceMetrics metrics READ metrics NOTIFY interfaceScaleChanged)
    Q_PROPERTY(double listRowSpacing READ listRowSpacing CONSTANT)
    Q_PROPERTY(double pointsPerPixel READ pointsPerPixel CONSTANT)
    Q_PROPERTY(QString textFontFamily READ textFontFamily CONSTANT)
    Q_PROPERTY(QString symbolFontFamily READ symbolFontFamily CONSTANT)
    Q_PROPERTY(QVariantList appearanceOptions READ appearanceOptions CONSTANT)
    Q_PROPERTY(QVariantList interfaceSizeOptions READ interfaceSizeOptions CONSTANT)

public:
    // `portal` supplies the desktop's colour scheme for "system"; none means light. Not default
    // constructible on purpose: QML would make its own instance instead of calling create().
    explicit Theme(zelvor::desktop::DesktopSettingsPortal *portal, QObject *parent = nullptr);
    ~Theme() override;

    // The instance the application gave `engine` (QmlEngineServices).
    static Theme *create(QQmlEngine *, QJSEngine *);

    // Reads both preferences now and follows every later change of them in `defaults`.
    void followStoredPreferences(zelvor::settings::UserDefaults &defaults);

    QString appearancePreference() const { return appearance_preference::rawValue(m_preference); }
    // Any text that is not exactly "light" or "dark" follows the system.
    void setAppearancePreference(const QString &raw);
    bool isDark() const { return m_isDark; }
    // True only while the views take the colours of a new appearance. The motion animations take
    // no time then: a colour that follows the theme must not fade from the old appearance's.
    bool isAppearanceSwitching() const { return m_isAppearanceSwitching; }
    ThemeColors color() const { return m_colors; }
    ThemeSectionAccents sectionAccent() const { return m_accents; }
    ThemeShadow cardShadow() const { return ThemeShadow::card(); }
    ThemeShadow floatingShadow() const { return ThemeShadow::floating(); }

    double interfaceScale() const { return m_metrics.scale; }
    void setInterfaceScale(double scale);
    InterfaceMetrics metrics() const { return m_metrics; }
    // Neighbouring list rows overlap by one point, at every size.
    static double listRowSpacing() { return -1.0; }

    // Font sizes are given in points of the interface (pixels here); QML fonts take fractional
    // sizes only in typographic points: font.pointSize: size * Theme.pointsPerPixel.
    static double pointsPerPixel();
    static QString textFontFamily();
    static QString symbolFontFamily();
    // [{ "value": raw value, "title": title }] for the pickers of the settings page.
    static QVariantList appearanceOptions();
    static QVariantList interfaceSizeOptions();

    // The settings page's pickers: the appearance applies at once and is stored; a size sets
    // the scale first and is stored after, so views redrawn for the stored change see it.
    Q_INVOKABLE void chooseAppearance(const QString &raw);
    Q_INVOKABLE void chooseInterfaceSize(const QString &raw);

signals:
    void appearancePreferenceChanged();
    void appearanceChanged();
    void appearanceSwitchingChanged();
    void interfaceScaleChanged();

private:
    void refreshAppearance();
    void setAppearanceSwitching(bool switching);
    void readStored(const QString &key);

    QPointer<zelvor::desktop::DesktopSettingsPortal> m_portal;
    QPointer<zelvor::settings::UserDefaults> m_defaults;
    AppearancePreference m_preference = AppearancePreference::system;
    bool m_isDark = false;
    bool m_isAppearanceSwitching = false;
    ThemeColors m_colors = ThemeColors::forAppearance(false);
    ThemeSectionAccents m_accents = ThemeSectionAccents::forAppearance(false);
    InterfaceMetrics m_metrics;
};
