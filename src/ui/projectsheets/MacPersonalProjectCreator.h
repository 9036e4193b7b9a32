#pragma once

#include "models/Project.h"

#include <QCoro/QCoroTask>

// What the personal project sheet creates through: a personal project of the signed-in member,
// applied to the workspace before it returns. Throws an error whose text is shown.
class MacPersonalProjectCreator {
public:
    virtual ~MacPersonalProjectCreator() = default;

    virtual QCoro::Task<Project> createPersonalProject(QString name, QString icon, QString color) = 0;
};
