/*
 * A modal dialog that creates a new bar item from a chosen public item class, with a name, caption
 * and category. dxBarItemAddEditor builds the form, calls Prepare, which stores the manager and
 * fills both lists, shows it, and returns the created item or nil on cancel. Choosing a class
 * proposes the first free name for it. OK checks the name against the manager's form, creates the
 * item owned by that form and only then closes the dialog. Prepare must run before the dialog is
 * shown, because every handler returns early without a manager.
 */
#include "toolkit/bars/customizing/dx_bar_item_add_editor.h"

#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/model/dx_bar_categories.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_classes.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_unit.h"

#include "toolkit/base/resource_strings.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/place_control.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace tb = toolkit::base;

namespace {

const tb::TResStringRec SDuplicateName{"A component named %s already exists."};
const tb::TResStringRec SInvalidName{"'%s' is not a valid component name."};

// A form stream finds a component by its name whatever the case.
bool SameName(const std::string& A, const std::string& B) {
    // Compares case-insensitively, character by character, so "Button1" and "BUTTON1" count as the
    // same name. The cast to unsigned char keeps tolower defined for bytes above 127.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return std::tolower(static_cast<unsigned char>(X)) ==
                      std::tolower(static_cast<unsigned char>(Y));
           });
}

// Accepts only ASCII names: a letter or underscore, then letters, digits or underscores. "Item_2"
// passes, while "2Item", "My Item" and "" fail.
bool IsValidIdent(const std::string& Name) {
    const auto Letter = [](char C) {
        return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
    };
    if (Name.empty() || !Letter(Name.front())) return false;
    return std::all_of(Name.begin(), Name.end(),
                       [&](char C) { return Letter(C) || (C >= '0' && C <= '9'); });
}

const pc::TComponentClass* PublicItemClass(int Index) {
    // Gives nil where no component class is registered at Index. Prepare's loop stops at the first
    // nil.
    return dynamic_cast<const pc::TComponentClass*>(
        dxBarUnit().ItemClasses().GetRegisteredItemClass(Index));
}

// Looks only at the owner's direct components. A nil owner means no name is taken.
bool NameTaken(const pc::TComponent* Owner, const std::string& Name) {
    if (Owner == nullptr) return false;
    for (int I = 0; I < Owner->ComponentCount(); ++I)
        if (SameName(Owner->Components(I)->Name, Name)) return true;
    return false;
}

} // namespace

TdxBarItemAddEditor::TdxBarItemAddEditor(pc::TComponent* AOwner)
    : pf::TForm(AOwner), LName(pf::PlaceControl<pf::TLabel>(*this, *this, 8, 12, 60, 13, "Name:")),
      LCaption(pf::PlaceControl<pf::TLabel>(*this, *this, 8, 40, 60, 13, "Caption:")),
      LType(pf::PlaceControl<pf::TLabel>(*this, *this, 8, 68, 60, 13, "Type:")),
      LCategory(pf::PlaceControl<pf::TLabel>(*this, *this, 8, 96, 60, 13, "Category:")),
      Edit1(pf::PlaceControl<pf::TEdit>(*this, *this, 72, 8, 180, 21)),
      Edit2(pf::PlaceControl<pf::TEdit>(*this, *this, 72, 36, 180, 21)),
      ComboBox1(pf::PlaceControl<pf::TComboBox>(*this, *this, 72, 64, 180, 21)),
      ComboBox2(pf::PlaceControl<pf::TComboBox>(*this, *this, 72, 92, 180, 21)),
      BOk(pf::PlaceControl<pf::TButton>(*this, *this, 96, 124, 75, 25, "OK")),
      BCancel(pf::PlaceControl<pf::TButton>(*this, *this, 177, 124, 75, 25, "Cancel")) {
    SetBorderStyle(pf::bsDialog);
    SetBorderIcons(0);
    Position = pf::poScreenCenter;
    SetClientWidth(260);
    SetClientHeight(157);
    // The caption box starts as "New Item". The drop-down-list style lets only listed classes and
    // categories be chosen.
    Edit2.SetText("New Item");
    ComboBox1.Style = pf::csDropDownList;
    ComboBox2.Style = pf::csDropDownList;
    BOk.Default = true;
    BCancel.Cancel = true;
    // OK has no modal result of its own: the dialog closes only when BOkClick accepts the input
    // and sets mrOk.
    BCancel.ModalResult = pf::mrCancel;
    ComboBox1.OnChange = [this](pc::TObject*) { ComboBox1Click(); };
    BOk.OnClick = [this](pc::TObject*) { BOkClick(); };
}

void TdxBarItemAddEditor::Prepare(TdxBarManager* ABarManager, int ACategoryIndex) {
    FBarManager = ABarManager;
    // It opens from the customising dialog and writes as that dialog does.
    if (TdxBarCustomizingForm* Customizing = GetCustomizingForm())
        Font().Assign(Customizing->Font());
    ComboBox2.Items().Clear();
    const TdxBarManagerCategories& Categories = ABarManager->Categories();
    for (int I = 0; I < Categories.Count(); ++I)
        ComboBox2.Items().Add(Categories[I]);
    // An out-of-range category index falls back to the first category: -1 selects 0.
    ComboBox2.SetItemIndex(
        ACategoryIndex >= 0 && ACategoryIndex < Categories.Count() ? ACategoryIndex : 0);
    ComboBox1.Items().Clear();
    for (int I = 0; const pc::TComponentClass* Class = PublicItemClass(I); ++I)
        ComboBox1.Items().Add(Class->ClassName());
    ComboBox1.SetItemIndex(0);
    // Called directly so the name box gets its proposal for the first class right away.
    ComboBox1Click();
    SetActiveControl(&Edit1);
    Edit1.SelectAll();
}

void TdxBarItemAddEditor::ComboBox1Click() {
    const pc::TComponentClass* Class = PublicItemClass(ComboBox1.ItemIndex());
    if (Class == nullptr || FBarManager == nullptr) return;
    std::string Base = Class->ClassName();
    // Drops a leading "T" and then counts up from 1. For example, TdxBarButton tries dxBarButton1,
    // then dxBarButton2, and so on, until no component of the manager's form has that name in any
    // case.
    if (!Base.empty() && Base.front() == 'T') Base.erase(0, 1);
    const pc::TComponent* Owner = FBarManager->Form();
    int N = 1;
    while (NameTaken(Owner, Base + std::to_string(N)))
        ++N;
    Edit1.SetText(Base + std::to_string(N));
}

void TdxBarItemAddEditor::BOkClick() {
    const pc::TComponentClass* Class = PublicItemClass(ComboBox1.ItemIndex());
    if (Class == nullptr || FBarManager == nullptr) return;
    pf::TCustomForm* Owner = FBarManager->Form();
    // Links find their item by name when the form is read back: a name that is no name, or
    // that another component has, would tie them to none or to the wrong one.
    const std::string Name = Edit1.Text();
    std::string Refusal;
    if (!IsValidIdent(Name))
        Refusal = tb::cxFormatResourceString(SInvalidName, Name);
    else if (NameTaken(Owner, Name))
        Refusal = tb::cxFormatResourceString(SDuplicateName, Name);
    // On a refusal the dialog stays open, with the name selected for editing.
    if (!Refusal.empty()) {
        pf::MessageBox(Refusal, "", pf::MB_ICONERROR);
        SetActiveControl(&Edit1);
        Edit1.SelectAll();
        return;
    }
    std::unique_ptr<pc::TComponent> Made = Class->Create(Owner);
    auto* Item = dynamic_cast<TdxBarItem*>(Made.get());
    if (Item == nullptr) return;
    Owner->InsertComponent(std::move(Made));
    Item->Name = Name;
    // The category combo lists the manager's categories in order, so its index is the category
    // index.
    Item->SetCategory(ComboBox2.ItemIndex());
    Item->SetCaption(Edit2.Text());
    FBarManager->DesignerModified();
    FCreatedItem = Item;
    SetModalResult(pf::mrOk);
}

TdxBarItem* dxBarItemAddEditor(TdxBarManager* ABarManager, int ACategoryIndex) {
    // The dialog is freed when this returns. The created item survives, because the manager's form
    // owns it.
    auto Dialog = std::make_unique<TdxBarItemAddEditor>(nullptr);
    Dialog->AfterConstruction();
    Dialog->Prepare(ABarManager, ACategoryIndex);
    if (Dialog->ShowModal() != pf::mrOk) return nullptr;
    return Dialog->CreatedItem();
}

} // namespace toolkit::bars
