/*
 * Implements the shared element popup. PopupOn selects the clicked entry, records it as subject_
 * and opens the menu near the click. Each item's handler then acts on subject_ and does nothing
 * while it is null. Before the menu shows, PopupMenuPopup sets the file captions for library rows
 * and disables import and export for rhythm kinds. Send and Receive also need model::MidiReady.
 * Import and export reuse the load and save handlers, with the application state's
 * ImportExportMode set around the call.
 */
#include "app/elem_popup.h"

#include "app/form_edit.h"
#include "model/editing/selection.h"
#include "model/elements/global.h"
#include "model/elements/library.h"
#include "model/print/print_routines.h"
#include "model/program/quintaron.h"
#include "platform/forms/forms.h"

namespace app {

namespace {

// Pixels added to the popup's X.
constexpr int PopupRight = 15;

} // namespace

// Items are added in menu order, and each reference names the item it was created as.
TElemPopup::TElemPopup(forms::TComponent* owner, forms::TDrawGrid& Grid, int Down,
                       std::function<void()> Loaded)
    : TPopupMenu(owner), LoadSysex(Items().Add("Load Sysex")), SaveSysex(Items().Add("Save Sysex")),
      N1(Items().Add("-")), ImportFrom(Items().Add("Import From Synth")),
      ExportTo(Items().Add("Export To Synth")), N2(Items().Add("-")), Send(Items().Add("Send")),
      Receive(Items().Add("Receive")), N3(Items().Add("-")), edit(Items().Add("Edit")),
      Print(Items().Add("Print")), Open(Items().Add("Open")), grid_(Grid), down_(Down),
      loaded_(std::move(Loaded)) {
    OnPopup = [this](forms::TObject*) { PopupMenuPopup(); };
    LoadSysex.OnClick = [this](forms::TObject*) { LoadSysexClick(); };
    SaveSysex.OnClick = [this](forms::TObject*) { SaveSysexClick(); };
    ImportFrom.OnClick = [this](forms::TObject*) { ImportExport(&TElemPopup::LoadSysexClick); };
    ExportTo.OnClick = [this](forms::TObject*) { ImportExport(&TElemPopup::SaveSysexClick); };
    Send.OnClick = [this](forms::TObject*) {
        if (subject_ != nullptr && model::MidiReady()) subject_->Transmit(false);
    };
    Receive.OnClick = [this](forms::TObject*) {
        if (subject_ == nullptr || !model::MidiReady()) return;
        subject_->Receive(false);
        // Redrawn because receiving may change what the subject's row shows.
        grid_.Invalidate();
    };
    edit.OnClick = [this](forms::TObject*) {
        if (subject_ == nullptr) return;
        EditElement(*subject_);
        grid_.Invalidate();
    };
    Print.OnClick = [this](forms::TObject*) { PrintClick(); };
    Open.OnClick = [this](forms::TObject*) {
        if (subject_ != nullptr) subject_->OpenEditor();
    };
}

void TElemPopup::PopupOn(std::vector<std::unique_ptr<model::TLibElem>>& Elems, int Entry, int X,
                         int Y) {
    // Entry must be a valid index; the grid calls this only for entry >= 0. Repaint draws at once,
    // so the row shows selected while the menu is open.
    model::SelectByClick(Elems, Entry, model::scPlain);
    grid_.Repaint();
    subject_ = Elems[static_cast<std::size_t>(Entry)].get();
    // The click's point is taken as one of the window's client area: the offsets below bring it
    // back to about where the grid, that far inside the window, was clicked.
    forms::TWinControl* window = &grid_;
    // Walks up to the first form, or to the topmost parent if there is none.
    while (window->Parent() != nullptr && dynamic_cast<forms::TCustomForm*>(window) == nullptr)
        window = window->Parent();
    const forms::TPoint point = window->ClientToScreen({X, Y});
    SetPopupComponent(&grid_);
    // For example, a client point mapped to screen (400, 300) with down_ 30 opens the menu at
    // (415, 330).
    Popup(point.X + PopupRight, point.Y + down_);
}

void TElemPopup::PopupMenuPopup() {
    if (subject_ == nullptr) return;
    if (namesFiles_) {
        const bool global = subject_->Type == model::etGlobal;
        LoadSysex.Caption = global ? "Load Global" : "Load SysEx";
        SaveSysex.Caption = global ? "Save Global" : "Save SysEx";
    }
    // Rhythms and rhythm banks cannot import or export; ExportTo follows ImportFrom.
    ImportFrom.Enabled = subject_->Type != model::etRhythm && subject_->Type != model::etRhythmBank;
    ExportTo.Enabled = ImportFrom.Enabled;
}

void TElemPopup::LoadSysexClick() {
    if (subject_ == nullptr) return;
    // A global set loads through its own global-file routine.
    if (auto* global = dynamic_cast<model::TGlobal*>(subject_))
        global->LoadGlobalFile();
    else
        subject_->LoadSysExFile();
    // loaded_ runs before the grid is invalidated, so the window's update comes before the
    // repaint.
    if (loaded_) loaded_();
    grid_.Invalidate();
}

void TElemPopup::SaveSysexClick() {
    if (subject_ == nullptr) return;
    if (auto* global = dynamic_cast<model::TGlobal*>(subject_))
        global->SaveGlobalFile(true);
    else
        subject_->SaveSysExFile(true);
}

void TElemPopup::ImportExport(void (TElemPopup::*action)()) {
    model::TQuintaron* state = model::AppState();
    state->ImportExportMode = true;
    // If the action throws, the flag is reset before rethrowing, so the mode never stays on.
    try {
        (this->*action)();
    } catch (...) {
        state->ImportExportMode = false;
        throw;
    }
    state->ImportExportMode = false;
}

void TElemPopup::PrintClick() {
    if (subject_ == nullptr) return;
    // The subject's root passes as a library, or as null when the root is not one.
    model::PrintBegin(dynamic_cast<const model::TLibrary*>(subject_->Root()));
    // y starts at the page top and is handed to the subject's Print.
    int y = model::PrintPageTop;
    subject_->Print(y, false);
    model::PrintEnd();
}

} // namespace app
