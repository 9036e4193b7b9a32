#pragma once

#include "ui/projectpage/MacProjectHeaderPath.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <vector>

// Header paths of one project of Harborview Studio, seen by a viewer of that organisation with
// the project in one of its sidebar sections, in none, from another organisation, or as the
// viewer's personal bucket. GUI thread.
class HeaderPathFixture : public QObject {
    Q_OBJECT
public:
    // "section", "projects", "external" or "personal".
    Q_INVOKABLE MacProjectHeaderPath *path(const QString &place);

private:
    std::vector<std::unique_ptr<MacProjectHeaderPath>> m_paths;
};
