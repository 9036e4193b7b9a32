#pragma once

#include "models/Profile.h"
#include "ui/trackers/MacCycleTrackerEditor.h"
#include "ui/trackers/MacCycleTrackerListModel.h"
#include "ui/trackers/MacCycleTrackerSaver.h"
#include "viewmodels/trackers/MacProjectCycleTrackersModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class MacDataStore;
class MacDayClock;
class MacStoreRevisionHydrator;

// The Trackers card of a project page behind its view: the project's trackers as rows, who may
// manage them, the hovered row, the delete confirmation, the error alert, and the tracker editor
// it opens for a new tracker (the page's "Add tracker") or for a row's Edit. Counts, changes and
// deletes go through the project's trackers model. GUI thread.
class MacProjectCycleTrackersSection : public QObject, private MacCycleTrackerSaver {
    Q_OBJECT
    Q_PROPERTY(MacCycleTrackerListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool hasTrackers READ hasTrackers NOTIFY trackersChanged)
    Q_PROPERTY(int trackerCount READ trackerCount NOTIFY trackersChanged)
    Q_PROPERTY(bool isOpen READ isOpen WRITE setOpen NOTIFY openChanged)
    Q_PROPERTY(QString bandHelp READ bandHelp NOTIFY openChanged)
    Q_PROPERTY(bool showsEmptyText READ showsEmptyText NOTIFY trackersChanged)
    Q_PROPERTY(bool canManage READ canManage NOTIFY permissionChanged)
    Q_PROPERTY(bool canAddTracker READ canAddTracker NOTIFY permissionChanged)
    Q_PROPERTY(bool rowsEnabled READ rowsEnabled NOTIFY permissionChanged)
    Q_PROPERTY(QString addHelp READ addHelp NOTIFY permissionChanged)
    Q_PROPERTY(QString hoveredId READ hoveredId NOTIFY hoveredIdChanged)
    Q_PROPERTY(bool isDeleteConfirmPresented READ isDeleteConfirmPresented NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(QString errorAlertText READ errorAlertText NOTIFY errorChanged)
    Q_PROPERTY(MacCycleTrackerEditor *editor READ editor NOTIFY editorChanged)

public:
    struct Parts {
        std::unique_ptr<MacProjectCycleTrackersModel> model;
        MacDataStore *store = nullptr;
        MacDayClock *dayClock = nullptr;
        std::optional<QString> viewerOrgName;
        // The people who may own the project's trackers.
        QList<Profile> candidates;
    };

    static inline const QString emptyText =
        QStringLiteral("No trackers yet. Add one to count deliverables each cycle.");
    static inline const QString saveFailedText = QStringLiteral("The tracker could not be saved. Try again.");

    explicit MacProjectCycleTrackersSection(Parts parts, QObject *parent = nullptr);
    ~MacProjectCycleTrackersSection() override;

    MacProjectCycleTrackersModel &model() const { return *m_model; }
    MacCycleTrackerListModel *rows() const { return m_rows; }
    bool hasTrackers() const { return !m_model->trackers().isEmpty(); }
    int trackerCount() const { return static_cast<int>(m_model->trackers().size()); }
    bool isOpen() const { return m_isOpen; }
    void setOpen(bool open);
    QString bandHelp() const;
    bool showsEmptyText() const { return m_model->isKnown() && !hasTrackers(); }
    bool canManage() const;
    bool canAddTracker() const { return canManage() && !m_model->isMutating(); }
    bool rowsEnabled() const { return canAddTracker(); }
    QString addHelp() const;
    QString hoveredId() const;
    bool isDeleteConfirmPresented() const { return m_deleting.has_value(); }
    QString deleteMessage() const;
    const QString &errorMessage() const { return m_model->errorMessage(); }
    // The error alert's message: the failure, or "Try again." without one.
    QString errorAlertText() const;
    MacCycleTrackerEditor *editor() const { return m_editor.get(); }

    // The rows' entries for these trackers at `now`.
    static QList<MacCycleTrackerListEntry> entriesFor(const QList<CycleTracker> &trackers, const Project &project,
                                                      Timestamp now, const CalendarContext &calendar);

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void addOne(const QString &trackerId);
    Q_INVOKABLE void removeOne(const QString &trackerId);
    Q_INVOKABLE void resetPeriod(const QString &trackerId);
    Q_INVOKABLE void updateHover(const QString &trackerId, bool hovering);
    // The editor for a new tracker; for a row's tracker as stored (not as moved into its period).
    Q_INVOKABLE void addTracker();
    Q_INVOKABLE void editTracker(const QString &trackerId);
    Q_INVOKABLE void closeEditor();
    Q_INVOKABLE void requestDelete(const QString &trackerId);
    // Starts the delete and closes the confirmation at once.
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void dismissError();

signals:
    void trackersChanged();
    void openChanged();
    void permissionChanged();
    void hoveredIdChanged();
    void deleteChanged();
    void errorChanged();
    void editorChanged();
    // A tracker was created with a notice of the model's: the page shows it in its alert.
    void noticeRaised(const QString &message);

private:
    QCoro::Task<std::optional<QString>> saveTracker(std::optional<CycleTracker> tracker,
                                                    MacCycleTrackerDraft draft) override;
    void rebuildRows();
    void openEditor(std::optional<CycleTracker> tracker);
    void countOn(const QString &trackerId, std::optional<QString> periodKey, qint64 count);
    const CycleTracker *shownTracker(const QString &trackerId) const;

    std::unique_ptr<MacProjectCycleTrackersModel> m_model;
    std::optional<QString> m_viewerOrgName;
    QList<Profile> m_candidates;
    MacCycleTrackerListModel *m_rows;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    std::unique_ptr<MacCycleTrackerEditor, std::function<void(MacCycleTrackerEditor *)>> m_editor;
    bool m_isOpen = true;
    std::optional<QUuid> m_hoveredId;
    std::optional<CycleTracker> m_deleting;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
