#pragma once

#include "models/SidebarSection.h"
#include "ui/trackers/MacCycleTrackerListModel.h"
#include "viewmodels/tasks/MacPageAppearance.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class MacDataStore;
class MacDayClock;
class MacShellSession;
class MacTasksPageToast;

// The Trackers page behind its view: the trackers of the viewer's team projects that need
// attention, grouped like the sidebar and then by project, counted in place. Its model owns the
// groups and the load state; this keeps the list's rows current from them, holds the hovered row
// and the toast, re-reads the store when it or the day changes, and is the view's one entry point
// for every action. GUI thread.
class MacTrackersPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacCycleTrackerListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageSymbol READ messageSymbol NOTIFY contentChanged)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY contentChanged)
    Q_PROPERTY(QString hoveredId READ hoveredId NOTIFY hoveredIdChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusChanged)

public:
    struct Parts {
        QUuid userId;
        std::unique_ptr<TrackersViewModel> model;
        MacDataStore *store = nullptr;
        MacDayClock *dayClock = nullptr;
        MacShellSession *session = nullptr;
        std::optional<QString> viewerOrgName;
        std::optional<QList<SidebarSection>> sidebarSections;
        CalendarContext calendar = CalendarContext::system();
    };

    static inline const QString emptyTitle = QStringLiteral("All trackers are on track");
    static inline const QString emptyMessage =
        QStringLiteral("Turn Trackers on for a project and add a quota to see it here when it is overdue, behind "
                       "pace, due soon, or resetting soon.");
    static inline const QString errorTitle = QStringLiteral("Could not load Trackers");

    explicit MacTrackersPage(Parts parts, QObject *parent = nullptr);
    ~MacTrackersPage() override;

    TrackersViewModel &model() const { return *m_model; }
    MacCycleTrackerListModel *rows() const { return m_rows; }
    // "spinner", "list", "empty" or "error".
    QString content() const;
    QString subtitle() const;
    // The empty or error state's symbol, title and message.
    QString messageSymbol() const;
    QString messageTitle() const;
    QString messageText() const;
    QString hoveredId() const;
    const QString &status() const;
    bool statusIsError() const;

    // "1 quota needing attention across 1 project", empty for no trackers.
    static QString subtitleFor(int trackerCount, int projectCount);
    // The list's entries for these groups at `now`: section headings, project title bars and rows.
    static QList<MacCycleTrackerListEntry> entriesFor(const QList<TrackerProjectGroup> &groups,
                                                      const std::optional<QString> &viewerOrgName,
                                                      const std::optional<QList<SidebarSection>> &sidebarSections,
                                                      Timestamp now, const CalendarContext &calendar);

    void setSidebarSections(std::optional<QList<SidebarSection>> sections);

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void addOne(const QString &trackerId);
    Q_INVOKABLE void removeOne(const QString &trackerId);
    Q_INVOKABLE void resetPeriod(const QString &trackerId);
    Q_INVOKABLE void updateHover(const QString &trackerId, bool hovering);

signals:
    void contentChanged();
    void hoveredIdChanged();
    void statusChanged();

private:
    void rebuildRows();
    void hydrateNow();
    void showLoadErrorOverRows();
    void countOn(const QString &trackerId, std::optional<QString> periodKey, qint64 (*count)(qint64));
    void logMount() const;

    QUuid m_userId;
    std::unique_ptr<TrackersViewModel> m_model;
    std::optional<QString> m_viewerOrgName;
    std::optional<QList<SidebarSection>> m_sidebarSections;
    CalendarContext m_calendar;
    MacCycleTrackerListModel *m_rows;
    MacTasksPageToast *m_toast;
    MacPageAppearance m_appearance;
    std::optional<QUuid> m_hoveredId;
};
