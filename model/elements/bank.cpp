/*
 * Banks own a fixed row of children of one kind (patches, performances or rhythms) and handle them
 * as a group: records, SysEx images, printing and MIDI transfers. A TBankChildren table for each
 * kind gives the count, blocks per child, address base, name list and counting style, so TBank's
 * shared transmit and receive steps serve all three. A transfer keeps its place in Transfer.Index,
 * the child, and Transfer.Block, the block within it. Each step sends or takes one block and
 * advances them. Patch and performance names reach the name lists as each child completes, and the
 * lists are saved when the transfer ends.
 */
#include "model/elements/bank.h"

#include "midi/midi_event.h"
#include "model/elements/patch.h"
#include "model/elements/performance.h"
#include "model/elements/rhythm.h"
#include "model/files/element_files.h"
#include "model/print/print_routines.h"
#include "model/print/print_target.h"
#include "model/program/dialog_services.h"
#include "model/program/quintaron.h"
#include "model/program/ui_services.h"
#include "model/sysex/sysex.h"
#include "model/transfer/transfer.h"
#include "model/transfer/transfer_window.h"
#include "platform/core/exception.h"
#include "platform/core/timer.h"

namespace model {

namespace pc = platform::core;

namespace {

// A name as the name lists keep it: all 12 characters, as the instrument holds them, so that a
// blank name still takes its line and the names after it keep their places.
std::string ListedName(const TLibElem& elem) {
    // The bytes are copied as they stand, including the blanks at the end; the name is not
    // trimmed.
    const auto bytes = PaddedName(elem.GetName());
    return std::string(bytes.begin(), bytes.end());
}

// Patches are counted when their last block is through, each adding MessageBytes and BlockCount
// messages to the window, and their names go to the patch name list.
const TBankChildren PatchChildren{
    .Count = PatchesPerMemory,
    .BlockCount = TPatch::BlockCount,
    .MessageCount = TPatchBank::MessageCount,
    .Label = "Patch Number",
    .Base = PatchBase,
    .Block = [](TLibElem& child, int block) { return static_cast<TPatch&>(child).Block(block); },
    .NameList = PatchNameList,
    .CountsChildAtStart = false,
    .ChildBytes = TPatch::MessageBytes,
};

const TBankChildren PerformanceChildren{
    .Count = PerformancesPerMemory,
    .BlockCount = TPerformance::BlockCount,
    .MessageCount = TPerformanceBank::MessageCount,
    .Label = "Performance Number",
    .Base = PerformanceBase,
    .Block = [](TLibElem& child,
                int block) { return static_cast<TPerformance&>(child).Block(block); },
    .NameList = PerformanceNameList,
    .CountsChildAtStart = false,
    .ChildBytes = TPerformance::MessageBytes,
};

// Rhythms have no name list, so ListChildName and FinishChildren's name saving pass them by. They
// are counted as they begin, and each block adds its own image size to the window.
const TBankChildren RhythmChildren{
    .Count = RhythmsPerMemory,
    .BlockCount = TRhythm::BlockCount,
    .MessageCount = TRhythmBank::MessageCount,
    .Label = "Rhythm Number",
    .Base = RhythmBase,
    .Block = [](TLibElem& child, int block) { return static_cast<TRhythm&>(child).Block(block); },
    .NameList = nullptr,
    .CountsChildAtStart = true,
    // Counted block by block.
    .ChildBytes = 0,
};

} // namespace

// A new bank addresses user memory until SetMemory says otherwise.
TBank::TBank(TLibElem* Owner) : TLibElem(Owner) {
    Name = "Untitled";
    Temporary = false;
    Memory = true;
}

TBank::~TBank() {
    // The children and their windows go first, while the bank window still stands; the list is
    // emptied before any child goes, so the bank window, closing last, finds no half-freed child.
    std::vector<std::unique_ptr<TLibElem>> children;
    children.swap(Elems);
    children.clear();
    CloseEditor();
}

void TBank::UpdateViews(TViewChange Change) {
    // Children refresh first, each receiving the same kind of change, and then the bank's own
    // window refreshes.
    for (const auto& elem : Elems)
        elem->UpdateViews(Change);
    UpdateEditor();
}

void TBank::BuildHeaders() {
    // Numbers and memory are placed on the children before they build their headers.
    PlaceChildren();
    for (const auto& elem : Elems)
        elem->BuildHeaders();
}

void TBank::WriteSysEx(pc::TByteWriter& File) {
    // Children follow the bank's own part in list order, the same order ReadSysEx reads them back.
    TLibElem::WriteSysEx(File);
    for (const auto& elem : Elems)
        elem->WriteSysEx(File);
}

void TBank::ReadSysEx(pc::TByteReader& File) {
    for (const auto& elem : Elems)
        elem->ReadSysEx(File);
}

void TBank::WriteRecord(pc::TByteWriter& File) {
    TLibElem::WriteRecord(File);
    // The size sits between the common record and the children's data, and ReadRecord reads it
    // back in this order.
    File.WriteI16(Width);
    File.WriteI16(Height);
    WriteSysEx(File);
}

void TBank::ReadRecord(pc::TByteReader& File) {
    TLibElem::ReadRecord(File);
    ReadField(File, Width);
    ReadField(File, Height);
    // Each child gets its number and memory before its data is read into it.
    PlaceChildren();
    ReadSysEx(File);
}

void TBank::SetDefaults() {
    for (const auto& elem : Elems)
        elem->SetDefaults();
}

void TBank::SaveEditorPosition() {
    // Nothing is saved while no window is open.
    if (!EditorOpen || Editor == nullptr) return;
    TLibElem::SaveEditorPosition();
    const std::int16_t width = Editor->Width();
    const std::int16_t height = Editor->Height();
    // Only a changed size marks the library unsaved. A window with no saved size reports -1, and
    // that value is stored as well.
    if (width != Width || height != Height) MarkLibraryUnsaved();
    Width = width;
    Height = height;
}

void TBank::Print(int& Y, bool Extra) {
    if (PrintTarget() == nullptr) return;
    std::string heading = GetTypeName() + " " + GetName();
    if (Owner != nullptr && Owner->Type == etGlobal)
        heading += " [ Global : " + Owner->GetName() + " ]";
    // The heading never starts at the foot of a full page.
    if (PrintPageFull(Y)) PrintNextPage(Y);
    const int lineHeight = PrintLineHeight();
    PrintCentered(Y, heading);
    Y += lineHeight + 10;
    PrintRule(Y - 1);
    for (const auto& elem : Elems) {
        if (PrintPageFull(Y)) {
            // The table is closed at the foot of the page and opened again at the top.
            PrintRule(Y + 1);
            PrintNextPage(Y);
            PrintRule(Y - 1);
        }
        PrintElemLine(Y, *elem, Extra);
        Y += lineHeight;
    }
    PrintRule(Y + 1);
    // PrintBlockGap leaves room before whatever is printed next.
    Y += lineHeight + PrintBlockGap;
}

void TBank::SetMemory(bool userMemory) {
    // The children take the new memory at once, so their addresses follow the bank.
    Memory = userMemory;
    PlaceChildren();
}

void TBank::AssignData(const TLibElem& Source) {
    const auto& source = static_cast<const TBank&>(Source);
    // Only the children both banks have are copied. With unequal counts, the extra children keep
    // their data.
    for (std::size_t i = 0; i < Elems.size() && i < source.Elems.size(); ++i)
        Elems[i]->Assign(*source.Elems[i]);
}

void TBank::PlaceChildren() {
    for (std::size_t i = 0; i < Elems.size(); ++i) {
        TLibElem& elem = *Elems[i];
        elem.Temporary = false;
        elem.Memory = Memory;
        // Numbers run from 1: the child at index 0 gets 1.
        elem.Number = static_cast<std::int16_t>(i + 1);
    }
}

std::string TBank::TransferCaption(bool transmit) const {
    // For example, "Now Transmitting User " followed by the type name.
    return std::string(transmit ? "Now Transmitting " : "Now Receiving ") +
           (Memory ? "User " : "Data Card ") + GetTypeName();
}

void TBank::SaveTransferNames() {
    // A list that fails to save is reported, but the reload below still runs.
    try {
        TransferNames.Save();
    } catch (const pc::Exception& error) {
        MessageDlg(error.Message(), TMsgDlgType::mtError, mbOK);
    }
    // The names window reads its files again; one it misses is told by name, and the transfer
    // ends as it would.
    try {
        if (TUiServices* ui = UiServices()) ui->ReloadNameLists();
    } catch (const pc::Exception& error) {
        MessageDlg(error.Message(), TMsgDlgType::mtError, mbOK);
    }
}

void TBank::TransmitChildren(const TBankChildren& kind) {
    TTransferWindow* window = TransferWindow();
    if (!MidiOnline() || window == nullptr) return;
    // The saved lists are loaded first, so that ListChildName changes only the names this transfer
    // moves.
    if (kind.NameList != nullptr) TransferNames.Load();
    Transfer.Begin(*window);
    Transfer.StartPacing(*window);
    // Index counts children from 0, and Block counts blocks within the current child.
    Transfer.Index = 0;
    Transfer.Block = 0;
    Transfer.BlocksPerChild = kind.BlockCount;
    window->Start(0, kind.MessageCount, kind.Label, TransferCaption(true));
    window->SetTransmetting();
    if (kind.CountsChildAtStart) window->AddElem(1);
    // TransmitNext is registered as the step that sends each block; Run then starts the steps.
    Transfer.Step([this] { TransmitNext(); });
    Transfer.Run(*window);
}

void TBank::TransmitNextBlock(const TBankChildren& kind) {
    TTransferWindow* window = TransferWindow();
    // A step that arrives after the transfer stopped, or after the last child, does nothing.
    if (!Transfer.Active() || window == nullptr || Transfer.Index >= kind.Count) return;
    // The child's block carries in Image the bytes that SendBlock sends to the child's address.
    const TTransferBlock block = kind.Block(Elem(Transfer.Index), Transfer.Block);
    SendBlock(ChildBase(kind), block);
    if (kind.CountsChildAtStart) window->AddSended(static_cast<int>(block.Image.size()), 1);
    // Steps within a child return here. Only after its last block is the name listed and the index
    // moved on.
    if (++Transfer.Block < kind.BlockCount) return;
    if (!kind.CountsChildAtStart) window->AddSended(kind.ChildBytes, kind.BlockCount);
    ListChildName(kind);
    Transfer.Block = 0;
    ++Transfer.Index;
    // Counted as they begin, the next child is counted now; else the one just through is.
    if (!kind.CountsChildAtStart || Transfer.Index < kind.Count) window->AddElem(1);
    // With Count 3 counted at start, AddElem runs at the start and as the second and third
    // children begin, but not after the third, making 3 in all. Counted at end, it runs once after
    // each child.
    if (Transfer.Index < kind.Count) return;
    FinishChildren(*window, kind);
}

void TBank::ReceiveChildren(bool ToEditBuffer, const TBankChildren& kind) {
    TTransferWindow* window = TransferWindow();
    if (!MidiOnline() || window == nullptr) return;
    TLibElem::Receive(ToEditBuffer);
    if (kind.NameList != nullptr) TransferNames.Load();
    Transfer.Begin(*window);
    Transfer.Index = 0;
    Transfer.Block = 0;
    window->Start(0, kind.MessageCount, kind.Label, TransferCaption(false));
    // Unlike sending, no pacing starts; each step asks for data through the kind's RequestNext.
    Transfer.Step([this] { RequestNext(); });
    if (kind.CountsChildAtStart) window->AddElem(1);
    Transfer.Run(*window);
    // Views refresh once Run returns.
    UpdateViews();
}

std::uint32_t TBank::ChildBase(const TBankChildren& kind) const {
    // Base numbers children from 1, so Index 0 addresses the first child.
    return kind.Base(false, Memory, Transfer.Index + 1);
}

void TBank::ListChildName(const TBankChildren& kind) {
    if (kind.NameList == nullptr) return;
    // The child's name replaces the one at its index in the list for the bank's memory.
    TransferNames.SetName(kind.NameList(Memory), Transfer.Index, ListedName(Elem(Transfer.Index)));
}

void TBank::FinishChildren(TTransferWindow& window, const TBankChildren& kind) {
    // Done is set first, so a global set's loop goes on to its next bank.
    window.SetDone(true);
    if (kind.NameList != nullptr) SaveTransferNames();
    Transfer.CloseSoon(window);
}

TPatchBank::TPatchBank(TLibElem* Owner) : TBank(Owner) {
    Type = etPatchBank;
    AddChildren<TPatch>(PatchesPerMemory);
}

TPatch& TPatchBank::Patch(int index) {
    return static_cast<TPatch&>(Elem(index));
}

// The edit-buffer choice is ignored; children are addressed in the bank's memory.
void TPatchBank::Transmit(bool) {
    TransmitChildren(PatchChildren);
}

void TPatchBank::TransmitNext() {
    TransmitNextBlock(PatchChildren);
}

void TPatchBank::Receive(bool ToEditBuffer) {
    ReceiveChildren(ToEditBuffer, PatchChildren);
}

void TPatchBank::RequestNext() {
    TTransferWindow* window = TransferWindow();
    if (!MidiOnline() || !Transfer.Active() || window == nullptr) return;
    // Both timers stop, so a wait left from the last request cannot fire during this one.
    StopTimer(window->Timer());
    StopTimer(window->TimerCleanup());
    if (Transfer.Index >= PatchesPerMemory) {
        FinishChildren(*window, PatchChildren);
        return;
    }
    // The old handler goes and pending input is drained, so answers to an earlier request are not
    // taken as this patch's blocks.
    RemoveInputHandler();
    model::DrainInput();
    window->AddSended(RequestMessageLength, 1);
    Transfer.Block = 0;
    ReceivedBlocks = 0;
    // One request asks for the whole patch, and ReceiveInput collects its blocks as they answer.
    SendRQ1(ChildBase(PatchChildren), 0, 0, PatchRequestSize);
    Transfer.Listen([this] { ReceiveInput(); });
    Transfer.StartTimeout(*window);
}

void TPatchBank::ReceiveInput() {
    // For example, 3 blocks give 0b111 = 7. The value is reached once every block has come, in any
    // order.
    constexpr unsigned allBlocks = (1u << TPatch::BlockCount) - 1;
    TTransferWindow* window = TransferWindow();
    while (Transfer.Active() && window != nullptr && Transfer.Index < PatchesPerMemory) {
        const std::unique_ptr<midi::TMyMidiEvent> event = ReadInputEvent();
        // No input is left for now; the listener calls again when more arrives.
        if (!event) return;
        TPatch& patch = Patch(Transfer.Index);
        const int block = patch.BlockOfReply(*event, ChildBase(PatchChildren));
        // Events that are no block of this patch are skipped.
        if (block < 0) continue;
        if (!ReplyIsSound(*event)) {
            // The rest of the patch's answers are let pass before the patch is asked again.
            StopTimer(window->Timer());
            Transfer.Listen([this] { DrainInput(); });
            Transfer.StartRetry(*window, [this] { RetryTimer(); });
            return;
        }
        PlaceReply(*event, patch.Block(block).Image);
        // A repeated block sets the same bit again, so it cannot complete the patch twice.
        ReceivedBlocks |= 1u << block;
        ++Transfer.Block;
        if (ReceivedBlocks != allBlocks) continue;
        ListChildName(PatchChildren);
        ++Transfer.Index;
        Transfer.Block = 0;
        window->AddReceived(TPatch::MessageBytes, TPatch::BlockCount);
        window->AddElem(1);
        // RequestNext asks for the next patch, or finishes after the last one; the loop then reads
        // on.
        RequestNext();
    }
}

void TPatchBank::DrainInput() {
    model::DrainInput();
}

// Index is unchanged, so RequestNext asks for the same patch again.
void TPatchBank::RetryTimer() {
    if (TTransferWindow* window = TransferWindow()) StopTimer(window->TimerCleanup());
    RequestNext();
}

TPerformanceBank::TPerformanceBank(TLibElem* Owner) : TBank(Owner) {
    Type = etPerformanceBank;
    AddChildren<TPerformance>(PerformancesPerMemory);
}

TPerformance& TPerformanceBank::Performance(int index) {
    return static_cast<TPerformance&>(Elem(index));
}

void TPerformanceBank::Transmit(bool) {
    TransmitChildren(PerformanceChildren);
}

void TPerformanceBank::TransmitNext() {
    TransmitNextBlock(PerformanceChildren);
}

void TPerformanceBank::Receive(bool ToEditBuffer) {
    ReceiveChildren(ToEditBuffer, PerformanceChildren);
}

void TPerformanceBank::RequestNext() {
    TTransferWindow* window = TransferWindow();
    if (!MidiOnline() || !Transfer.Active() || window == nullptr) return;
    if (Transfer.Index >= PerformancesPerMemory) return;
    // Performances are asked for one block at a time, at Index and Block, with ReceiveInput as the
    // listener.
    Transfer.AskForBlock(*window, ChildBase(PerformanceChildren),
                         Performance(Transfer.Index).Block(Transfer.Block),
                         [this] { ReceiveInput(); });
}

void TPerformanceBank::ReceiveInput() {
    TTransferWindow* window = TransferWindow();
    while (Transfer.Active() && window != nullptr && Transfer.Index < PerformancesPerMemory) {
        const TTransferBlock block = Performance(Transfer.Index).Block(Transfer.Block);
        const std::unique_ptr<midi::TMyMidiEvent> reply =
            NextReplyFor(ChildBase(PerformanceChildren), block);
        // No reply yet; the listener calls again when input arrives.
        if (!reply) return;
        // A reply that is no sound leaves Index and Block unchanged, so RequestNext below asks for
        // the same block again.
        if (ReplyIsSound(*reply)) {
            PlaceReply(*reply, block.Image);
            window->AddReceived(static_cast<int>(block.Image.size()), 1);
            if (++Transfer.Block == TPerformance::BlockCount) {
                ListChildName(PerformanceChildren);
                Transfer.Block = 0;
                if (++Transfer.Index == PerformancesPerMemory) {
                    // Unlike the other banks, the last performance closes the window at once.
                    StopTimer(window->Timer());
                    window->SetDone(true);
                    SaveTransferNames();
                    window->Close();
                    return;
                }
                window->AddElem(1);
            }
        }
        RequestNext();
    }
}

TRhythmBank::TRhythmBank(TLibElem* Owner) : TBank(Owner) {
    Type = etRhythmBank;
    AddChildren<TRhythm>(RhythmsPerMemory);
}

TRhythm& TRhythmBank::Rhythm(int index) {
    return static_cast<TRhythm&>(Elem(index));
}

void TRhythmBank::Transmit(bool) {
    TransmitChildren(RhythmChildren);
}

void TRhythmBank::TransmitNext() {
    TransmitNextBlock(RhythmChildren);
}

void TRhythmBank::Receive(bool ToEditBuffer) {
    ReceiveChildren(ToEditBuffer, RhythmChildren);
}

void TRhythmBank::RequestNext() {
    TTransferWindow* window = TransferWindow();
    if (!MidiOnline() || !Transfer.Active() || window == nullptr) return;
    // Rhythms end without saving names, and the window is repainted before it closes.
    if (Transfer.Index >= RhythmsPerMemory) {
        window->SetDone(true);
        window->Repaint();
        Transfer.CloseSoon(*window);
        return;
    }
    Transfer.AskForBlock(*window, ChildBase(RhythmChildren),
                         Rhythm(Transfer.Index).Block(Transfer.Block), [this] { ReceiveInput(); });
}

void TRhythmBank::ReceiveInput() {
    TTransferWindow* window = TransferWindow();
    while (Transfer.Active() && window != nullptr && Transfer.Index < RhythmsPerMemory) {
        const TTransferBlock block = Rhythm(Transfer.Index).Block(Transfer.Block);
        const std::unique_ptr<midi::TMyMidiEvent> reply =
            NextReplyFor(ChildBase(RhythmChildren), block);
        if (!reply) return;
        // Any reply for this block stops the timer, whether it is a sound or not.
        StopTimer(window->Timer());
        if (ReplyIsSound(*reply)) {
            PlaceReply(*reply, block.Image);
            window->AddReceived(static_cast<int>(block.Image.size()), 1);
            if (++Transfer.Block == TRhythm::BlockCount) {
                Transfer.Block = 0;
                if (++Transfer.Index == 1) window->AddElem(1);
            }
        }
        // This runs after every reply, to ask for the next block or the same one again.
        RequestNext();
    }
}

} // namespace model
