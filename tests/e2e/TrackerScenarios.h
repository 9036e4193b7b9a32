#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// Cycle trackers end to end: the manager opens a fresh project, creates a tracker in its editor,
// counts it up twice quickly and down once on the project's Trackers card, then opens the
// Trackers page; every step is checked against what the backend then holds.
//   trackers
class TrackerScenarios {
public:
    TrackerScenarios(ZelvorMacApp &app, QQuickWindow *window);
    ~TrackerScenarios();

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    QUuid insertProject();
    QObject *section() const;
    std::optional<qint64> storedCount() const;
    void cleanUp();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    QString m_name;
    QUuid m_project;
};
