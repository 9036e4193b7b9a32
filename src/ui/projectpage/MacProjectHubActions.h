#pragma once

#include "platform/foundation/CalendarContext.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class MacMilestoneDatePicker;
class MacProjectCommentComposer;
class MacProjectLinkComposer;
class MacProjectLinkListModel;
class MacProjectNotesCard;
class MacTasksPageToast;
class ProjectDetailViewModel;
class RelativeTimeFormatter;

// The project hub's cards as the page holds them: the links card's rows and composer, the notes
// card, the comments card's composer, the milestone date popover, and the hub's actions that reach beyond the view
// model (opening a link on the desktop, clearing an older link field, a comment's age). Failures are told in the page's
// toast. GUI thread.
class MacProjectHubActions final : public QObject {
    Q_OBJECT
public:
    // `calendar` is the page's: its clock is the present the hub's dates and ages are told from.
    MacProjectHubActions(ProjectDetailViewModel &model, MacTasksPageToast &toast, CalendarContext calendar,
                         QObject *parent = nullptr);

    MacProjectLinkListModel *links() const { return m_links; }
    MacProjectLinkComposer *linkComposer() const { return m_linkComposer; }
    MacProjectCommentComposer *commentComposer() const { return m_commentComposer; }
    MacProjectNotesCard *notes() const { return m_notes; }
    MacMilestoneDatePicker *milestonePicker() const { return m_milestonePicker; }

    // Checked again here, so only what the link rules accept ever reaches the desktop.
    void openLink(const QString &openableUrl);
    // "website" or "media": the project's older single-value link field to clear.
    void removeLegacyLink(const QString &source);
    // The short relative style ("5 min. ago").
    QString commentTime(const QDateTime &createdAt) const;
    // Opens the date popover of the milestone's date line, on the date the line shows.
    void openMilestoneDate(const QString &milestoneId);

private:
    ProjectDetailViewModel &m_model;
    MacTasksPageToast &m_toast;
    CalendarContext m_calendar;
    MacProjectLinkListModel *m_links;
    MacProjectLinkComposer *m_linkComposer;
    MacProjectCommentComposer *m_commentComposer;
    MacProjectNotesCard *m_notes;
    MacMilestoneDatePicker *m_milestonePicker;
    std::shared_ptr<const RelativeTimeFormatter> m_relativeTime;
};
