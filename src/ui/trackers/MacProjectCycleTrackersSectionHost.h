#pragma once

#include "ui/trackers/MacProjectCycleTrackersSection.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes a project page's Trackers card through the factory the application gave the host's QML
// engine, for the user and project the page names. GUI thread.
class MacProjectCycleTrackersSectionHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacProjectCycleTrackersSection *section READ section NOTIFY sectionChanged)

public:
    explicit MacProjectCycleTrackersSectionHost(QObject *parent = nullptr);
    ~MacProjectCycleTrackersSectionHost() override;

    MacProjectCycleTrackersSection *section() const { return m_section.get(); }
    Q_INVOKABLE void open(const QString &userId, const QString &projectId);

signals:
    void sectionChanged();

private:
    std::unique_ptr<MacProjectCycleTrackersSection> m_section;
};
