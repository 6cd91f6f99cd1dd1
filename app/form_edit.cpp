/*
 * Property dialog for one library element, kept as a single instance in a file-level pointer.
 * EditElement stores the element and shows the dialog. FormShow uses the element's type and owner
 * to decide which of the name, memory choice and position may change, and fills them in. Any radio
 * click, name change or position change sets the changed flag. OK always writes the name, but
 * writes memory, temporary and number only through controls left enabled or visible.
 */
#include "app/form_edit.h"

#include "editors/name_text.h"
#include "model/elements/lib_elem.h"
#include "model/program/quintaron.h"
#include "platform/forms/place_control.h"

#include <algorithm>

namespace app {

namespace {

TFormEdit* formEdit = nullptr;

constexpr int EditHelpContext = 34;

// True for a system or global set itself, or for an element owned by a bank or global set; an
// element with no owner can move.
bool KeepsItsPlace(const model::TLibElem& elem) {
    if (elem.Type == model::etSystem || elem.Type == model::etGlobal) return true;
    if (elem.Owner == nullptr) return false;
    switch (elem.Owner->Type) {
    case model::etPatchBank:
    case model::etPerformanceBank:
    case model::etRhythmBank:
    case model::etGlobal:
        return true;
    default:
        return false;
    }
}

bool Single(const model::TLibElem& elem) {
    return elem.Type == model::etPatch || elem.Type == model::etPerformance ||
           elem.Type == model::etRhythm;
}

// False when there is no application state.
bool DataCardInstalled() {
    return model::AppState() != nullptr && model::AppState()->Config.DataCardInstalled;
}

} // namespace

TFormEdit* FormEdit() {
    return formEdit;
}

void EditElement(model::TLibElem& Elem) {
    TFormEdit* dialog = FormEdit();
    // Without the dialog the request is dropped.
    if (dialog == nullptr) return;
    dialog->Element = &Elem;
    dialog->ShowModal();
}

TFormEdit::TFormEdit(forms::TComponent* owner)
    : TForm(owner),
      LabelName(forms::PlaceControl<forms::TLabel>(*this, *this, 16, 12, 150, 13, "Name")),
      Editname(forms::PlaceControl<editors::TNameEdit>(*this, *this, 16, 28, 150, 21)),
      LabelPosition(forms::PlaceControl<forms::TLabel>(*this, *this, 184, 12, 60, 13, "Position")),
      Position(forms::PlaceControl<forms::TSpinEdit>(*this, *this, 184, 28, 60, 21)),
      GroupBox1(forms::PlaceControl<forms::TGroupBox>(*this, *this, 16, 60, 168, 97,
                                                      "Source/Destination")),
      User(forms::PlaceControl<forms::TRadioButton>(*this, GroupBox1, 12, 20, 144, 17,
                                                    " User Memory")),
      Card(forms::PlaceControl<forms::TRadioButton>(*this, GroupBox1, 12, 44, 144, 17,
                                                    " Card Memory")),
      Temp(forms::PlaceControl<forms::TRadioButton>(*this, GroupBox1, 12, 68, 144, 17,
                                                    " Temporary")),
      OKBtn(forms::PlaceControl<forms::TBitBtn>(*this, *this, 208, 96, 80, 25)),
      CancelBtn(forms::PlaceControl<forms::TBitBtn>(*this, *this, 208, 132, 80, 25)) {
    Name = "FormEdit";
    SetBorderStyle(forms::bsDialog);
    forms::TForm::Position = forms::poScreenCenter;
    SetClientWidth(304);
    SetClientHeight(169);
    Position.SetMinValue(1);
    // The default range; FormShow narrows it for each type.
    Position.SetMaxValue(128);
    OKBtn.SetKind(forms::bkOK);
    CancelBtn.SetKind(forms::bkCancel);
    formEdit = this;

    OnCreate = [this](forms::TObject* sender) { FormCreate(sender); };
    OnShow = [this](forms::TObject* sender) { FormShow(sender); };
    // All three radios share one handler, which refreshes the position and marks a change.
    for (forms::TRadioButton* radio : {&User, &Card, &Temp})
        radio->OnClick = [this](forms::TObject* sender) { UserClick(sender); };
    Editname.OnChange = [this](forms::TObject* sender) { EditnameChange(sender); };
    Position.OnChange = [this](forms::TObject* sender) { PositionChange(sender); };
    OKBtn.OnClick = [this](forms::TObject* sender) { OKBtnClick(sender); };
    CancelBtn.OnClick = [this](forms::TObject* sender) { CancelBtnClick(sender); };
}

TFormEdit::~TFormEdit() {
    if (formEdit == this) formEdit = nullptr;
}

void TFormEdit::FormCreate(forms::TObject*) {
    HelpContext = EditHelpContext;
}

void TFormEdit::FormShow(forms::TObject*) {
    if (Element == nullptr) return;
    model::TLibElem& elem = *Element;
    const bool single = Single(elem);
    // Set before CheckPosEnabled, which reads it.
    fixed_ = KeepsItsPlace(elem);
    SetCaption("Edit property of : " + elem.GetName());

    CheckPosEnabled();
    if (fixed_) Position.SetVisible(false);
    LabelPosition.SetVisible(Position.Visible());

    // The memory choice is closed to systems, global sets and fixed elements; Card also needs a
    // data card.
    User.SetEnabled(elem.Type != model::etSystem && elem.Type != model::etGlobal && !fixed_);
    Card.SetEnabled(User.Enabled() && DataCardInstalled());
    // Temporary is offered only to patches, performances and rhythm sets that are free to move.
    Temp.SetEnabled(single && !fixed_);

    LabelName.SetCaption(elem.GetTypeName() + " Name");
    Editname.SetMaxLength(static_cast<int>(model::ElemNameLength));
    Editname.SetText(elem.GetName());

    // Each check runs UserClick; the one checked last wins, so both flags show user memory.
    Temp.SetChecked(elem.Temporary);
    User.SetChecked(elem.Memory);
    Card.SetChecked(!elem.Temporary && !elem.Memory);

    // Types other than these three keep whatever maximum the previous show left; their position is
    // hidden anyway.
    if (elem.Type == model::etPatch) Position.SetMaxValue(128);
    if (elem.Type == model::etPerformance) Position.SetMaxValue(32);
    if (elem.Type == model::etRhythm) Position.SetMaxValue(2);
    // Clamped into range: a performance numbered 40 shows 32, and a number of 0 shows 1.
    Position.SetValue(std::clamp<int>(elem.Number, 1, Position.MaxValue()));

    // Reset last, because the checks above run UserClick, which sets it.
    changed_ = false;
    SetActiveControl(&Editname);
}

void TFormEdit::CheckPosEnabled() {
    // Checking Temporary hides the position, and unchecking it brings the position back.
    const bool shown = Element != nullptr && Single(*Element) && !Temp.Checked() && !fixed_;
    Position.SetVisible(shown);
    LabelPosition.SetVisible(shown);
}

void TFormEdit::UserClick(forms::TObject*) {
    CheckPosEnabled();
    changed_ = true;
}

void TFormEdit::EditnameChange(forms::TObject*) {
    changed_ = true;
}

void TFormEdit::PositionChange(forms::TObject*) {
    changed_ = true;
}

void TFormEdit::OKBtnClick(forms::TObject*) {
    if (Element == nullptr) return;
    model::TLibElem& elem = *Element;
    // Every OK stores the name, and nothing goes to the instrument.
    elem.SetName(Editname.Text(), false);
    // A disabled or hidden control leaves its field as the element had it.
    if (Temp.Enabled()) elem.Temporary = Temp.Checked();
    if (User.Enabled()) elem.Memory = User.Checked();
    if (Position.Visible()) elem.Number = static_cast<std::int16_t>(Position.Value());
    // Without an edit the element is not marked modified, no result is set here and its views are
    // not told.
    if (changed_) {
        elem.SetModified();
        SetModalResult(forms::mrOk);
        // A new name, memory or number replaces no data as a whole: the element's open pages
        // show it and keep what they can undo.
        elem.UpdateViews(model::TViewChange::Place);
    }
}

void TFormEdit::CancelBtnClick(forms::TObject*) {
    SetModalResult(forms::mrCancel);
}

} // namespace app
