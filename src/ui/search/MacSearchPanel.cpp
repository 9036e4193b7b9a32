/*
 * Adapts MacSearchModel to the search panel. Changes to results or selection rebuild the row list
 * and re-emit the texts and the selection, while a change of server state re-emits only the texts.
 * Each store revision runs the model's store pass. The texts come from MacSearchPanelTexts, which
 * gets a fresh State snapshot on every read. Opening a result writes a pending reveal and a
 * requested surface into the shell session.
 */
#include "ui/search/MacSearchPanel.h"

#include "store/MacDataStore.h"
#include "ui/shell/MacShellSession.h"
#include "viewmodels/search/MacSearchModel.h"
#include "viewmodels/search/MacSearchPanelTexts.h"

MacSearchPanel::MacSearchPanel(Parts parts, QObject *parent)
    : QObject(parent), m_model(std::move(parts.model)), m_session(parts.session), m_rows(new MacSearchListModel(this))
{
    // A selection change rebuilds the rows too, because setResults takes the selected id along
    // with the results.
    connect(m_model.get(), &MacSearchModel::resultsChanged, this, &MacSearchPanel::showResults);
    connect(m_model.get(), &MacSearchModel::selectionChanged, this, &MacSearchPanel::showResults);
    connect(m_model.get(), &MacSearchModel::serverStateChanged, this, &MacSearchPanel::textsChanged);
    // With no store, the search never runs again when the data changes.
    if (parts.store)
        connect(parts.store, &MacDataStore::revisionChanged, m_model.get(), &MacSearchModel::runStorePass);
}

MacSearchPanel::~MacSearchPanel() = default;

QString MacSearchPanel::query() const
{
    return m_model->query();
}

void MacSearchPanel::setQuery(const QString &query)
{
    // An equal query emits nothing, so a QML binding that writes back the same text causes no
    // extra signals.
    if (query == m_model->query())
        return;
    m_model->setQuery(query);
    emit queryChanged();
    emit textsChanged();
}

namespace {

// Built anew on each call, so every getter reflects the model at that moment; resultCount counts
// tasks plus projects.
MacSearchPanelTexts::State stateOf(const MacSearchModel &model)
{
    MacSearchPanelTexts::State state;
    state.trimmedQuery = model.trimmedQuery();
    state.taskResultCount = static_cast<int>(model.taskResults().size());
    state.resultCount = state.taskResultCount + static_cast<int>(model.projectResults().size());
    state.taskMatchTotal = model.taskMatchTotal();
    state.isStoreReady = model.isStoreReady();
    state.hasServerAnswer = model.hasServerAnswer();
    state.serverFailed = model.serverFailure().has_value();
    return state;
}

} // namespace

QString MacSearchPanel::emptyMessage() const
{
    // The message and hasEmptyMessage compute the same thing from the same snapshot, so they
    // always agree.
    return MacSearchPanelTexts::emptyMessage(stateOf(*m_model)).value_or(QString());
}

bool MacSearchPanel::hasEmptyMessage() const
{
    return MacSearchPanelTexts::emptyMessage(stateOf(*m_model)).has_value();
}

QString MacSearchPanel::statusLine() const
{
    // Like the empty message, the status line is computed from the same snapshot as hasStatusLine.
    return MacSearchPanelTexts::statusLine(stateOf(*m_model)).value_or(QString());
}

bool MacSearchPanel::hasStatusLine() const
{
    return MacSearchPanelTexts::statusLine(stateOf(*m_model)).has_value();
}

int MacSearchPanel::selectedRow() const
{
    // -1 when nothing is selected; otherwise whatever row the row list holds for that id.
    return m_model->selectedId() ? m_rows->rowOfResult(*m_model->selectedId()) : -1;
}

void MacSearchPanel::moveSelection(int offset)
{
    m_model->moveSelection(offset);
}

void MacSearchPanel::hover(const QString &resultId)
{
    m_model->setSelectedId(resultId);
}

bool MacSearchPanel::submitSelection()
{
    const std::optional<MacSearchResult> selected = m_model->selectedResult();
    // False when nothing is selected or the selected id is not among the current results.
    return selected && openResult(selected->id());
}

bool MacSearchPanel::openResult(const QString &resultId)
{
    // Looks through the results in order for the first one with this id.
    for (const MacSearchResult &result : m_model->results()) {
        if (result.id() != resultId)
            continue;
        // Without a session, a found result still returns true even though nothing opens.
        if (!m_session)
            return true;
        // Every task opens on its own project's page, whichever project the hit carries.
        if (const auto *hit = result.taskHit()) {
            // The reveal is set before the surface is requested, so it is already pending when the
            // project page is asked for; a missing isCompleted counts as not completed.
            m_session->setPendingReveal(
                MacTaskReveal{hit->task.projectId, hit->task.id, hit->task.isCompleted.value_or(false), std::nullopt});
            m_session->setRequestedSurface(MacSurface::project(hit->task.projectId));
        } else {
            // Any result that is not a task hit is taken as a project hit.
            m_session->setRequestedSurface(MacSurface::project(result.projectHit()->id));
        }
        return true;
    }
    // An id that is not among the results opens nothing.
    return false;
}

void MacSearchPanel::showResults()
{
    // Runs for both model signals, so the rows, the texts and the selected row all follow each
    // change.
    m_rows->setResults(m_model->taskResults(), m_model->projectResults(), m_model->selectedId());
    emit textsChanged();
    emit selectionChanged();
}

#include "moc_MacSearchPanel.cpp"
