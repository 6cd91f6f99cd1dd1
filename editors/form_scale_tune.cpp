/*
 * Edits the scale tunes of one system, one part at a time. The part buttons set selected_, and
 * TScaleTuneRecord reads it on every access, so the engine's rows, data and sends reach the tune
 * of the part last pressed. Twelve step rows, one per note, map the edits to offsets 0..11 with a
 * bias of 64. Each scale tune has its own undo list, picked by selected_, and Revert All empties
 * every list into the data before one send. Copy and Paste go through the shared part clipboard,
 * and PageSystem must be set before the constructor runs.
 */
#include "editors/form_scale_tune.h"

#include "editors/labelled_controls.h"
#include "platform/forms/place_control.h"

#include <cassert>
#include <memory>
#include <string>

namespace editors {

model::TSystem* TFormScaleTune::PageSystem = nullptr;

namespace {

// Both the base page and the record need the system before any member of the page exists, so the
// static set by the opener is read here, twice in the constructor's initialiser list.
model::TSystem& TakeSystem() {
    assert(TFormScaleTune::PageSystem != nullptr && "the opener sets PageSystem first");
    return *TFormScaleTune::PageSystem;
}

// The scale tune the page shows, as the engine's record: it follows the part buttons.
class TScaleTuneRecord final : public TPageRecord {
public:
    // Keeps a reference to the page's selected_, not a copy, so each call below works on whichever
    // part is selected at that moment.
    TScaleTuneRecord(model::TSystem& system, const int& selected)
        : system_(system), selected_(selected) {}

    std::uint8_t GetParam(std::size_t n) const override { return Tune().GetParam(n); }
    void SetParam(std::size_t n, std::uint8_t value) override { Tune().SetParam(n, value); }
    // The page stores one byte at a time; a run goes byte by byte.
    void SetParams(std::size_t first, std::span<const std::uint8_t> values) override {
        for (std::size_t i = 0; i < values.size(); ++i)
            Tune().SetParam(first + i, values[i]);
    }
    void SendAll() const override { system_.SendAll(); }
    std::span<std::uint8_t> Data() override { return Tune().Data(); }
    // Every part reports the same slot, the system's ScaleTuneWindow.
    model::TEditorSlot& Slot() override { return system_.ScaleTuneWindow; }

private:
    // selected_ is the 1-based Tag of the pressed button and is passed to ScaleTune as it stands.
    model::TPartScaleTune& Tune() const { return system_.ScaleTune(selected_); }
    model::TSystem& system_;
    const int& selected_;
};

// Indexed by note number minus one, so note 1 is C and note 12 is B.
const char* const NoteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

constexpr int PartTop = 26;
constexpr int PartWidth = 30;
constexpr int TuneTop = 64;
constexpr int TuneRowHeight = 27;
constexpr int PageWidth = 560;

} // namespace

TFormScaleTune::TFormScaleTune(forms::TComponent* owner, model::TClipboard& clipboard)
    : TSystemPage(owner, TakeSystem(), std::make_unique<TScaleTuneRecord>(TakeSystem(), selected_),
                  HelpContextNumber, "Scale Tune"),
      CopyBtn(forms::PlaceControl<forms::TBitBtn>(*this, PanelBtn, 0, 4, 75, 25, "Copy")),
      PasteBtn(forms::PlaceControl<forms::TBitBtn>(*this, PanelBtn, 0, 4, 75, 25, "Paste")),
      BtnReverAll(
          forms::PlaceControl<forms::TBitBtn>(*this, PanelBtn, 0, 4, 90, 25, "&Revert All")),
      clipboard_(clipboard) {
    SetCaption("Scale Tune");
    forms::PlaceControl<forms::TLabel>(*this, *this, 8, 8, 120, 15, "Selected Part");
    // Buttons step PartWidth apart, so part 3 sits at 8 + 2 * 30 = 68. The last one, the patch
    // mode tune, is wider at 70.
    for (int part = 1; part <= model::ScaleTuneCount; ++part) {
        const bool patchMode = part == model::ScaleTuneCount;
        auto& button = forms::PlaceControl<forms::TSpeedButton>(
            *this, *this, 8 + (part - 1) * PartWidth, PartTop, patchMode ? 70 : PartWidth - 2, 22,
            patchMode ? "Patch Mode" : std::to_string(part));
        button.Name = "SpeedButton" + std::to_string(part);
        button.Tag = part;
        button.SetGroupIndex(1);
        button.OnClick = [this](forms::TObject* sender) { SpeedButton1Click(sender); };
        SpeedButton[static_cast<std::size_t>(part - 1)] = &button;
    }
    for (int n = 1; n <= NoteCount; ++n) {
        // Six notes per column: note 7 (F#) gives column 1 and row 0, so left 8 + 260 = 268 and
        // top 64.
        const int column = (n - 1) / 6;
        const int row = (n - 1) % 6;
        const std::string label = std::string("Tune For ") + NoteNames[n - 1];
        auto& edit =
            PlaceLabelledField(*this, *this, 8 + column * 260, TuneTop + row * TuneRowHeight, 100,
                               label.c_str(), controls::TEditType::MinMaxS, -64, 63);
        edit.Name = n == 10 ? "tune10" : "Tune" + std::to_string(n);
        edit.Tag = n;
        Tune[static_cast<std::size_t>(n - 1)] = &edit;
        // The tuning -64..63 is stored at offset n - 1 as value + 64, so -64 writes 0 and 63
        // writes 127.
        AddRow<TStepRow>(edit.Name, edit, static_cast<std::uint16_t>(n - 1), Bias(64));
    }
    CopyBtn.OnClick = [this](forms::TObject* sender) { CopyBtnClick(sender); };
    PasteBtn.OnClick = [this](forms::TObject* sender) { PasteBtnClick(sender); };
    BtnReverAll.OnClick = [this](forms::TObject* sender) { BtnReverAllClick(sender); };
    // Shown, the page opens on part 1 whichever part it showed last; only part 1's history goes.
    OnShow = [this](forms::TObject* sender) {
        selected_ = 1;
        SpeedButton[0]->SetDown(true);
        FormShow(sender);
    };
    // The buttons go below the sixth note row, at 64 + 6 * 27 + 12 = 238. Copy, Paste and Revert
    // All are then moved in from the right edge to 295, 378 and 453.
    PlaceButtons(TuneTop + 6 * TuneRowHeight + 12, PageWidth);
    CopyBtn.SetLeft(PageWidth - 3 * 83 - 16);
    PasteBtn.SetLeft(PageWidth - 2 * 83 - 16);
    BtnReverAll.SetLeft(PageWidth - 83 - 24);
    SpeedButton[0]->SetDown(true);
}

model::TUndoList& TFormScaleTune::UndoList() {
    // at() throws when selected_ lies outside 1..the tune count, instead of reading past the
    // array.
    return undoLists_.at(static_cast<std::size_t>(selected_ - 1));
}

void TFormScaleTune::ClearUndo() {
    for (model::TUndoList& list : undoLists_)
        list.Clear();
    CheckBtnEnabled();
}

void TFormScaleTune::ShowMore() {
    // Paste stays disabled until the clipboard holds a scale tune.
    PasteBtn.SetEnabled(clipboard_.ScaleTuneHeld);
}

void TFormScaleTune::SpeedButton1Click(forms::TObject* Sender) {
    const auto* button = dynamic_cast<const forms::TSpeedButton*>(Sender);
    // Only a speed button carries a part number in Tag, so any other sender is ignored.
    if (button == nullptr) return;
    selected_ = static_cast<int>(button->Tag);
    Updateview();
}

void TFormScaleTune::BtnReverAllClick(forms::TObject*) {
    for (int part = 1; part <= model::ScaleTuneCount; ++part) {
        model::TUndoList& list = undoLists_.at(static_cast<std::size_t>(part - 1));
        // Values are written straight into each tune's data, with no per-byte send and no new undo
        // entry; the single SendAll at the end carries them all.
        const auto data = System().ScaleTune(part).Data();
        std::uint16_t offset = 0;
        std::uint8_t value = 0;
        std::uint8_t count = 0;
        // Newest first, so that each byte keeps the oldest value pushed for it.
        while (list.Pop(offset, value, count))
            if (offset < data.size()) data[offset] = value;
    }
    // The view returns to part 1 afterwards, as it does when the page is shown.
    selected_ = 1;
    SpeedButton[0]->SetDown(true);
    Updateview();
    System().SendAll();
}

void TFormScaleTune::CopyBtnClick(forms::TObject*) {
    clipboard_.CopyScaleTune(System().ScaleTune(selected_));
    // Paste is enabled at once, since the clipboard now holds a tune.
    PasteBtn.SetEnabled(true);
}

void TFormScaleTune::PasteBtnClick(forms::TObject*) {
    if (!clipboard_.ScaleTuneHeld) return;
    clipboard_.PasteScaleTune(System().ScaleTune(selected_));
    // The tuning is changed as by an edit: the library must not take it for saved.
    System().SetModified();
    Updateview();
    // The whole system is sent, because a paste changes every note of the tune at once.
    System().SendAll();
}

} // namespace editors
