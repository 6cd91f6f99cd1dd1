/*
 * Builds the shared behaviour of every library element. Elements are stamped with date and time on
 * creation and on each change, and the stamp and the library's unsaved mark travel up the owner
 * chain. Records for ".Lib" files are written type code first and read back after that code, which
 * the library reads to choose the kind. Before a byte is taken, ".Syx" loads are checked against
 * the size and framing of a fresh element of the same kind in the layout in force. Editor windows
 * are reached only through the UI services, and are closed before the element goes.
 */
#include "model/elements/lib_elem.h"

#include "model/elements/element_factory.h"
#include "model/elements/library.h"
#include "model/files/data_folders.h"
#include "model/files/element_files.h"
#include "model/files/straight_save.h"
#include "model/print/print_routines.h"
#include "model/print/print_target.h"
#include "model/program/dialog_services.h"
#include "model/program/quintaron.h"
#include "model/program/ui_services.h"
#include "model/sysex/address_map.h"

#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace model {

namespace pc = platform::core;

namespace {

// The three bank kinds are the ones whose location is a whole memory and whose name comes from
// their file.
bool IsBankType(std::int16_t type) {
    return type == etPatchBank || type == etPerformanceBank || type == etRhythmBank;
}

// What a fresh element of type writes to its ".Syx" file in the layout in force; empty for a type
// the factory does not know.
std::vector<std::uint8_t> FreshSysEx(std::int16_t type) {
    // A throwaway element with no owner, so that writing it stamps and marks nothing in a library.
    const std::unique_ptr<TLibElem> pattern = CreateElemByType(type, nullptr);
    if (!pattern) return {};
    pc::TByteWriter file;
    pattern->WriteSysEx(file);
    return file.TakeBytes();
}

// The layouts of type's ".Syx" files: the normal one and, where an application state can put it
// in force, the import/export one.
TFileLayouts SysExLayouts(std::int16_t type) {
    // The normal layout comes first. A second is added only when an application state exists to
    // switch the mode.
    TFileLayouts layouts{FreshSysEx(type)};
    TQuintaron* state = AppState();
    if (state == nullptr) return layouts;
    // Restores the mode on leaving, even when building the fresh element throws, so the switch
    // never outlives this call.
    struct TLayoutInForce {
        TQuintaron& state;
        bool was = state.ImportExportMode;
        ~TLayoutInForce() { state.ImportExportMode = was; }
    } shortLayout{*state};
    state->ImportExportMode = true;
    layouts.push_back(FreshSysEx(type));
    return layouts;
}

} // namespace

std::string GetTypeName(std::int16_t type) {
    // Indexed by type code, so the order must follow etPatch through etGlobal. For example, code 3
    // gives "Performance Bank", and -1 or 8 give an empty name.
    static const char* const names[] = {"Patch",  "Patch Bank",  "Performance", "Performance Bank",
                                        "Rhythm", "Rhythm Bank", "System",      "Global"};
    if (type < 0 || type > etGlobal) return {};
    return names[type];
}

TLibElem::TLibElem(TLibElem* Owner) : Owner(Owner) {
    const pc::TDateTime now = pc::Now();
    // Splits the date-time into its whole day and its fraction. For example, 100.25 gives date 100
    // and time 0.25; fabs keeps the time positive before day zero, so -2.5 gives -2 and 0.5.
    CreatedDate = ModifiedDate = std::trunc(now);
    CreatedTime = ModifiedTime = std::fabs(now - std::trunc(now));
}

TLibElem::~TLibElem() {
    CloseEditor();
}

void TLibElem::Assign(const TLibElem& Source) {
    Name = Source.Name;
    Selected = Source.Selected;
    FileName = Source.FileName;
    Temporary = Source.Temporary;
    Memory = Source.Memory;
    Number = Source.Number;
    // The base fields are always copied, but data only between elements of one kind, and never
    // from itself.
    if (Source.Type == Type && &Source != this) AssignData(Source);
    SetModified();
}

void TLibElem::AssignData(const TLibElem&) {}

std::string TLibElem::GetName() const {
    return Name;
}

void TLibElem::SetName(std::string_view NewName, bool) {
    Name = std::string(NewName.substr(0, ElemNameLength));
}

void TLibElem::UpdateViews(TViewChange) {}

void TLibElem::BuildHeaders() {}

void TLibElem::WriteSysEx(pc::TByteWriter&) {
    BuildHeaders();
}

void TLibElem::ReadSysEx(pc::TByteReader&) {}

// The field order must match ReadRecord exactly; the type code comes first so the reader can
// create the right kind before its record is read.
void TLibElem::WriteRecord(pc::TByteWriter& File) {
    SaveEditorPosition();
    File.WriteI16(Type);
    File.WriteShortString(Name, ElemNameLength);
    // Names and file names are cut to their fixed widths, so a longer name comes back shortened.
    File.WriteShortString(StoredFileName(FileName), ElemFileNameLength);
    File.WriteDouble(CreatedDate);
    File.WriteDouble(CreatedTime);
    File.WriteDouble(ModifiedDate);
    File.WriteDouble(ModifiedTime);
    File.WriteBool(Temporary);
    File.WriteBool(Memory);
    File.WriteI16(Number);
    File.WriteI16(EditorLeft);
    File.WriteI16(EditorTop);
}

void TLibElem::ReadRecord(pc::TByteReader& File) {
    // The type code is already consumed by the library reader, so this starts at the name.
    ReadField(File, Name, ElemNameLength);
    ReadField(File, FileName, ElemFileNameLength);
    ReadField(File, CreatedDate);
    ReadField(File, CreatedTime);
    ReadField(File, ModifiedDate);
    ReadField(File, ModifiedTime);
    ReadField(File, Temporary);
    ReadField(File, Memory);
    ReadField(File, Number);
    ReadField(File, EditorLeft);
    ReadField(File, EditorTop);
}

bool TLibElem::SavedAsExportCopy(const std::string& Path) {
    // In the normal layout the save is an ordinary one, and the caller takes the new name and
    // saved state.
    if (!ImportExportMode()) return false;
    if (Path == FileName) Saved = false;
    return true;
}

bool TLibElem::SaveSysExFile(bool AskName) {
    // The layouts are passed as a callback, so fresh elements are built only when the
    // straight-save check needs to compare the stored file.
    const bool straight = !AskName && MayWriteStraight(SysExFileKind, FileName,
                                                       [this] { return SysExLayouts(Type); });
    const auto path = ChooseSavePath(SysExFileKind, FileName, straight);
    if (!path) return false;
    pc::TByteWriter file;
    WriteSysEx(file);
    if (!SaveFileBytes(SysExFileKind, *path, file.Bytes())) return false;
    // An export copy neither renames the element nor marks it saved.
    if (SavedAsExportCopy(*path)) return true;
    FileName = *path;
    Saved = true;
    return true;
}

bool TLibElem::LoadSysExFile() {
    const auto path = ChooseLoadPath(SysExFileKind, FileName);
    if (!path) return false;
    const auto bytes = LoadFileBytes(SysExFileKind, *path);
    if (!bytes) return false;

    // The file is checked against the framing of a fresh element of this kind before a byte of
    // it is taken, so that a refused file leaves this element as it was.
    const int expected = ExpectedSysExSize();
    // A global set's expected size is -1, so it is always refused here; global files go through
    // their own loader.
    const bool fits = expected >= 0 && bytes->size() == static_cast<std::size_t>(expected) &&
                      SameSysExFraming(*bytes, FreshSysEx(Type));
    if (!fits) {
        MessageDlg(IncorrectSysExText, TMsgDlgType::mtInformation, mbOK);
        return false;
    }

    pc::TByteReader file(*bytes);
    ReadSysEx(file);
    FileName = *path;
    NoteChosenFile(SysExFileKind, *path);
    // Single patches, performances and rhythms keep the name their data holds. Banks and the
    // system, which carry no name in the file, take the file's name.
    if (IsBankType(Type) || Type == etSystem) Name = NameFromFileName(*path);
    SetModified();
    UpdateViews();
    return true;
}

void TLibElem::Transmit(bool) {}

void TLibElem::Receive(bool) {
    SetModified();
}

void TLibElem::SetDefaults() {}

void TLibElem::RequestNext() {}

void TLibElem::SaveEditorPosition() {
    if (!EditorOpen || Editor == nullptr) return;
    // An unchanged position leaves the library's saved state alone; the first take from the
    // initial -1 marks it unsaved.
    const std::int16_t left = Editor->Left();
    const std::int16_t top = Editor->Top();
    if (left != EditorLeft || top != EditorTop) MarkLibraryUnsaved();
    EditorLeft = left;
    EditorTop = top;
}

void TLibElem::TransmitNext() {}

void TLibElem::Print(int& Y, bool Extra) {
    if (PrintTarget() == nullptr) return;
    // Moves to a new page before the line when it would run into the footer, so the rules above
    // and below it stay on one page.
    if (PrintPageFull(Y)) PrintNextPage(Y);
    const int lineHeight = PrintLineHeight();
    PrintRule(Y - 1);
    PrintElemLine(Y, *this, Extra);
    PrintRule(Y + lineHeight + 1);
    Y += lineHeight + PrintBlockGap;
}

void TLibElem::SetModified() {
    // One date and time for the whole chain, so an element and every owner listing it show the
    // same stamp.
    const pc::TDateTime now = pc::Now();
    const pc::TDateTime date = std::trunc(now);
    const pc::TDateTime time = std::fabs(now - date);
    for (TLibElem* elem = this; elem != nullptr; elem = elem->Owner) {
        elem->ModifiedDate = date;
        elem->ModifiedTime = time;
    }
    MarkLibraryUnsaved();
    // Its own window is left to whoever changed it, who may be typing in it.
    UpdateOwnerViews();
    if (TUiServices* ui = UiServices()) ui->EnableMenuItems();
}

void TLibElem::UpdateOwnerViews() {
    // The windows that list the element: its bank's, its global set's, its library's.
    for (TLibElem* owner = Owner; owner != nullptr; owner = owner->Owner)
        owner->UpdateEditor();
}

void TLibElem::OpenEditor() {
    if (EditorOpen && Editor != nullptr) {
        Editor->BringToFront();
        return;
    }
    EditorOpen = true;
    // Single elements and the system go to the edit buffer before their window is built, so the
    // window and the instrument start from the same data.
    if (Type == etPatch || Type == etPerformance || Type == etRhythm || Type == etSystem)
        Transmit(true);
    TUiServices* ui = UiServices();
    try {
        // Without UI services there is no window, and the branch below reports it as a failed
        // open.
        Editor = ui != nullptr ? ui->CreateEditor(*this) : nullptr;
    } catch (const std::exception&) {
        // A window that could not be built is no window: the element must not think it open,
        // or the next open would bring nothing to the front.
        Editor = nullptr;
    }
    if (Editor == nullptr) {
        EditorOpen = false;
        MessageDlg("Out of Memory or Resource", TMsgDlgType::mtError, mbOK);
    }
}

std::string TLibElem::GetLocation() const {
    // Banks have no number. For example, a user patch numbered 5 gives "User : 5", and a temporary
    // one gives "Temporary" whatever its memory.
    if (IsBankType(Type)) return Memory ? "User" : "Card";
    if (Type != etPatch && Type != etPerformance && Type != etRhythm) return {};
    if (Temporary) return "Temporary";
    return std::string(Memory ? "User" : "Card") + " : " + std::to_string(Number);
}

int TLibElem::ExpectedSysExSize() const {
    const bool shortLayout = ImportExportMode();
    // Rhythm sizes are the same in both layouts. Bank sizes are the single size times the bank's
    // count of members.
    switch (Type) {
    case etPatch:
        return shortLayout ? 643 : 644;
    case etPatchBank:
        return (shortLayout ? 643 : 644) * PatchesPerMemory;
    case etPerformance:
        return shortLayout ? 555 : 653;
    case etPerformanceBank:
        return (shortLayout ? 555 : 653) * PerformancesPerMemory;
    case etRhythm:
        return 4439;
    case etRhythmBank:
        return 4439 * RhythmsPerMemory;
    case etSystem:
        return shortLayout ? 442 : 484;
    default:
        return -1;
    }
}

TLibElem* TLibElem::Root() {
    TLibElem* elem = this;
    while (elem->Owner != nullptr)
        elem = elem->Owner;
    return elem;
}

TLibElem* TopOwner(TLibElem* x) {
    if (x == nullptr) return nullptr;
    TLibElem* owner = x->Owner;
    // Climbs while the next owner exists, at most two steps. For example, a patch in a bank in a
    // global set in a library gives bank, then global, then library; a patch placed straight in a
    // library gives the library.
    for (int step = 0; step < 2 && owner != nullptr && owner->Owner != nullptr; ++step)
        owner = owner->Owner;
    return owner;
}

void TLibElem::CloseEditor() {
    TEditorView* editor = Editor;
    // The fields are cleared before the window is told, so anything the closing window calls back
    // into already finds the element without one.
    Editor = nullptr;
    EditorOpen = false;
    if (editor != nullptr) editor->CloseByOwner();
}

void TLibElem::MarkLibraryUnsaved() {
    // An element whose root is not a library, such as one held alone, marks nothing.
    if (auto* library = dynamic_cast<TLibrary*>(Root())) library->Saved = false;
}

void TLibElem::UpdateEditor() {
    if (EditorOpen && Editor != nullptr) Editor->UpDateView();
}

} // namespace model
