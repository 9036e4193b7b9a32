#pragma once

#include <QtCore/QObject>

#include <functional>
#include <memory>

class QQmlEngine;

// The one object a Qt Quick Test program hands its test files: made for the first engine, once
// the application exists; registered in every engine as a QML singleton, after anything it
// serves to the engine (a page factory handed as the application hands its own, say); destroyed
// after the last test case, while the application still exists. GUI thread.
class QuickTestFixture {
public:
    template <typename Fixture>
    using Serve = std::function<void(Fixture &, QQmlEngine &)>;

    // The program's fixture: defined by the sources given to zelvor_add_qmltest's SETUP.
    static QuickTestFixture ofProgram();

    // `Fixture` registered as the singleton `name` of the module `uri` (version 1.0).
    template <typename Fixture>
    static QuickTestFixture make(const char *uri, const char *name, Serve<Fixture> serve = {})
    {
        QuickTestFixture setup(uri, name);
        setup.m_make = [] { return std::unique_ptr<QObject>(std::make_unique<Fixture>()); };
        if (serve)
            setup.m_serve = [serve](QObject &fixture, QQmlEngine &engine) {
                serve(static_cast<Fixture &>(fixture), engine);
            };
        return setup;
    }

    void engineAvailable(QQmlEngine &engine);
    void cleanupTestCase();

private:
    QuickTestFixture(const char *uri, const char *name) : m_uri(uri), m_name(name) { }

    const char *m_uri;
    const char *m_name;
    std::function<std::unique_ptr<QObject>()> m_make;
    std::function<void(QObject &, QQmlEngine &)> m_serve;
    std::unique_ptr<QObject> m_fixture;
};
