/*
 * Flattens the search's task and project hits into the panel's list rows and serves each row's
 * fields to QML through named roles. setResults rebuilds every row, puts a label row above each
 * non-empty group, and hands the list to the keyed base, which reconciles by key. data reads hit
 * rows through MacSearchRowPresentation and answers label rows with empty values.
 */
#include "viewmodels/search/MacSearchListModel.h"

#include "viewmodels/search/MacSearchRowPresentation.h"

void MacSearchListModel::setResults(const QList<MacSearchResult> &tasks, const QList<MacSearchResult> &projects,
                                    const std::optional<QString> &selectedId)
{
    QList<MacSearchListRow> rows;
    // A hit row's key is the result's id, so a hit that stays listed keeps its row across updates.
    // The row is marked selected only when selectedId holds that same id.
    const auto add = [&](const MacSearchResult &result) {
        const QString id = result.id();
        rows.append({id, result, {}, false, selectedId == id});
    };
    if (!tasks.isEmpty()) {
        // A group with no hits gets no label row. Label rows carry no result, which is what
        // isLabelRole reports.
        rows.append({QStringLiteral("label-tasks"), std::nullopt, QStringLiteral("Tasks"), false, false});
        for (const MacSearchResult &result : tasks)
            add(result);
    }
    if (!projects.isEmpty()) {
        // The Projects label is spaced only when task rows sit above it. For example, zero tasks
        // and two projects give the rows label-projects (not spaced) and then the two project
        // hits.
        rows.append(
            {QStringLiteral("label-projects"), std::nullopt, QStringLiteral("Projects"), !tasks.isEmpty(), false});
        for (const MacSearchResult &result : projects)
            add(result);
    }
    // countChanged is emitted only when replaceRows returns true.
    if (replaceRows(rows))
        emit countChanged();
}

QVariant MacSearchListModel::data(const QModelIndex &index, int role) const
{
    const MacSearchListRow *row = rowAt(index);
    // When rowAt finds no row for the index, every role answers an empty QVariant.
    if (!row)
        return {};
    const std::optional<MacSearchResult> &result = row->result;
    switch (role) {
    case keyRole:
        return row->key;
    case isLabelRole:
        return !result.has_value();
    case labelRole:
        return row->label;
    case isSpacedLabelRole:
        return row->isSpacedLabel;
    case resultIdRole:
        // Label rows answer hit roles with an empty string or false rather than an empty QVariant.
        return result ? result->id() : QString();
    case titleRole:
        return result ? MacSearchRowPresentation::title(*result) : QString();
    case subtitleRole:
        return result ? MacSearchRowPresentation::subtitle(*result) : QString();
    case isCompletedTaskRole:
        return result && MacSearchRowPresentation::isCompletedTask(*result);
    case iconRole:
        return result ? MacSearchRowPresentation::icon(*result) : QString();
    case fallbackSymbolRole:
        return result ? MacSearchRowPresentation::fallbackSymbol(*result) : QString();
    case tintTokenRole:
        return result ? MacSearchRowPresentation::tintToken(*result) : QString();
    case isSelectedRole:
        return row->isSelected;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacSearchListModel::roleNames() const
{
    // These names are the properties QML delegates read; keyRole is exposed as rowKey.
    return {
        {keyRole, "rowKey"},          {isLabelRole, "isLabel"},
        {labelRole, "label"},         {isSpacedLabelRole, "isSpacedLabel"},
        {resultIdRole, "resultId"},   {titleRole, "title"},
        {subtitleRole, "subtitle"},   {isCompletedTaskRole, "isCompletedTask"},
        {iconRole, "icon"},           {fallbackSymbolRole, "fallbackSymbol"},
        {tintTokenRole, "tintToken"}, {isSelectedRole, "isSelected"},
    };
}

#include "moc_MacSearchListModel.cpp"
