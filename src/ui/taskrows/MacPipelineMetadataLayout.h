#pragma once

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <array>
#include <functional>
#include <optional>

// The three-slot layout of a task row's meta line: the leading item (slot 0) starts the first
// line at the left edge and the trailing group (slots 1 and 2) sits flush right, beside the
// leading item while at least three gaps separate them, else on the next line, else one item
// per line. A slot that measures zero in either direction counts as absent.
struct MacPipelineMetadataLayout {
    double gap = 0;
    double rowGap = 0;

    struct Result {
        QSizeF size;
        std::array<QRectF, 3> frames;
    };

    // `natural` are the children's sizes without a proposal; `fitted(i, width)` measures child i
    // again at a width narrower than its natural one and answers its size there.
    Result arrange(std::optional<double> proposedWidth, const std::array<QSizeF, 3> &natural,
                   const std::function<QSizeF(int, double)> &fitted) const;
};
