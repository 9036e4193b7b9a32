#pragma once

#include <QtCore/QString>

// One team project as the Workspace page's project cards draw it.
struct MacWorkspaceProjectRow {
    QString id;
    QString name;
    QString summary;
    QString icon;
    QString color;
    bool isArchived = false;
    bool isBusy = false;
    QString toggleLabel;
    QString toggleHelp;
    QString deleteHelp;
    QString deleteTitle;

    bool operator==(const MacWorkspaceProjectRow &) const = default;
};
