#pragma once

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtGlobal>

// A runtime folder of the test's own when the environment has none (as under ctest in a
// container): pages that keep files there, such as attachment previews, then make Qt warn,
// and QML test programs fail on any warning. Lives for the program's run.
class PrivateRuntimeDir {
public:
    PrivateRuntimeDir()
    {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return;
        QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_folder.path().toLocal8Bit());
    }

private:
    QTemporaryDir m_folder;
};
