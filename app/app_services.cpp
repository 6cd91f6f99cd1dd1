/*
 * Provides the user-interface services that the data model calls. It passes MIDI input from the
 * connection into the monitor window. It keeps pointers to the monitor and transfer windows that
 * clear themselves when those windows are destroyed. It opens an editor window chosen by the
 * element's dynamic type. The constructor installs the connection's monitor hook, and the
 * destructor removes that hook and both OnDestroy hooks, so no lambda capturing this outlives the
 * object. Lookups through MainWindow, FormPreviewSetup and FormNames may give null, and then the
 * call does nothing or returns null.
 */
#include "app/app_services.h"

#include "app/form_bank.h"
#include "app/form_global.h"
#include "app/form_monitor.h"
#include "app/form_names.h"
#include "app/form_preview_setup.h"
#include "app/form_transmet.h"
#include "editors/form_patch.h"
#include "editors/form_performance.h"
#include "editors/form_rhythm.h"
#include "editors/form_system.h"
#include "editors/rhythm_note_page.h"
#include "model/program/quintaron.h"
#include "platform/forms/screen.h"
#include "platform/win/shell_execute.h"

namespace app {

TAppServices::TAppServices(model::TMidiConnection& midi) : midi_(midi) {
    // The thru flag is passed on, so MonitorInput can echo the event into the output pane as well.
    midi_.OnMonitor = [this](const midi::TMyMidiEvent& event, bool thru) {
        MonitorInput(event, thru);
    };
}

// Delegating installs the monitor hook before the transfer window is taken.
TAppServices::TAppServices(model::TMidiConnection& midi, TFormTransmet& transmet)
    : TAppServices(midi) {
    SetTransferWindow(&transmet);
}

TAppServices::~TAppServices() {
    // The hook is cleared first, so input arriving during teardown no longer reaches MonitorInput.
    midi_.OnMonitor = nullptr;
    // Passing null unhooks each window's OnDestroy, which would otherwise write into this
    // destroyed object when that window closed later.
    SetMonitor(nullptr);
    SetTransferWindow(nullptr);
}

void TAppServices::SetTransferWindow(TFormTransmet* transmet) {
    // The old window's hook is cleared first. Otherwise, if that window were destroyed later, its
    // lambda would null the pointer to the new window.
    if (transmet_ != nullptr) transmet_->OnDestroy = nullptr;
    transmet_ = transmet;
    // The hook nulls the field when the window is destroyed, so TransferWindow never hands out a
    // pointer to a destroyed window.
    if (transmet_ != nullptr)
        transmet_->OnDestroy = [this](platform::core::TObject*) { transmet_ = nullptr; };
}

// Same scheme as SetTransferWindow, applied to the monitor.
void TAppServices::SetMonitor(TFormMonitor* monitor) {
    if (monitor_ != nullptr) monitor_->OnDestroy = nullptr;
    monitor_ = monitor;
    if (monitor_ != nullptr)
        monitor_->OnDestroy = [this](platform::core::TObject*) { monitor_ = nullptr; };
}

void TAppServices::MonitorAddMessage(std::span<const std::uint8_t> message) {
    // Outgoing messages go to the output pane; without a monitor they are dropped.
    if (monitor_ != nullptr) monitor_->AddMessage(message, monitor_->MemoOutput);
}

void TAppServices::EnableMenuItems() {
    // Does nothing until the main window assigns OnEnableMenuItems.
    if (OnEnableMenuItems) OnEnableMenuItems();
}

namespace {

// The element's window, shown as a child of the main window.
template <class Window, class... Args>
Window& ShowElementWindow(TFormquintaron& main, Args&&... args) {
    auto& window = main.Own<Window>(std::forward<Args>(args)...);
    // AfterConstruction runs before Show, so the window is set up before it appears.
    window.AfterConstruction();
    window.Show();
    return window;
}

// Bank and global windows fill their grids once shown.
template <class Window, class Elem>
model::TEditorView* ShowListWindow(TFormquintaron& main, Elem& elem) {
    auto& window = ShowElementWindow<Window>(main, elem);
    window.UpDateView();
    return &window.View();
}

} // namespace

// Each branch returns the new window's view. Patch and performance editors get the main window's
// drag info, while rhythm and system editors also get its clipboard.
model::TEditorView* TAppServices::CreateEditor(model::TLibElem& elem) {
    TFormquintaron* main = MainWindow();
    if (main == nullptr) return nullptr;
    // The global set is a bank too: it is asked first.
    if (auto* global = dynamic_cast<model::TGlobal*>(&elem))
        return ShowListWindow<TFormGlobal>(*main, *global);
    if (auto* bank = dynamic_cast<model::TBank*>(&elem))
        return ShowListWindow<TFormBank>(*main, *bank);
    if (auto* patch = dynamic_cast<model::TPatch*>(&elem))
        return &ShowElementWindow<editors::TFormPatch>(*main, *patch, main->DragInfo()).View();
    if (auto* performance = dynamic_cast<model::TPerformance*>(&elem))
        return &ShowElementWindow<editors::TFormPerformance>(*main, *performance, main->DragInfo())
                    .View();
    if (auto* rhythm = dynamic_cast<model::TRhythm*>(&elem))
        return &ShowElementWindow<editors::TFormRhythm>(*main, *rhythm, main->DragInfo(),
                                                        main->Clipboard())
                    .View();
    if (auto* system = dynamic_cast<model::TSystem*>(&elem))
        return &ShowElementWindow<editors::TFormSystem>(*main, *system, main->DragInfo(),
                                                        main->Clipboard())
                    .View();
    return nullptr;
}

std::optional<int> TAppServices::ActiveRhythmNoteKey() {
    TFormquintaron* main = MainWindow();
    if (main == nullptr) return std::nullopt;
    // Only a rhythm note page as active child gives a key; any other child, or none, gives
    // nullopt.
    if (auto* page = dynamic_cast<editors::TRhythmNotePage*>(main->ActiveMDIChild()))
        return page->KeySelector.KeySelected();
    return std::nullopt;
}

model::TTransferWindow* TAppServices::TransferWindow() {
    return transmet_;
}

model::TMidiFilePlayer* TAppServices::MediaPlayer() {
    TFormPreviewSetup* setup = FormPreviewSetup();
    // Null while the preview set-up dialog does not exist.
    return setup != nullptr ? &setup->MediaPlayer() : nullptr;
}

void TAppServices::ReloadNameLists() {
    if (TFormNames* names = FormNames()) names->Load();
}

void TAppServices::SetScreenCursor(int cursor) {
    platform::forms::Screen().SetCursor(cursor);
}

std::intptr_t TAppServices::OpenUrl(const std::string& url) {
    // The platform call's result is returned unchanged.
    return platform::win::ShellExecuteOpen(url);
}

void TAppServices::MonitorInput(const midi::TMyMidiEvent& event, bool thru) {
    // Input is shown only while a monitor exists, the application state exists and its MonitorOpen
    // flag is set; otherwise the event is dropped.
    if (monitor_ == nullptr || model::AppState() == nullptr || !model::AppState()->MonitorOpen)
        return;
    // An event carrying Sysex bytes is shown as those bytes; any other event goes through
    // AddMessageMidi.
    if (!event.Sysex.empty()) {
        monitor_->AddMessage(event.Sysex, monitor_->MemoInput);
        if (thru) monitor_->AddMessage(event.Sysex, monitor_->MemoOutput);
    } else {
        monitor_->AddMessageMidi(event, monitor_->MemoInput);
        if (thru) monitor_->AddMessageMidi(event, monitor_->MemoOutput);
    }
}

} // namespace app
