#include "QuickTestFixture.h"

#include <QtQml/QQmlEngine>

void QuickTestFixture::engineAvailable(QQmlEngine &engine)
{
    // Each test file gets an engine of its own; the fixture is made once for all of them.
    if (!m_fixture)
        m_fixture = m_make();
    if (m_serve)
        m_serve(*m_fixture, engine);
    qmlRegisterSingletonInstance(m_uri, 1, 0, m_name, m_fixture.get());
}

void QuickTestFixture::cleanupTestCase()
{
    m_fixture.reset();
}
