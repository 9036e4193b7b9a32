/*
 * Tests the design system's scaling and appearance rules. scaledMetric turns a base size and an
 * interface scale into the drawn size. The size and appearance preferences map stored strings to
 * values and accept only exact raw values. Theme reads those preferences from a user-defaults
 * file, keeps following later writes and writes choices back, and the QML module exposes the
 * application's Theme and MacMotion as singletons, or makes its own when none were provided.
 */
#include "design/AppearancePreference.h"
#include "design/InterfaceSizePreference.h"
#include "design/MacMotion.h"
#include "design/QmlEngineServices.h"
#include "design/ScaledMetric.h"
#include "design/Theme.h"
#include "design/ZelvorQmlModule.h"
#include "platform/settings/UserDefaults.h"
#include "support/QtTestApp.h"

#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    double scale;
    double base;
    double drawn;
};

TEST(ScaledMetric, RoundsToHalfPointsAwayFromZeroExceptAtScaleOne)
{
    // At scale 1 the base passes through unrounded, so 0.3 stays 0.3. Otherwise the product goes
    // to the nearest half point: 14 × 1.15 = 16.1 gives 16, and 16 × 1.15 = 18.4 gives 18.5.
    // Negatives mirror positives, so -4 × 1.15 = -4.6 gives -4.5.
    const ScaleCase cases[] = {
        {1.0, 9.5, 9.5}, {1.0, 13, 13},    {1.0, 0.3, 0.3},  {1.15, 9, 10.5},  {1.15, 10, 11.5}, {1.15, 12, 14},
        {1.15, 13, 15},  {1.15, 14, 16},   {1.15, 16, 18.5}, {1.15, 24, 27.5}, {1.15, 56, 64.5}, {1.15, -4, -4.5},
        {1.3, 13, 17},   {1.3, 16, 21},    {1.3, 1, 1.5},    {1.3, 1.5, 2},    {1.45, 13, 19},   {1.45, 16, 23},
        {1.45, 24, 35},  {1.45, -24, -35}, {1.15, 0, 0},     {1.45, 240, 348}, {1.45, 160, 232},
    };
    for (const ScaleCase &c : cases)
        EXPECT_DOUBLE_EQ(scaledMetric(c.base, c.scale), c.drawn) << c.base << " at " << c.scale;
}

TEST(ScaledMetric, SettingsDividerInsetMeetsTheRowTextAtEverySize)
{
    // Rounding each part separately must still add up to the rounded whole. At 1.45, the parts 16,
    // 28 and 12 become 23, 40.5 and 17.5, which sum to 81, and 56 × 1.45 = 81.2 also rounds to 81.
    for (InterfaceSizePreference size : interface_size_preference::allCases) {
        const double s = interface_size_preference::scale(size);
        EXPECT_DOUBLE_EQ(scaledMetric(16, s) + scaledMetric(28, s) + scaledMetric(12, s), scaledMetric(56, s));
    }
}

TEST(InterfaceSizePreference, ParsesOnlyExactRawValues)
{
    // Only the four exact raw names select a scale. A different case, a leading space, an empty
    // string or no stored value all fall back to 1.15, the medium scale.
    const std::pair<std::optional<QString>, double> cases[] = {
        {QStringLiteral("small"), 1.0},
        {QStringLiteral("medium"), 1.15},
        {QStringLiteral("large"), 1.3},
        {QStringLiteral("extraLarge"), 1.45},
        {QStringLiteral("Small"), 1.15},
        {QStringLiteral(" small"), 1.15},
        {QStringLiteral("extralarge"), 1.15},
        {QString(), 1.15},
        {std::nullopt, 1.15},
    };
    for (const auto &[stored, scale] : cases)
        EXPECT_DOUBLE_EQ(interface_size_preference::scaleForStored(stored), scale)
            << stored.value_or("<none>").toStdString();
    EXPECT_EQ(interface_size_preference::title(InterfaceSizePreference::extraLarge), QStringLiteral("Extra Large"));
}

TEST(AppearancePreference, AnythingButAnExactRawValueFollowsTheSystem)
{
    // Only lower-case dark and light are recognised; any other text, and an empty or absent value,
    // maps to system.
    EXPECT_EQ(appearance_preference::fromStored(QStringLiteral("dark")), AppearancePreference::dark);
    EXPECT_EQ(appearance_preference::fromStored(QStringLiteral("light")), AppearancePreference::light);
    for (const QString &text :
         {QStringLiteral("Dark"), QStringLiteral("LIGHT"), QStringLiteral(" dark"), QString(), QStringLiteral("night")})
        EXPECT_EQ(appearance_preference::fromStored(text), AppearancePreference::system) << text.toStdString();
    EXPECT_EQ(appearance_preference::fromStored(std::nullopt), AppearancePreference::system);
}

class ThemePreferencesTest : public ::testing::Test {
protected:
    // folder is declared first so that it exists before defaults builds its file path from it.
    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    Theme theme{nullptr};
};

TEST_F(ThemePreferencesTest, StartsMediumAndLightThenFollowsTheStoredPreferences)
{
    EXPECT_DOUBLE_EQ(theme.interfaceScale(), 1.15);
    EXPECT_FALSE(theme.isDark());

    defaults.setString(QStringLiteral("zelvor.macInterfaceSize"), QStringLiteral("large"));
    defaults.setString(QStringLiteral("zelvor.appearancePreference"), QStringLiteral("dark"));
    theme.followStoredPreferences(defaults);
    EXPECT_DOUBLE_EQ(theme.interfaceScale(), 1.3);
    EXPECT_TRUE(theme.isDark());
    EXPECT_EQ(theme.color().pageBackground, QColor(0x19, 0x19, 0x1C));

    // From here on, the theme reacts to writes into defaults without another
    // followStoredPreferences call. Moving from dark to system emits appearanceChanged exactly
    // once.
    QSignalSpy appearance(&theme, &Theme::appearanceChanged);
    defaults.setString(QStringLiteral("zelvor.appearancePreference"), QStringLiteral("Dark"));
    EXPECT_FALSE(theme.isDark()) << "a misspelt value follows the system, which is light without a portal";
    EXPECT_EQ(appearance.count(), 1);

    // An unknown size resets the scale to medium but leaves the stored string as it is.
    defaults.setString(QStringLiteral("zelvor.macInterfaceSize"), QStringLiteral("huge"));
    EXPECT_DOUBLE_EQ(theme.interfaceScale(), 1.15);
    EXPECT_EQ(defaults.string(QStringLiteral("zelvor.macInterfaceSize")), QStringLiteral("huge"))
        << "nothing written back";
}

TEST_F(ThemePreferencesTest, PickingASizeChangesTheScaleBeforeTheStoredValue)
{
    theme.followStoredPreferences(defaults);
    std::optional<QString> storedWhenScaled;
    // The handler reads the stored size on every emission and must still find no value. So the
    // scale changes before the write, and no further emission follows the write.
    QObject::connect(&theme, &Theme::interfaceScaleChanged,
                     [&] { storedWhenScaled = defaults.string(QStringLiteral("zelvor.macInterfaceSize")); });
    theme.chooseInterfaceSize(QStringLiteral("extraLarge"));
    EXPECT_DOUBLE_EQ(theme.interfaceScale(), 1.45);
    EXPECT_EQ(storedWhenScaled, std::nullopt);
    EXPECT_EQ(defaults.string(QStringLiteral("zelvor.macInterfaceSize")), QStringLiteral("extraLarge"));

    theme.chooseAppearance(QStringLiteral("dark"));
    EXPECT_TRUE(theme.isDark());
    EXPECT_EQ(defaults.string(QStringLiteral("zelvor.appearancePreference")), QStringLiteral("dark"));
}

TEST(ThemeSingleton, QmlSeesTheInstanceTheApplicationSets)
{
    ensureQtGuiApp();
    Theme theme(nullptr);
    MacMotion motion(nullptr);
    QQmlEngine engine;
    zelvor_qml_module::prepareEngine(engine);
    // provide hands the application's own instances to the engine after prepareEngine. The QML
    // singletons Theme and MacMotion must then be those same objects.
    QmlEngineServices::provide(engine, theme);
    QmlEngineServices::provide(engine, motion);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml\nimport Zelvor\nQtObject { property var theme: Theme; property var motion: MacMotion }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("theme").value<QObject *>(), &theme);
    EXPECT_EQ(object->property("motion").value<QObject *>(), &motion);
}

TEST(ThemeSingleton, AnEngineWithoutTheApplicationsInstanceGetsItsOwn)
{
    ensureQtGuiApp();
    // No instance is provided here, so resolving the singletons must create a Theme, light by
    // default, and a MacMotion.
    QQmlEngine engine;
    zelvor_qml_module::prepareEngine(engine);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml\nimport Zelvor\nQtObject { property var theme: Theme; property var motion: MacMotion }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto *theme = qobject_cast<Theme *>(object->property("theme").value<QObject *>());
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(theme->isDark());
    EXPECT_NE(qobject_cast<MacMotion *>(object->property("motion").value<QObject *>()), nullptr);
}

} // namespace
