#pragma once

#include "models/CycleTracker.h"
#include "models/Project.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "store/CycleTrackerStoreSource.h"
#include "store/MacProjectStoreSource.h"
#include "store/MacStoreHydratable.h"
#include "viewmodels/trackers/MacCycleTrackerDraft.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class CycleTrackerRepository;
class ProjectRepository;

namespace zelvor::backend {
class BackendClient;
}

// One project page's trackers as the workspace store holds them and as they stand in the current
// period, with their create, change, delete and count writes. Every confirmed write goes into
// the store; the lists follow the store through `refresh`. Creates, changes and deletes run one
// at a time (a second is dropped while one is out); counts are relative and conditional, so
// quick clicks all count. GUI thread.
class MacProjectCycleTrackersModel final : public QObject, public MacStoreHydratable {
    Q_OBJECT
    Q_PROPERTY(bool isKnown READ isKnown NOTIFY trackersChanged)
    Q_PROPERTY(bool isMutating READ isMutating NOTIFY mutatingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY noticeMessageChanged)

public:
    struct Services {
        zelvor::backend::BackendClient *client = nullptr;
        CalendarContext calendar = CalendarContext::system();
    };

    static inline const QString markerNoticeText =
        QStringLiteral("The tracker was created and is ready to use. The project marker could not be updated.");
    static inline const QString countFailedText = QStringLiteral("That count could not be saved. Try again.");

    MacProjectCycleTrackersModel(Project project, QUuid userId, Services services, QObject *parent = nullptr);
    ~MacProjectCycleTrackersModel() override;

    // Set by the store's wiring, bound to the signed-in user.
    std::optional<CycleTrackerStoreSource> cycleTrackerStore;
    std::optional<MacProjectStoreSource> projectStore;

    const QList<CycleTracker> &rawTrackers() const { return m_rawTrackers; }
    const QList<CycleTracker> &trackers() const { return m_trackers; }
    bool isKnown() const { return m_isKnown; }
    bool isMutating() const { return m_isMutating; }
    const Project &project() const { return m_project; }
    const QUuid &userId() const { return m_userId; }
    const QString &errorMessage() const { return m_errorMessage; }
    const QString &noticeMessage() const { return m_noticeMessage; }
    const CalendarContext &calendar() const { return m_services.calendar; }
    void clearErrorMessage() { setErrorMessage({}); }
    void clearNoticeMessage() { setNoticeMessage({}); }

    // --- Store wiring ---
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    void hydrate() override { refresh(m_services.calendar.now()); }
    // Re-reads the store; does nothing until the store and its feeds are ready.
    void refresh(Timestamp now);

    // --- Writes ---
    // True when the tracker row was inserted (even when the project marker could not be set).
    QCoro::Task<bool> create(MacCycleTrackerDraft draft, Timestamp now);
    // True when the backend confirmed the change.
    QCoro::Task<bool> update(CycleTracker tracker, MacCycleTrackerDraft draft, Timestamp now);
    QCoro::Task<> remove(QUuid id);
    // Writes the count `tracker` was shown with changed to `count` (a reset when `periodStart` is
    // given with count 0), relative to the row as stored when the write lands.
    QCoro::Task<> setCount(CycleTracker tracker, std::optional<QString> periodStart, qint64 count);

    std::optional<CycleTracker> storedTracker(const QUuid &id) const;
    bool isPersonalProject() const;

signals:
    void trackersChanged();
    void mutatingChanged();
    void errorMessageChanged();
    void noticeMessageChanged();
    void projectChanged();

private:
    void setMutating(bool mutating);
    void setErrorMessage(QString message);
    void setNoticeMessage(QString message);
    void failWith(const std::exception &error);

    Project m_project;
    QUuid m_userId;
    Services m_services;
    std::shared_ptr<CycleTrackerRepository> m_repository;
    std::shared_ptr<ProjectRepository> m_projectRepository;
    std::optional<TaskStoreSource> m_source;
    QList<CycleTracker> m_rawTrackers;
    QList<CycleTracker> m_trackers;
    bool m_isKnown = false;
    bool m_isMutating = false;
    QString m_errorMessage;
    QString m_noticeMessage;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
