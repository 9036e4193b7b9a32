#pragma once

#include "viewmodels/common/DividedListModel.h"

// A Settings card's rows: a keyed list that draws a divider under every row but the last.
template <typename Row>
class MacSettingsListModel : public DividedListModel<Row> {
public:
    using DividedListModel<Row>::DividedListModel;
};
