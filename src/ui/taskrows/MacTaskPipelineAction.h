#pragma once

#include "models/Profile.h"

#include <QtCore/QString>

// One pipeline entry of a task's context menu: its title and the change it stands for, the person
// and whether it takes the task out of their pipeline, both fixed when the menu was built. A
// choice made after the pipelines changed then does what the entry said, or nothing.
struct MacTaskPipelineAction {
    QString label;
    Profile person;
    bool isInPipeline = false; // the entry removes the task; otherwise it adds it

    friend bool operator==(const MacTaskPipelineAction &, const MacTaskPipelineAction &) = default;
};
