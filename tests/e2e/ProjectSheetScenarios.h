#pragma once

#include <QtCore/QString>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// The project creation sheets end to end, opened from a sidebar section's menu as a user opens
// them; each creation is checked against what the backend then holds.
//   project-sheets  the reserved name refused in both sheets, a team project created into the
//                   section whose menu opened the sheet, and a personal project created
class ProjectSheetScenarios {
public:
    ProjectSheetScenarios(ZelvorMacApp &app, QQuickWindow *window);
    ~ProjectSheetScenarios();

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    int scenario();
    // A right-click on the section's header, then a click on the item with the title.
    bool chooseFromSectionMenu(const QString &sectionId, const QString &item);
    // Types the name into the sheet's field; the reserved name shows the warning and keeps Create off.
    bool refusesReservedName(const QString &sheet, const QString &reservedName);
    bool createNamed(const QString &sheet, const QString &name);
    QString storedRows(const QString &name) const;
    void cleanUp();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    const QString m_name;
    QString m_sectionId;
};
