/*
 * Modal comment editor kept as a single instance, registered in a file-level pointer. EditComment
 * copies a string list into the memo and shows the dialog; OK copies the memo's lines back into
 * that same list, while Cancel leaves the list as it was. A flag records whether anything changed.
 * It is cleared at show and at Cancel, and set by any keypress or by text at OK that differs from
 * the text shown.
 */
#include "app/form_comment.h"

#include "platform/forms/place_control.h"

namespace app {

namespace {

TFormcomment* formcomment = nullptr;

constexpr int Margin = 4;
constexpr int MemoInset = 5;

} // namespace

TFormcomment* Formcomment() {
    return formcomment;
}

bool EditComment(platform::core::TStringList& Lines) {
    TFormcomment* dialog = Formcomment();
    // Without the dialog the list stays untouched and the answer is false.
    if (dialog == nullptr) return false;
    dialog->SeTStringList(Lines);
    dialog->ShowModal();
    return dialog->Modified();
}

TFormcomment::TFormcomment(forms::TComponent* owner)
    : TForm(owner),
      Panel(forms::PlaceControl<forms::TPanel>(*this, *this, Margin, Margin, 494, 290)),
      Memo(forms::PlaceControl<forms::TMemo>(*this, Panel, MemoInset, MemoInset, 484, 280)),
      PanelBut(forms::PlaceControl<forms::TPanel>(*this, *this, Margin, 298, 494, 41)),
      OKBtn(forms::PlaceControl<forms::TBitBtn>(*this, PanelBut, 98, 8, 75, 25)),
      CancelBtn(forms::PlaceControl<forms::TBitBtn>(*this, PanelBut, 321, 8, 75, 25)) {
    Name = "Formcomment";
    SetCaption("Formcomment");
    Position = forms::poScreenCenter;
    SetClientWidth(502);
    SetClientHeight(343);
    // A comment may run longer and wider than the box: both bars let the user reach all of it.
    Memo.SetScrollBars(forms::ssBoth);
    OKBtn.SetKind(forms::bkOK);
    OKBtn.SetCaption("Ok");
    CancelBtn.SetKind(forms::bkCancel);
    formcomment = this;

    OnShow = [this](forms::TObject* sender) { FormShow(sender); };
    OnResize = [this](forms::TObject* sender) { FormResize(sender); };
    Memo.OnKeyPress = [this](forms::TObject* sender, char& key) { MemoKeyPress(sender, key); };
    OKBtn.OnClick = [this](forms::TObject* sender) { OKBtnClick(sender); };
    CancelBtn.OnClick = [this](forms::TObject* sender) { CancelBtnClick(sender); };
}

TFormcomment::~TFormcomment() {
    // Cleared only when it still names this instance, so a later dialog's registration survives.
    if (formcomment == this) formcomment = nullptr;
}

void TFormcomment::SeTStringList(platform::core::TStringList& List) {
    // OK writes into this list, so the list must outlive the modal show.
    list_ = &List;
    forms::TStrings& lines = Memo.Lines();
    lines.BeginUpdate();
    lines.Clear();
    for (const std::string& line : List)
        lines.Add(line);
    lines.EndUpdate();
}

void TFormcomment::FormShow(forms::TObject*) {
    modified_ = false;
    // Snapshot compared at OK to catch edits that fire no keypress.
    shownText_ = Memo.Text();
    SetActiveControl(&Memo);
}

void TFormcomment::FormResize(forms::TObject*) {
    // With a client width of 502, the button panel is 494 wide, OK sits at 98 and Cancel at 494 -
    // 98 - 75 = 321, the places the constructor gives.
    PanelBut.SetTop(ClientHeight() - PanelBut.Height() - Margin);
    PanelBut.SetWidth(ClientWidth() - 2 * Margin);
    Panel.SetHeight(PanelBut.Top() - Panel.Top() - Margin);
    Panel.SetWidth(PanelBut.Width());
    Memo.SetWidth(Panel.Width() - 2 * MemoInset);
    Memo.SetHeight(Panel.Height() - 2 * MemoInset);
    OKBtn.SetLeft(PanelBut.Width() / 5);
    CancelBtn.SetLeft(PanelBut.Width() - PanelBut.Width() / 5 - CancelBtn.Width());
}

void TFormcomment::MemoKeyPress(forms::TObject*, char&) {
    // Any typed character counts, even one that leaves the text as it was.
    modified_ = true;
}

void TFormcomment::OKBtnClick(forms::TObject*) {
    // Keys that type nothing (Delete) change the text too: what counts is the text itself.
    if (Memo.Text() != shownText_) modified_ = true;
    if (list_ != nullptr) {
        list_->Clear();
        for (const std::string& line : Memo.Lines().List())
            list_->Add(line);
    }
    SetModalResult(forms::mrOk);
}

void TFormcomment::CancelBtnClick(forms::TObject*) {
    modified_ = false;
    SetModalResult(forms::mrCancel);
}

} // namespace app
