#pragma once

// The list that a scroll restore moves: found or not yet, how tall its content and its viewport
// are, and scrolling it.
class MacScrollTarget {
public:
    virtual ~MacScrollTarget() = default;
    // Whether an enclosing scroll view with content exists.
    virtual bool isAvailable() const = 0;
    virtual double contentHeight() const = 0;
    virtual double viewportHeight() const = 0;
    virtual void scrollTo(double offset) = 0;
};
