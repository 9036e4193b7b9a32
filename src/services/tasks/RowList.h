#pragma once

#include <QList>

#include <iterator>
#include <vector>

// Decoded rows arrive as a std::vector; the repositories hand them on as the QList their callers
// keep.
template <typename T>
QList<T> rowList(std::vector<T> rows)
{
    return QList<T>(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}
