/*
 * Floating keyboard window that plays notes on the instrument. Pressing a key of the selector
 * sends a note-on on the preview channel and remembers the note and channel, so the matching
 * note-off later reaches the same channel. The end event either stops that note or plays a new
 * key. The octave buttons set baseOctave_, which is kept one above the stored octave. Place, width
 * and octave are read from the settings file's Keyboard section at creation. They are written back
 * at close, which also clears the application's KeyboardOpen flag and re-enables menu items.
 */
#include "app/form_keyboard.h"

#include "app/stored_bounds.h"
#include "controls/value_text.h"
#include "midi/midi_output.h"
#include "model/program/config.h"
#include "model/program/quintaron.h"
#include "model/program/ui_services.h"
#include "platform/core/exception.h"
#include "platform/core/ini_file.h"
#include "platform/forms/place_control.h"

#include <algorithm>
#include <string>

namespace app {

namespace pc = platform::core;

namespace {

constexpr const char* Section = "Keyboard";
constexpr const char* KeyboardCaption = "Keyboard";
constexpr int HelpKeyboard = 21;
constexpr int KeyboardWidth = 384;
constexpr int KeyboardHeight = 123;
constexpr int DefaultWidth = 200;
constexpr int KeyWidth = 10;
// The stored base octave is the lowest caption's value..the highest's.
constexpr int LowestOctave = -1;
constexpr int HighestOctave = 7;
// Nine buttons, -1 to 7.
constexpr int OctaveButtons = HighestOctave - LowestOctave + 1;
constexpr int ButtonLeft = 72;
constexpr int ButtonWidth = 25;
// The panel shows the selector from its first C (past the hidden leftmost key) to index 52.
constexpr int PanelWidth = 333;
constexpr int PanelHeight = 73;
constexpr int PanelBorder = 4;
// Panel3 starts at 4 + 321 = 325 and is 333 - 4 - 321 = 8 wide, covering the panel's right edge
// past the visible keys; Panel2 is one key plus a pixel wide, over the leftmost key.
constexpr int VisibleSelector = 321;

} // namespace

TFormKeyboard::TFormKeyboard(forms::TComponent* owner)
    : TForm(owner, forms::fsMDIChild),
      Panel1(forms::PlaceControl<forms::TPanel>(*this, *this, 0, 0, 376, 24)),
      Label1(forms::PlaceControl<forms::TLabel>(*this, Panel1, 8, 6, 60, 13, "Base Octave")),
      SpeedButtons{},
      Panel(forms::PlaceControl<forms::TPanel>(*this, *this, 21, 24, PanelWidth, PanelHeight)),
      KeySelector(forms::PlaceControl<controls::TKeySelector>(*this, Panel, PanelBorder,
                                                              PanelBorder, 500, 50)),
      Panel2(forms::PlaceControl<forms::TPanel>(*this, Panel, PanelBorder, PanelBorder,
                                                KeyWidth + 1, 50)),
      Panel3(forms::PlaceControl<forms::TPanel>(*this, Panel, PanelBorder + VisibleSelector, 0,
                                                PanelWidth - PanelBorder - VisibleSelector,
                                                PanelHeight)) {
    Name = "FormKeyboard";
    SetBorderStyle(forms::bsDialog);
    SetBorderIcons(forms::biSystemMenu | forms::biMinimize);
    Panel1.SetAlign(forms::alTop);
    Panel.BorderWidth = PanelBorder;
    for (forms::TPanel* cover : {&Panel2, &Panel3}) {
        cover->BevelOuter = forms::bvNone;
        // Raised above the selector so they hide what lies under them.
        cover->BringToFront();
    }
    KeySelector.SetKeyWidth(KeyWidth);
    // -1 means no key is held.
    KeySelector.SetKeySelected(-1);
    KeySelector.OnChange = [this](forms::TObject* sender) { KeySelectorChange(sender); };
    KeySelector.OnEndchange = [this](forms::TObject* sender) { KeySelectorEndchange(sender); };
    for (int i = 0; i < OctaveButtons; ++i) {
        auto& button = forms::PlaceControl<forms::TSpeedButton>(
            *this, Panel1, ButtonLeft + i * ButtonWidth, 2, ButtonWidth, 20,
            std::to_string(LowestOctave + i));
        button.Name = "SpeedButton" + std::to_string(i + 1);
        button.SetGroupIndex(1);
        // The octave this button stands for, read back by the click handler.
        button.Tag = LowestOctave + i;
        button.OnClick = [this](forms::TObject* sender) { SpeedButton1Click(sender); };
        SpeedButtons[static_cast<std::size_t>(i)] = &button;
    }
    OnCreate = [this](forms::TObject* sender) { FormCreate(sender); };
    OnShow = [this](forms::TObject* sender) { FormShow(sender); };
    OnResize = [this](forms::TObject* sender) { FormResize(sender); };
    OnClose = [this](forms::TObject* sender, forms::TCloseAction& action) {
        FormClose(sender, action);
    };
}

TFormKeyboard::~TFormKeyboard() = default;

void TFormKeyboard::FormCreate(forms::TObject*) {
    HelpContext = HelpKeyboard;
    if (model::AppState() != nullptr) model::AppState()->KeyboardOpen = true;
    lastNote_ = -1;
    int stored = LowestOctave;
    try {
        const pc::TIniFile ini(model::SettingsFileName);
        SetWidth(StoredSize(ini, Section, "Width", DefaultWidth, false));
        SetLeft(StoredPlace(ini, Section, "Left", 0, false));
        SetTop(StoredPlace(ini, Section, "Top", 0, true));
        stored = ini.ReadInteger(Section, "BaseOctave", LowestOctave);
    } catch (const pc::Exception&) {
        // Opens where it stands, at the lowest octave.
    }
    // A value no button shows would leave the octave unseen and its notes out of range.
    stored = std::clamp(stored, LowestOctave, HighestOctave);
    // A stored -1 gives 0 and a stored 4 gives 5, so key 0 then plays note 60.
    baseOctave_ = stored + 1;
    // The button index is the octave less the lowest, so -1 selects the first button.
    SpeedButtons[static_cast<std::size_t>(stored - LowestOctave)]->SetDown(true);
}

void TFormKeyboard::FormShow(forms::TObject*) {
    SetCaption(KeyboardCaption);
}

// Every resize sets the window back to 384 by 123.
void TFormKeyboard::FormResize(forms::TObject*) {
    SetHeight(KeyboardHeight);
    SetWidth(KeyboardWidth);
}

void TFormKeyboard::SpeedButton1Click(forms::TObject* Sender) {
    // Only a speed button sender changes the octave.
    if (const auto* button = dynamic_cast<const forms::TSpeedButton*>(Sender))
        baseOctave_ = static_cast<int>(button->Tag) + 1;
}

void TFormKeyboard::SendNote(int status, int channel, int note) {
    // A data byte of 80H or more would be taken for a status byte.
    if (note < 0 || note > 127) return;
    model::TQuintaron* state = model::AppState();
    // Nothing is sent while MIDI is offline or there is no output.
    if (state == nullptr || !state->Midi.Online()) return;
    midi::TMidiOutput* output = state->Midi.Output();
    if (output == nullptr) return;
    // Channels 1 to 16 become 0 to 15 in the status byte: on channel 10 a note-on 90H becomes 99H.
    const auto channelBits = static_cast<std::uint8_t>((channel - 1) & 0x0F);
    const auto velocity =
        static_cast<std::uint8_t>(std::clamp(state->Config.PreviewVelocity, 0, 127));
    output->SendShort(static_cast<std::uint8_t>(status | channelBits),
                      static_cast<std::uint8_t>(note), velocity);
}

void TFormKeyboard::StopNote() {
    // The note-off goes to the channel the note started on, even if the preview channel has
    // changed since.
    if (lastNote_ != -1) SendNote(0x80, lastChannel_, lastNote_);
    lastNote_ = -1;
}

void TFormKeyboard::KeySelectorChange(forms::TObject*) {
    if (KeySelector.KeySelected() == -1) return;
    StopNote();
    // High octaves can pass 127: the highest button gives base 8, and key 40 then gives 136, which
    // SendNote drops while lastNote_ still holds it.
    lastNote_ = KeySelector.KeySelected() + baseOctave_ * 12;
    const model::TQuintaron* state = model::AppState();
    // Channel 1 when there is no application state.
    lastChannel_ = state != nullptr ? state->PreviewChannel : 1;
    SendNote(0x90, lastChannel_, lastNote_);
    SetCaption(std::string(KeyboardCaption) + " ( Play note : " + controls::NoteToText(lastNote_) +
               " )");
}

void TFormKeyboard::KeySelectorEndchange(forms::TObject* Sender) {
    // The selector's end event comes at the press and again at the release, and a release let go
    // in another program never comes: the sounding key's own event stops it, any other key's
    // plays that key. A release over the hidden leftmost key ends the note as well.
    const int selected = KeySelector.KeySelected();
    if (selected == -1 || selected + baseOctave_ * 12 == lastNote_) {
        StopNote();
        // Clears the selection so the next press starts afresh.
        KeySelector.SetKeySelected(-1);
    } else {
        KeySelectorChange(Sender);
    }
    SetCaption(KeyboardCaption);
}

void TFormKeyboard::FormClose(forms::TObject*, forms::TCloseAction& Action) {
    // A key still held when the window closes is stopped first.
    StopNote();
    if (model::AppState() != nullptr) model::AppState()->KeyboardOpen = false;
    try {
        pc::TIniFile ini(model::SettingsFileName);
        ini.WriteInteger(Section, "Width", Width());
        ini.WriteInteger(Section, "Left", Left());
        ini.WriteInteger(Section, "Top", Top());
        // Written back one lower, the form FormCreate reads.
        ini.WriteInteger(Section, "BaseOctave", baseOctave_ - 1);
    } catch (const pc::Exception&) {
        // The next keyboard opens where this one opened.
    }
    if (model::TUiServices* ui = model::UiServices()) ui->EnableMenuItems();
    // The close action does nothing itself; Release ends the window.
    Action = forms::caNone;
    Release();
}

} // namespace app
