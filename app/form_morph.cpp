/*
 * Morphs two patches into a scratch patch, sending it to the instrument and auditioning it. The
 * single window is registered in formMorph, and MorphPatches gives it two source patches and the
 * library window that will receive any result, then shows it modally. FormShow builds the scratch
 * patch at factor 0 from the parameter groups that are checked. A slider change or Play resends
 * the patch and starts Starter; the Starter tick plays the preview note and starts Timer1, and the
 * Timer1 tick ends that note. While Play is running, each Timer1 tick moves the slider on by the
 * step and starts the cycle again, until the maximum factor. Create Bank fills a new patch bank in
 * the target library with the morph at each factor from 0 to MorphFactorMax.
 */
#include "app/form_morph.h"

#include "app/app_images.h"
#include "app/form_library.h"
#include "model/elements/bank.h"
#include "model/elements/element_factory.h"
#include "model/elements/library.h"
#include "model/preview/preview.h"
#include "platform/forms/place_control.h"

#include <cstdio>
#include <string>

namespace app {

namespace {

// Set by the constructor and cleared by the destructor; FormMorph returns null while no window
// exists.
TFormMorph* formMorph = nullptr;

// Starter's delay, and Timer1's first interval, which is also the Note Length edit's starting
// value.
constexpr int MorphHelpContext = 39;
constexpr int StarterMillis = 500;
constexpr int DefaultNoteLength = 1000;
// The upper bounds of the Note Length and Step Length edits, whose lower bounds are both 1.
constexpr int MaxNoteLength = 20000;
constexpr int MaxMorphStep = 10;
// A common parameter that FormShow compares between A and B: the EFX box is enabled only when the
// two values are equal.
constexpr std::size_t EfxTypeParameter = 12;
// The type code handed to CreateElemByType for the new bank; the dynamic_cast in CreateBankClick
// checks what comes back.
constexpr std::int16_t PatchBankType = 1;
// Bank patch i holds the morph at factor i, so the last patch in the bank is the one at the
// maximum factor.
constexpr int LastBankPatch = MorphFactorMax;

// The "Include Parameter" boxes stand in two columns of ten.
constexpr int IncludeRows = 10;
constexpr int IncludeColumn = 184;
constexpr int BoxPitch = 21;
constexpr int BoxTop = 20;

// place 0 to 9 fills the first column and 10 to 19 the second. For example, place 13 lands at
// x=10+184=194, y=20+3*21=83.
forms::TCheckBox& IncludeBox(forms::TForm& form, forms::TGroupBox& group, int place,
                             const char* caption) {
    return forms::PlaceControl<forms::TCheckBox>(
        form, group, 10 + place / IncludeRows * IncludeColumn,
        BoxTop + place % IncludeRows * BoxPitch, 170, 17, caption);
}

forms::TCheckBox& MorphOnBox(forms::TForm& form, forms::TGroupBox& group, int place,
                             const char* caption) {
    return forms::PlaceControl<forms::TCheckBox>(form, group, 10, BoxTop + place * BoxPitch, 80, 17,
                                                 caption);
}

// The edit takes whole numbers from 1 to max, and code is its starting value.
controls::TMyEdit& MinMaxEdit(forms::TForm& form, forms::TGroupBox& group, int max, int code) {
    auto& edit = forms::PlaceControl<controls::TMyEdit>(form, group, 8, 18, 88, 21);
    edit.SetEditType(controls::TEditType::MinMax);
    edit.Min = 1;
    edit.Max = max;
    edit.Step = 1;
    edit.SetCode(code);
    return edit;
}

// The horizontal factor slider: its value box at the top right, the track below.
void ShapeSlider(controls::TPanSlider& slider) {
    slider.BorderStyle = forms::bsSingleBorder;
    slider.BevelWidth = 2;
    slider.SetVertical(false);
    slider.SetSLeft(10);
    slider.SetSTop(25);
    slider.SetSWidth(256);
    slider.SetSHeight(20);
    slider.SetELeft(232);
    slider.SetETop(5);
    slider.SetEWidth(34);
    slider.SetEHeight(15);
    slider.SetThumbHeight(9);
    slider.SetTrackWidth(7);
    slider.SetMin(0);
    // The slider's value is the morph factor, from 0 to MorphFactorMax.
    slider.SetMax(MorphFactorMax);
}

// "Morph" and the position in three digits: "Morph007".
std::string StepName(int position) {
    // Four bytes hold three digits and the terminator, so positions up to 999 keep all their
    // digits.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", position);
    return std::string("Morph") + digits;
}

} // namespace

TFormMorph* FormMorph() {
    return formMorph;
}

// Does nothing when no morph window exists; otherwise the sources are set before the modal loop
// starts.
void MorphPatches(model::TPatch& A, model::TPatch& B, TFormLibrary& Target) {
    TFormMorph* window = FormMorph();
    if (window == nullptr) return;
    window->SetSources(A, B, Target);
    window->ShowModal();
}

TFormMorph::TFormMorph(forms::TComponent* owner)
    : TForm(owner), PatchEdit1(forms::PlaceControl<forms::TEdit>(*this, *this, 12, 24, 100, 21)),
      Slider(forms::PlaceControl<controls::TPanSlider>(*this, *this, 122, 8, 280, 54)),
      LabelFactor(forms::PlaceControl<forms::TLabel>(*this, Slider, 10, 6, 0, 15, "Morph Factor")),
      PatchEdit2(forms::PlaceControl<forms::TEdit>(*this, *this, 412, 24, 100, 21)),
      GroupMorphOn(
          forms::PlaceControl<forms::TGroupBox>(*this, *this, 12, 72, 100, 132, "Morph On")),
      Common(MorphOnBox(*this, GroupMorphOn, 0, "Common")),
      Tone1(MorphOnBox(*this, GroupMorphOn, 1, "Tone 1")),
      Tone2(MorphOnBox(*this, GroupMorphOn, 2, "Tone 2")),
      Tone3(MorphOnBox(*this, GroupMorphOn, 3, "Tone 3")),
      Tone4(MorphOnBox(*this, GroupMorphOn, 4, "Tone 4")),
      GroupInclude(forms::PlaceControl<forms::TGroupBox>(*this, *this, 122, 72, 390, 240,
                                                         "Include Parameter")),
      OnOff(IncludeBox(*this, GroupInclude, 0, " On/Off ")),
      Wavenumber(IncludeBox(*this, GroupInclude, 1, " Wave Number")),
      PanCtrlSwitch(IncludeBox(*this, GroupInclude, 2, " Pan Ctrl Switch")),
      Tonedelaymode(IncludeBox(*this, GroupInclude, 3, " Tone Delay Mode")),
      LfoExtSync(IncludeBox(*this, GroupInclude, 4, " LFO External sync")),
      Lfowaveform(IncludeBox(*this, GroupInclude, 5, " LFO Waveform")),
      LFOfademode(IncludeBox(*this, GroupInclude, 6, " LFO Fade Mode")),
      Outpuassign(IncludeBox(*this, GroupInclude, 7, " Output Assign")),
      TVABiasDir(IncludeBox(*this, GroupInclude, 8, " TVA Bias Direction")),
      TVFfiltertype(IncludeBox(*this, GroupInclude, 9, " TVF Filter Type")),
      efxparameter(IncludeBox(*this, GroupInclude, 10, " EFX Parameter")),
      chorusoutassign(IncludeBox(*this, GroupInclude, 11, " Chorus Ouput Assign")),
      Reverbtype(IncludeBox(*this, GroupInclude, 12, " Reverb Type")),
      efxoutassign(IncludeBox(*this, GroupInclude, 13, " EFX Output Assign")),
      Holdpeak(IncludeBox(*this, GroupInclude, 14, " Hold Peak")),
      Structuretype(IncludeBox(*this, GroupInclude, 15, " Structure Type")),
      Boosterlevel(IncludeBox(*this, GroupInclude, 16, " Booster Level")),
      StretchTuneDepth(IncludeBox(*this, GroupInclude, 17, " Stretch Tune Depth")),
      coarsetune(IncludeBox(*this, GroupInclude, 18, " Coarse Tune")),
      finetune(IncludeBox(*this, GroupInclude, 19, " Fine Tune")),
      GroupNoteLength(
          forms::PlaceControl<forms::TGroupBox>(*this, *this, 12, 208, 100, 50, "Note Length")),
      Notelength(MinMaxEdit(*this, GroupNoteLength, MaxNoteLength, DefaultNoteLength)),
      GroupStepLength(
          forms::PlaceControl<forms::TGroupBox>(*this, *this, 12, 262, 100, 50, "Step Length")),
      MorphStep(MinMaxEdit(*this, GroupStepLength, MaxMorphStep, 1)) {
    Name = "FormMorph";
    SetCaption("Patch Morphing");
    SetBorderStyle(forms::bsDialog);
    Position = forms::poScreenCenter;
    SetClientWidth(524);
    SetClientHeight(361);
    HelpContext = MorphHelpContext;
    // The buttons' row: bounds, caption, hint, click.
    forms::PlaceControls(
        *this,
        {
            {&Play, 12, 324, 44, 25, "", "Play", [this] { PlayClick(&Play); }},
            {&Stop, 62, 324, 44, 25, "", "Stop", [this] { StopClick(&Stop); }},
            {&CreateBank, 292, 324, 100, 25, "Create Bank", "",
             [this] { CreateBankClick(&CreateBank); }},
            {&Btnclose, 412, 324, 100, 25, "&Close", "", [this] { BtncloseClick(&Btnclose); }},
        });
    ShapeSlider(Slider);
    // The two boxes only show the sources' names and cannot be edited.
    for (forms::TEdit* edit : {&PatchEdit1, &PatchEdit2}) {
        edit->SetReadOnly(true);
        edit->SetMaxLength(static_cast<int>(model::ElemNameLength));
    }
    boxes_ = {&Common,
              &Tone1,
              &Tone2,
              &Tone3,
              &Tone4,
              &OnOff,
              &Wavenumber,
              &PanCtrlSwitch,
              &Tonedelaymode,
              &LfoExtSync,
              &Lfowaveform,
              &LFOfademode,
              &Outpuassign,
              &TVABiasDir,
              &TVFfiltertype,
              &efxparameter,
              &chorusoutassign,
              &Reverbtype,
              &efxoutassign,
              &Holdpeak,
              &Structuretype,
              &Boosterlevel,
              &StretchTuneDepth,
              &coarsetune,
              &finetune};
    // The boxes are set before their handlers are given: a box set by program clicks itself.
    // The two tune boxes start unchecked and have no handler: they count from the next change.
    for (forms::TCheckBox* box : boxes_) {
        if (box == &coarsetune || box == &finetune) continue;
        box->SetChecked(true);
        box->OnClick = [this](forms::TObject* sender) { SliderEndchange(sender); };
    }
    // Both timers stay off until a slider change, Play or a box click starts a cycle.
    DrawMorphGlyph(Play.Glyph(), TMorphGlyph::Play);
    DrawMorphGlyph(Stop.Glyph(), TMorphGlyph::Stop);
    Starter.SetEnabled(false);
    Starter.SetInterval(StarterMillis);
    Timer1.SetEnabled(false);
    Timer1.SetInterval(DefaultNoteLength);
    formMorph = this;

    OnShow = [this](forms::TObject* sender) { FormShow(sender); };
    OnClose = [this](forms::TObject* sender, forms::TCloseAction& action) {
        FormClose(sender, action);
    };
    // The slider starts a single audition when it stops moving, not on every intermediate value.
    Slider.OnEndchange = [this](forms::TObject* sender) { SliderEndchange(sender); };
    Notelength.OnEndChange = [this](forms::TObject* sender) { NoteLengthEndChange(sender); };
    // The step edit shares this handler, which reads only the note length; Timer1Timer reads the
    // step directly each time it runs.
    MorphStep.OnEndChange = [this](forms::TObject* sender) { NoteLengthEndChange(sender); };
    Starter.SetOnTimer([this](forms::TObject* sender) { StarterTimer(sender); });
    Timer1.SetOnTimer([this](forms::TObject* sender) { Timer1Timer(sender); });
}

TFormMorph::~TFormMorph() {
    if (formMorph == this) formMorph = nullptr;
}

// Must run before the window shows: FormShow and CreateBankClick do nothing without A and B.
void TFormMorph::SetSources(model::TPatch& A, model::TPatch& B, TFormLibrary& Target) {
    a_ = &A;
    b_ = &B;
    libraryWindow_ = &Target;
}

// Reads the boxes as they stand now. EFX parameters count only while the box is enabled, that is,
// while both patches use the same EFX type.
TMorphBoxes TFormMorph::Boxes() const {
    TMorphBoxes boxes;
    boxes.Common = Common.Checked();
    boxes.Tones = {Tone1.Checked(), Tone2.Checked(), Tone3.Checked(), Tone4.Checked()};
    boxes.OnOff = OnOff.Checked();
    boxes.Wavenumber = Wavenumber.Checked();
    boxes.PanCtrlSwitch = PanCtrlSwitch.Checked();
    boxes.Tonedelaymode = Tonedelaymode.Checked();
    boxes.LfoExtSync = LfoExtSync.Checked();
    boxes.Lfowaveform = Lfowaveform.Checked();
    boxes.LFOfademode = LFOfademode.Checked();
    boxes.Outpuassign = Outpuassign.Checked();
    boxes.TVABiasDir = TVABiasDir.Checked();
    boxes.TVFfiltertype = TVFfiltertype.Checked();
    boxes.efxparameter = efxparameter.Checked() && efxparameter.Enabled();
    boxes.chorusoutassign = chorusoutassign.Checked();
    boxes.Reverbtype = Reverbtype.Checked();
    boxes.efxoutassign = efxoutassign.Checked();
    boxes.Holdpeak = Holdpeak.Checked();
    boxes.Structuretype = Structuretype.Checked();
    boxes.Boosterlevel = Boosterlevel.Checked();
    boxes.StretchTuneDepth = StretchTuneDepth.Checked();
    boxes.coarsetune = coarsetune.Checked();
    boxes.finetune = finetune.Checked();
    return boxes;
}

bool TFormMorph::UseCommonParameter(int n) const {
    return app::UseCommonParameter(n, Boxes());
}

bool TFormMorph::UseToneParameter(int n) const {
    return app::UseToneParameter(n, Boxes());
}

// Does nothing before FormShow or after FormClose, while there is no scratch patch.
void TFormMorph::UpdatePatch(int Factor) {
    if (morphPatch_ == nullptr || a_ == nullptr || b_ == nullptr) return;
    app::MorphPatch(*morphPatch_, *a_, *b_, Factor, Boxes());
}

void TFormMorph::FormShow(forms::TObject*) {
    if (a_ == nullptr || b_ == nullptr) return;
    // A scratch patch of no library: computing it must not stamp A's library as modified nor
    // ask for it to be saved.
    morphPatch_ = std::make_unique<model::TPatch>(nullptr);
    efxparameter.SetEnabled(a_->Common->GetParam(EfxTypeParameter) ==
                            b_->Common->GetParam(EfxTypeParameter));
    PatchEdit1.SetText(a_->GetName());
    PatchEdit2.SetText(b_->GetName());
    // The audition starts at factor 0, and the patch is sent without a note being played.
    Slider.SetValue(0);
    UpdatePatch(0);
    morphPatch_->Transmit(true);
}

void TFormMorph::FormClose(forms::TObject*, forms::TCloseAction&) {
    // However the window closes, no tick may reach a patch that is gone, nor a note go on
    // sounding.
    const bool sounding = Timer1.Enabled();
    Starter.SetEnabled(false);
    Timer1.SetEnabled(false);
    if (sounding) model::PreviewNoteOff();
    playing_ = false;
    morphPatch_.reset();
}

void TFormMorph::SendAndPlay() {
    // The note starts later, on the Starter tick, not here.
    UpdatePatch(Slider.Value());
    if (morphPatch_ != nullptr) morphPatch_->Transmit(true);
    Starter.SetEnabled(true);
}

void TFormMorph::SliderEndchange(forms::TObject*) {
    // A change heard once: a run started by Play stops here.
    playing_ = false;
    SendAndPlay();
}

void TFormMorph::PlayClick(forms::TObject*) {
    playing_ = true;
    SendAndPlay();
}

void TFormMorph::StopClick(forms::TObject*) {
    Timer1.SetEnabled(false);
    model::PreviewNoteOff();
    playing_ = false;
}

// Starter fires once per cycle, then hands over to Timer1, which ends the note.
void TFormMorph::StarterTimer(forms::TObject*) {
    model::PreviewNoteOn();
    Starter.SetEnabled(false);
    Timer1.SetEnabled(true);
}

void TFormMorph::Timer1Timer(forms::TObject*) {
    model::PreviewNoteOff();
    if (!playing_) {
        Timer1.SetEnabled(false);
        return;
    }
    // For example, with the slider at MorphFactorMax-3 and a step of 10, the factor passes the
    // maximum: the slider is set to the maximum, that last patch still plays, and the next tick
    // stops the run.
    const int factor = Slider.Value() + MorphStep.Code();
    if (factor > MorphFactorMax) {
        Slider.SetValue(MorphFactorMax);
        playing_ = false;
    } else {
        Slider.SetValue(factor);
    }
    // Stays off until the next Starter tick has played the next note.
    Timer1.SetEnabled(false);
    SendAndPlay();
}

void TFormMorph::NoteLengthEndChange(forms::TObject*) {
    // Only Timer1's interval changes; the step is read from its own edit at each tick.
    Timer1.SetInterval(static_cast<std::uint32_t>(Notelength.Code()));
}

void TFormMorph::EndPreview() {
    Starter.SetEnabled(false);
    Timer1.SetEnabled(false);
    model::PreviewNoteOff();
}

void TFormMorph::BtncloseClick(forms::TObject*) {
    EndPreview();
    Close();
}

void TFormMorph::CreateBankClick(forms::TObject*) {
    EndPreview();
    // Shown modally, the window only takes its result here: the morph patch lives until the
    // modal loop ends, after this handler.
    Close();
    if (libraryWindow_ == nullptr || a_ == nullptr || b_ == nullptr) return;
    model::TLibrary& library = libraryWindow_->Library();
    std::unique_ptr<model::TLibElem> made = model::CreateElemByType(PatchBankType, &library);
    auto* bank = dynamic_cast<model::TPatchBank*>(made.get());
    if (bank == nullptr) return;
    library.Add(std::move(made));
    library.Saved = false;

    // The last patch becomes an exact copy of B only when every box, the two tune boxes included,
    // is checked. Otherwise it is the morph computed at the maximum factor.
    bool allChecked = true;
    for (const forms::TCheckBox* box : boxes_)
        allChecked = allChecked && box->Checked();

    bank->SetName("MorphBank", false);
    for (int i = 0; i <= LastBankPatch; ++i) {
        model::TLibElem& patch = bank->Elem(i);
        if (i == LastBankPatch && allChecked) {
            patch.Assign(*b_);
        } else {
            // Each patch is the scratch patch recomputed at factor i. Every patch after the first
            // is named by its factor, for example "Morph005".
            UpdatePatch(i);
            if (morphPatch_ != nullptr) patch.Assign(*morphPatch_);
            // Patch 0 is A itself and keeps A's name.
            if (i > 0) patch.SetName(StepName(i), false);
        }
        // None of the new patches comes out selected.
        patch.Selected = false;
    }
    // The patches took their places in memory from A and B: back to their own places.
    bank->SetMemory(bank->Memory);
    // Listed once named and filled, so that a sort by name or date places the bank as it is.
    libraryWindow_->RefreshList(true, true);
}

} // namespace app
