/*
 * Turns the window's identity string into a tab view: `setIdentity` drops the old tabs, parses the
 * user and size, and builds new tabs when it can, emitting `tabsChanged` either way.
 */
#include "ui/settings/MacSettingsHost.h"

#include "ui/settings/MacSettingsPageFactory.h"

#include "design/QmlEngineServices.h"

#include <QtQml/QQmlEngine>

MacSettingsHost::MacSettingsHost(QObject *parent) : QObject(parent)
{
}

MacSettingsHost::~MacSettingsHost() = default;

void MacSettingsHost::setIdentity(const QString &identity)
{
    if (identity == m_identity)
        return;
    m_identity = identity;
    m_tabs.reset();
    // Example: "UUID#large" gives the user from the text before '#' and the size "large". An
    // unparsable UUID or a missing factory leaves `m_tabs` null.
    const QUuid user = QUuid::fromString(identity.section(u'#', 0, 0));
    MacSettingsPageFactory *factory = QmlEngineServices::find<MacSettingsPageFactory>(qmlEngine(this));
    if (!user.isNull() && factory)
        m_tabs = std::make_unique<MacSettingsTabs>(user, factory->settingsEnvironment(), identity.section(u'#', 1));
    emit tabsChanged();
}

#include "moc_MacSettingsHost.cpp"
