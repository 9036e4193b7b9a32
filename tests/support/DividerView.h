#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>

#include <string>

// The divider marks a view shows of a list that draws a divider under every row but the last,
// kept as a ListView keeps its delegates: a row's mark is read when the row arrives or is
// announced changed, and travels with the row through moves.
class DividerView {
public:
    DividerView(QAbstractItemModel &model, int isLastRole) : m_model(model), m_role(isLastRole)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            m_shown.append(read(row));
        using Model = QAbstractItemModel;
        QObject::connect(&model, &Model::rowsInserted, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                m_shown.insert(row, read(row));
        });
        QObject::connect(&model, &Model::rowsRemoved,
                         [this](const QModelIndex &, int first, int last) { m_shown.remove(first, last - first + 1); });
        QObject::connect(&model, &Model::rowsMoved,
                         [this](const QModelIndex &, int first, int, const QModelIndex &, int destination) {
                             m_shown.move(first, destination > first ? destination - 1 : destination);
                         });
        QObject::connect(&model, &Model::dataChanged,
                         [this](const QModelIndex &top, const QModelIndex &bottom, const QList<int> &roles) {
                             if (!roles.isEmpty() && !roles.contains(m_role))
                                 return;
                             for (int row = top.row(); row <= bottom.row(); ++row)
                                 m_shown[row] = read(row);
                         });
    }

    // One letter a row: "L" for the row drawn as last, "-" for a row with a divider under it.
    std::string shown() const
    {
        std::string marks;
        for (const bool last : m_shown)
            marks += last ? 'L' : '-';
        return marks;
    }

    // What a view shows once every change was announced: a divider under all rows but the last.
    static std::string onlyLastMarked(int count)
    {
        return count > 0 ? std::string(count - 1, '-') + 'L' : std::string();
    }

private:
    bool read(int row) const { return m_model.data(m_model.index(row, 0), m_role).toBool(); }

    QAbstractItemModel &m_model;
    int m_role;
    QList<bool> m_shown;
};
