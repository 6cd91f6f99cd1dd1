/*
 * Holds four size limits and keeps each least limit from exceeding its greatest when both are set.
 * Every setter and Assign raises OnChange. ConstrainWidth and ConstrainHeight clamp a size to the
 * limits, and DefinePublishedProperties streams the limits that are not 0 back through the
 * setters.
 */
#include "platform/forms/size_constraints.h"

#include "platform/core/filer.h"

namespace platform::forms {

namespace {

// A limit of 0 or below is skipped. With least 100 and greatest 0, a value of 50 becomes 100. With
// greatest 80, a value of 120 becomes 80.
int Constrain(int value, int least, int greatest) {
    if (greatest > 0 && value > greatest) value = greatest;
    if (least > 0 && value < least) value = least;
    return value;
}

} // namespace

void TSizeConstraints::SetMaxHeight(int value) {
    // Setting the same value raises no change.
    if (value == maxHeight_) return;
    maxHeight_ = value;
    // A minimum of 200 drops to 150 when the maximum is set to 150. Setting a maximum of 0 lifts
    // the limit and leaves the minimum alone.
    if (value > 0 && value < minHeight_) minHeight_ = value;
    Change();
}

void TSizeConstraints::SetMaxWidth(int value) {
    if (value == maxWidth_) return;
    maxWidth_ = value;
    if (value > 0 && value < minWidth_) minWidth_ = value;
    Change();
}

void TSizeConstraints::SetMinHeight(int value) {
    if (value == minHeight_) return;
    minHeight_ = value;
    // A minimum above a maximum that is set raises the maximum. While the maximum is 0 it stays
    // unlimited.
    if (maxHeight_ > 0 && value > maxHeight_) maxHeight_ = value;
    Change();
}

void TSizeConstraints::SetMinWidth(int value) {
    if (value == minWidth_) return;
    minWidth_ = value;
    if (maxWidth_ > 0 && value > maxWidth_) maxWidth_ = value;
    Change();
}

int TSizeConstraints::ConstrainWidth(int width) const {
    return Constrain(width, minWidth_, maxWidth_);
}

int TSizeConstraints::ConstrainHeight(int height) const {
    return Constrain(height, minHeight_, maxHeight_);
}

void TSizeConstraints::Assign(const core::TPersistent* source) {
    const auto* other = dynamic_cast<const TSizeConstraints*>(source);
    // A source of another type is left to the base class.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The fields are copied without the setters, so one OnChange covers all four.
    maxHeight_ = other->maxHeight_;
    maxWidth_ = other->maxWidth_;
    minHeight_ = other->minHeight_;
    minWidth_ = other->minWidth_;
    Change();
}

void TSizeConstraints::DefinePublishedProperties(core::TFiler& filer) {
    TPersistent::DefinePublishedProperties(filer);
    // Limits of 0 are not written. Values read back go through the setters, each raising OnChange.
    filer.DefineInteger(
        "MaxHeight", maxHeight_, [this](std::int32_t value) { SetMaxHeight(value); },
        maxHeight_ != 0);
    filer.DefineInteger(
        "MaxWidth", maxWidth_, [this](std::int32_t value) { SetMaxWidth(value); }, maxWidth_ != 0);
    filer.DefineInteger(
        "MinHeight", minHeight_, [this](std::int32_t value) { SetMinHeight(value); },
        minHeight_ != 0);
    filer.DefineInteger(
        "MinWidth", minWidth_, [this](std::int32_t value) { SetMinWidth(value); }, minWidth_ != 0);
}

void TSizeConstraints::Change() {
    if (OnChange) OnChange(this);
}

} // namespace platform::forms
