/*
 * Holds one patch as a common block and ToneCount tones, each with its own SysEx image, and moves
 * those images between files, library records and the MIDI link. Transfers treat the patch as
 * BlockCount blocks: block 0 is the common block and the rest are the tones. They are addressed
 * from the base that TransferBase derives from Temporary, Memory and Number. Receiving sends one
 * request for the whole patch, then ReceiveInput places the replies and marks each block in
 * ReceivedBlocks until every bit is set.
 */
#include "model/elements/patch.h"

#include "midi/midi_event.h"
#include "model/editing/text_routines.h"
#include "model/files/element_files.h"
#include "model/program/quintaron.h"
#include "model/sysex/sysex.h"
#include "model/transfer/transfer_window.h"
#include "platform/core/timer.h"

#include <algorithm>

namespace model {

namespace pc = platform::core;

// Bytes of 80H and above are skipped without taking a place, so later characters move up, and at
// most 12 kept characters are copied. For example, "Brass Section Pad" gives "Brass Sectio", and
// "Pad" gives "Pad" followed by nine blanks.
std::array<std::uint8_t, 12> PaddedName(std::string_view name) {
    std::array<std::uint8_t, 12> bytes;
    bytes.fill(' ');
    std::size_t length = 0;
    for (const char ch : name) {
        if (length == bytes.size()) break;
        const auto byte = static_cast<std::uint8_t>(ch);
        if (byte < 0x80) bytes[length++] = byte;
    }
    return bytes;
}

std::string NameFromData(std::span<const std::uint8_t> data) {
    const std::size_t length = std::min<std::size_t>(data.size(), 12);
    return TrimTrailingSpaces(std::string_view(reinterpret_cast<const char*>(data.data()), length));
}

// With count 128, a number of 0 gives 1, 200 gives 128, and numbers already in range pass through.
int AddressNumber(int number, int count) {
    return std::clamp(number, 1, count);
}

TPatch::TPatch(TLibElem* Owner) : TLibElem(Owner), Common(std::make_unique<TCommon>()) {
    Type = etPatch;
    for (int t = 1; t <= ToneCount; ++t)
        Tones[static_cast<std::size_t>(t - 1)] = std::make_unique<TTone>(t);
}

TPatch::~TPatch() {
    CloseEditor();
    // While the patch is whole: closing a page can activate a sibling page, which sends the patch.
    for (const auto& tone : Tones)
        tone->CloseEditors();
    Common->CloseEditors();
    if (TQuintaron* app = AppState(); app != nullptr && app->CurrentPatch == this)
        app->CurrentPatch = nullptr;
}

std::string TPatch::GetName() const {
    return NameFromData(Common->Data());
}

void TPatch::SetName(std::string_view NewName, bool Send) {
    SetCommonName(*Common, NewName, Send);
}

void TPatch::UpdateViews(TViewChange Change) {
    UpdateEditor();
    Common->CommonWindow.UpDateView(Change);
    Common->EffectsWindow.UpDateView(Change);
    for (const auto& tone : Tones)
        for (const TEditorSlot& page : tone->Pages)
            page.UpDateView(Change);
}

void TPatch::BuildHeaders() {
    // Headers address the patch's place in memory, or the edit buffer when the patch is Temporary.
    const std::uint32_t base = TransferBase(false);
    for (int block = 0; block < BlockCount; ++block)
        BuildBlockHeader(base, Block(block));
}

void TPatch::WriteSysEx(pc::TByteWriter& File) {
    TLibElem::WriteSysEx(File);
    // In import/export mode the common block keeps only its first ShortCommonDataLength data
    // bytes, while the tones are always written whole; ReadSysEx must use the same lengths in the
    // same order.
    WriteImage(File, Common->Image, ImportExportMode() ? ShortCommonDataLength : CommonDataLength);
    for (const auto& tone : Tones)
        WriteImage(File, tone->Image);
}

void TPatch::ReadSysEx(pc::TByteReader& File) {
    ReadImage(File, Common->Image, ImportExportMode() ? ShortCommonDataLength : CommonDataLength);
    for (const auto& tone : Tones)
        ReadImage(File, tone->Image);
}

void TPatch::WriteRecord(pc::TByteWriter& File) {
    TLibElem::WriteRecord(File);
    for (const auto& tone : Tones)
        for (const TEditorSlot& page : tone->Pages)
            WritePosition(File, page);
    // The common and effects windows come after all tone pages, and the SysEx images follow the
    // positions; ReadRecord reads them back in exactly this order.
    for (const TEditorSlot* slot : {&Common->CommonWindow, &Common->EffectsWindow})
        WritePosition(File, *slot);
    WriteSysEx(File);
}

void TPatch::ReadRecord(pc::TByteReader& File) {
    TLibElem::ReadRecord(File);
    for (const auto& tone : Tones)
        for (TEditorSlot& page : tone->Pages)
            ReadPosition(File, page);
    for (TEditorSlot* slot : {&Common->CommonWindow, &Common->EffectsWindow})
        ReadPosition(File, *slot);
    ReadSysEx(File);
}

void TPatch::SetDefaults() {
    Common->Clear();
    for (const auto& tone : Tones)
        tone->Clear();
    UpdateViews();
}

void TPatch::SaveEditorPosition() {
    TLibElem::SaveEditorPosition();
    for (const auto& tone : Tones)
        tone->SaveEditorPositions();
    Common->SaveEditorPositions();
}

TTransferBlock TPatch::Block(int block) {
    // Block 0 is the common block; any other number goes to Tone, whose at() throws for a number
    // outside 1..ToneCount.
    if (block == 0) return {CommonOffset, Common->Image, PatchRequestSize};
    return {ToneOffset(block), Tone(block).Image, PatchRequestSize};
}

int TPatch::BlockOfReply(const midi::TMyMidiEvent& event, std::uint32_t base) {
    for (int block = 0; block < BlockCount; ++block) {
        const TTransferBlock expected = Block(block);
        // A reply matches a block when it is addressed at base plus the block's offset and carries
        // as many bytes as the block's image; the first match in block order wins.
        if (IsReplyFor(event, SysExAddress(base, expected.Offset, 0), expected.Image.size()))
            return block;
    }
    return -1;
}

std::uint32_t TPatch::TransferBase(bool toEditBuffer) const {
    // A Temporary patch always goes to the edit buffer, whatever toEditBuffer says.
    return PatchBase(toEditBuffer || Temporary, Memory, AddressNumber(Number, PatchesPerMemory));
}

void TPatch::Transmit(bool ToEditBuffer) {
    if (!MidiOnline()) return;
    const std::uint32_t base = TransferBase(ToEditBuffer);
    // Only a send to the edit buffer makes this the current patch and sets the preview channel to
    // 1.
    if (base == PatchEditBuffer) {
        AppState()->CurrentPatch = this;
        AppState()->PreviewChannel = 1;
    }
    for (int block = 0; block < BlockCount; ++block)
        SendBlock(base, Block(block));
}

void TPatch::Receive(bool ToEditBuffer) {
    Transfer.ReceiveElement(ToEditBuffer, TransferBase(ToEditBuffer), 1, "Pacth",
                            "Now Receiving Patch");
}

void TPatch::RequestNext() {
    TTransferWindow* window = TransferWindow();
    if (!MidiOnline() || !Transfer.Active() || window == nullptr) return;
    // The timer is stopped and old input drained before the new request, so a late reply to an
    // earlier request is not counted for this one.
    StopTimer(window->Timer());
    RemoveInputHandler();
    DrainInput();
    Transfer.Counter = 0;
    ReceivedBlocks = 0;
    SendRQ1(Transfer.Address, 0, 0, PatchRequestSize);
    Transfer.Listen([this] { ReceiveInput(); });
    Transfer.StartTimeout(*window);
}

void TPatch::ReceiveInput() {
    // With BlockCount 5 the mask is 31, binary 11111; after replies for blocks 0 and 2,
    // ReceivedBlocks is 5 and the wait goes on.
    constexpr unsigned allBlocks = (1u << BlockCount) - 1;
    TTransferWindow* window = TransferWindow();
    while (Transfer.Active() && window != nullptr) {
        const std::unique_ptr<midi::TMyMidiEvent> event = ReadInputEvent();
        if (!event) return;
        const int block = BlockOfReply(*event, Transfer.Address);
        if (block < 0) continue;
        StopTimer(window->Timer());
        if (!ReplyIsSound(*event)) {
            // One request brings the whole patch, so the whole patch is asked for again.
            RequestNext();
            continue;
        }
        PlaceReply(*event, Block(block).Image);
        // A repeated reply for a block sets the same bit again but still adds to Counter.
        ReceivedBlocks |= 1u << block;
        ++Transfer.Counter;
        if (ReceivedBlocks != allBlocks) {
            // The rest of the patch gets its own time, so that a lost block is not waited for
            // for ever.
            Transfer.StartTimeout(*window);
            continue;
        }
        // Only when every block's bit is set is the window marked done and closed.
        window->SetDone(true);
        window->AddReceived(MessageBytes, BlockCount);
        window->Close();
        return;
    }
}

void TPatch::AssignData(const TLibElem& Source) {
    // Source must be a TPatch, as the static_cast takes it to be; only the common and tone images
    // are copied.
    const auto& source = static_cast<const TPatch&>(Source);
    Common->Image = source.Common->Image;
    for (std::size_t t = 0; t < Tones.size(); ++t)
        Tones[t]->Image = source.Tones[t]->Image;
}

} // namespace model
