#pragma once
// The least and greatest size a control may take (TSizeConstraints), a persistent the control
// owns. A limit of 0 does not apply.

#include "platform/core/persistent.h"

#include <functional>

namespace platform::forms {

class TSizeConstraints : public core::TPersistent {
public:
    TSizeConstraints() = default;
    TSizeConstraints(const TSizeConstraints&) = delete;
    TSizeConstraints& operator=(const TSizeConstraints&) = delete;

    int MaxHeight() const { return maxHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MinHeight() const { return minHeight_; }
    int MinWidth() const { return minWidth_; }
    // A least size above the greatest raises the greatest; a greatest below the least lowers the
    // least, so that the two never contradict each other.
    void SetMaxHeight(int value);
    void SetMaxWidth(int value);
    void SetMinHeight(int value);
    void SetMinWidth(int value);

    // The greatest limit first, then the least: where both apply the least wins.
    int ConstrainWidth(int width) const;
    int ConstrainHeight(int height) const;

    void Assign(const core::TPersistent* source) override;

    // Each change of a limit.
    std::function<void(core::TObject* sender)> OnChange;

protected:
    // Each limit that is not 0.
    void DefinePublishedProperties(core::TFiler& filer) override;

private:
    void Change();

    int maxHeight_ = 0;
    int maxWidth_ = 0;
    int minHeight_ = 0;
    int minWidth_ = 0;
};

} // namespace platform::forms
