/*
 * Implements two byte rows whose control is a set of buttons. Bind makes each button's click end
 * the edit, Drive reproduces a user's clicks, and Value and SetValue read and show the byte
 * without any click. The speed group keeps its byte as the Tag of the button that is down; the
 * stepper keeps it in value_, which draw_ renders.
 */
#include "editors/page_button_rows.h"

#include <utility>

namespace editors {

TSpeedGroupRow::TSpeedGroupRow(std::string name,
                               std::vector<platform::forms::TSpeedButton*> buttons,
                               std::uint16_t offset)
    : TByteRow(offset, Index), name_(std::move(name)), buttons_(std::move(buttons)) {
    // These Tags are what Value reports and what Drive and SetValue index by.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->Tag = static_cast<std::intptr_t>(i);
}

void TSpeedGroupRow::Bind(std::function<void()> ended) {
    for (platform::forms::TSpeedButton* button : buttons_)
        button->OnClick = [ended](platform::core::TObject*) { ended(); };
}

void TSpeedGroupRow::Drive(int value) {
    // at() throws for a value no button carries, whereas SetValue ignores such a value.
    platform::forms::TSpeedButton& button = *buttons_.at(static_cast<std::size_t>(value));
    // As the mouse's release over the button does: down first, then its click.
    button.SetDown(true);
    button.Click();
}

int TSpeedGroupRow::Value() const {
    for (const platform::forms::TSpeedButton* button : buttons_)
        if (button->Down()) return static_cast<int>(button->Tag);
    // With no button down, the row reads as 0.
    return 0;
}

void TSpeedGroupRow::SetValue(int value) {
    if (value >= 0 && value < static_cast<int>(buttons_.size()))
        buttons_[static_cast<std::size_t>(value)]->SetDown(true);
}

TStepperRow::TStepperRow(std::string name, platform::forms::TControl& previous,
                         platform::forms::TControl& next, std::uint16_t offset, int highest,
                         std::function<void(int)> draw)
    : TByteRow(offset, Plain), name_(std::move(name)), previous_(previous), next_(next),
      highest_(highest), draw_(std::move(draw)) {}

void TStepperRow::Bind(std::function<void()> ended) {
    previous_.OnClick = [this, ended](platform::core::TObject*) { Step(-1, ended); };
    next_.OnClick = [this, ended](platform::core::TObject*) { Step(1, ended); };
}

void TStepperRow::Step(int by, const std::function<void()>& ended) {
    // A value past the highest (a record from elsewhere) still steps down, back into the range.
    if (by < 0 ? value_ <= 0 : value_ >= highest_) return;
    value_ += by;
    draw_(value_);
    ended();
}

void TStepperRow::Drive(int value) {
    // Each click moves value_ by at most one. The guard stops after 257 clicks, so a target below
    // 0 or above highest_ still ends the loop.
    for (int guard = 0; value_ != value && guard <= 256; ++guard)
        (value < value_ ? previous_ : next_).Click();
}

void TStepperRow::SetValue(int value) {
    value_ = value;
    draw_(value_);
}

} // namespace editors
