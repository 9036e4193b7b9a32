/*
 * Creates the hub cards' helpers as its children and wires them to the view model: the links list
 * follows each project change, and a date picked in the milestone popover is written back through
 * the view model. Links open only after the link rules accept them, and comment ages and milestone
 * dates are measured from the page calendar's clock.
 */
#include "ui/projectpage/MacProjectHubActions.h"

#include "platform/foundation/UuidText.h"
#include "services/domain/LinkRules.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "ui/projectpage/MacMilestoneDatePicker.h"
#include "ui/projectpage/MacProjectCommentComposer.h"
#include "ui/projectpage/MacProjectLinkComposer.h"
#include "ui/projectpage/MacProjectLinkListModel.h"
#include "ui/projectpage/MacProjectNotesCard.h"
#include "ui/projectpage/MacProjectPageWrites.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"
#include "viewmodels/projects/ProjectMilestoneDates.h"

#include <QtGui/QDesktopServices>

MacProjectHubActions::MacProjectHubActions(ProjectDetailViewModel &model, MacTasksPageToast &toast,
                                           CalendarContext calendar, QObject *parent)
    : QObject(parent), m_model(model), m_toast(toast), m_calendar(std::move(calendar)),
      m_links(new MacProjectLinkListModel(this)), m_linkComposer(new MacProjectLinkComposer(model, this)),
      m_commentComposer(new MacProjectCommentComposer(model, this)), m_notes(new MacProjectNotesCard(model, this)),
      m_milestonePicker(new MacMilestoneDatePicker(m_calendar, this)),
      m_relativeTime(model.environment().relativeTimeFormatter())
{
    // Seeds the links list with the current project, because the connection below only catches
    // later changes.
    m_links->setProject(m_model.project());
    connect(&m_model, &ProjectDetailViewModel::projectChanged, this,
            [this] { m_links->setProject(m_model.project()); });
    connect(m_milestonePicker, &MacMilestoneDatePicker::picked, this,
            [this](const QString &milestoneId, std::optional<Timestamp> date) {
                // A cleared date arrives as nullopt and is passed on as an invalid QDateTime.
                m_model.pickMilestoneDate(milestoneId, date ? date->toQDateTime() : QDateTime());
            });
}

void MacProjectHubActions::openLink(const QString &openableUrl)
{
    const std::optional<QUrl> url = openableLinkURL(openableUrl);
    // A rejected address and a desktop that fails to open it both end in the same error toast.
    if (url && QDesktopServices::openUrl(*url))
        return;
    m_toast.show(QStringLiteral("Could not open the link."), true);
}

void MacProjectHubActions::removeLegacyLink(const QString &source)
{
    // Any other source name is ignored, with no write and no toast.
    if (source == u"website")
        MacProjectPageWrites::launch(m_model.removeLegacyLink(ProjectRepository::LegacyLink::website));
    else if (source == u"media")
        MacProjectPageWrites::launch(m_model.removeLegacyLink(ProjectRepository::LegacyLink::media));
}

QString MacProjectHubActions::commentTime(const QDateTime &createdAt) const
{
    return m_relativeTime->localizedString(createdAt, m_calendar.now().toQDateTime());
}

void MacProjectHubActions::openMilestoneDate(const QString &milestoneId)
{
    // An unparsable id stays empty, so no step matches and the popover stays closed, the same as
    // an id naming no tracker step.
    const std::optional<QUuid> id = UuidText::parse(milestoneId);
    for (const TrackerStep &step : m_model.trackerSteps()) {
        if (id && step.id == *id) {
            const ProjectMilestoneDates::Face face = ProjectMilestoneDates::face(step, m_calendar.now(), m_calendar);
            m_milestonePicker->present(milestoneId, face.date, face.allowsClearing);
            return;
        }
    }
}

#include "moc_MacProjectHubActions.cpp"
