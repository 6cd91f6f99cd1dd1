// The effects window: a type change stores the type, sends it again and asks for the twelve EFX
// parameters at the patch's or the performance's addresses; the reply builds the type's
// controls without sending; a silent instrument brings the time-out box (Retry asks again, OK
// zeroes the twelve bytes unsent); only the awaited reply ends the wait; with the ports closed
// the page follows the new type at once; a window closed while it waits gives the input back.
// Twelve controls sit in two columns of five and two below the diagram; undo and revert act on
// the page shown; the HF damp steps stop at their ends; a performance shows its EFX source.
// A type byte beyond the list builds nothing; every control takes its row's kind, range, step,
// width, items and caption; fields and pans show the record's bytes by their type's rule; a
// field's step sends its byte at the patch's or the performance's address.

#include "editors/efx_diagrams.h"
#include "editors/efx_types.h"
#include "editors/elem_window.h"
#include "editors/form_effect.h"
#include "editors/patch_pages.h"
#include "editors/tests/page_fixture.h"
#include "midi/sysex_frame.h"
#include "model/elements/library.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editors::test {
namespace {

using testsupport::SimInstrument;

constexpr int StereoDelay = 17;
constexpr std::uint32_t PatchType = 0x0300000C;
constexpr std::uint32_t PatchParams = 0x0300000D;
constexpr std::uint32_t PerformanceType = 0x0100000D;
constexpr std::uint32_t PerformanceParams = 0x0100000E;

// The twelve bytes the instrument holds for a stereo delay: every one inside its control's range.
const Bytes DelayBytes = {1, 100, 120, 0, 1, 60, 5, 10, 20, 64, 127, 0};

Bytes DataSetAt(std::uint32_t address, Bytes data) {
    return SimInstrument::MakeDataSet(0x10, address, data);
}

Bytes Request(std::uint32_t address) {
    return SimInstrument::MakeDataRequest(0x10, address, 12);
}

class EffectWindowTest : public PageTest {
protected:
    TFormEffect& OpenPatch() {
        TFormEffect& window = OpenEffectPatch(patch, *owner);
        testsupport::PumpUntilIdle();
        return window;
    }
    TFormEffect& OpenPerformance() {
        TFormEffect& window = OpenEffectPerformance(performance, *owner);
        testsupport::PumpUntilIdle();
        return window;
    }
    void ShowNotebookPage(TFormEffect& window, int index) {
        const platform::forms::TRect tab = window.TabbedNotebook1.TabRect(index);
        Click(window.TabbedNotebook1, {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
        ASSERT_EQ(window.TabbedNotebook1.PageIndex(), index);
    }
    // A user's choice in a list: the item, then the list's change.
    static void Choose(platform::forms::TComboBox& list, int index) {
        list.SetItemIndex(index);
        if (list.OnChange) list.OnChange(&list);
    }
    // What the control at pos shows, as the byte its type stores for it.
    static std::uint8_t ShownByte(const TFormEffect& window, int pos) {
        const TEfxParam* param = EfxType(window.EFXNumber())->AtPos(pos);
        platform::forms::TControl* control = window.ParamControl(pos);
        if (auto* slider = dynamic_cast<controls::TPanSlider*>(control))
            return param->ToByte(slider->Value());
        if (auto* edit = dynamic_cast<controls::TMyEdit*>(control))
            return param->ToByte(edit->Code());
        return param->ToByte(dynamic_cast<platform::forms::TComboBox&>(*control).ItemIndex());
    }

    // The block diagram's pixels as the window last drew them.
    static std::vector<std::uint32_t> DiagramPixels(TFormEffect& window) {
        testsupport::PumpUntilIdle();
        platform::forms::TImage& image = window.Image2;
        platform::gdi::Surface* surface =
            platform::gdi::BitmapSurface(image.Picture().Bitmap().Handle());
        std::vector<std::uint32_t> pixels;
        if (surface == nullptr) return pixels;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                pixels.push_back(static_cast<std::uint32_t>(surface->Pixel(x, y)));
        return pixels;
    }
    // The HF damp sketch's pixels as the window last drew it.
    static std::vector<std::uint32_t> SketchPixels(TFormEffect& window) {
        testsupport::PumpUntilIdle();
        platform::forms::TImage& image = window.Image1;
        platform::gdi::Surface* surface =
            platform::gdi::BitmapSurface(image.Picture().Bitmap().Handle());
        std::vector<std::uint32_t> pixels;
        if (surface == nullptr) return pixels;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                pixels.push_back(platform::gdi::PixelToColor(surface->Pixel(x, y)) & 0xFFFFFF);
        return pixels;
    }
    // The list of the shown type whose caption is label.
    static platform::forms::TComboBox* ListOf(const TFormEffect& window, const std::string& label) {
        const TEfxType* type = EfxType(window.EFXNumber());
        for (int pos = 1; type != nullptr && pos <= window.ParamControlCount(); ++pos)
            if (const TEfxParam* param = type->AtPos(pos);
                param != nullptr && param->Label == label)
                return dynamic_cast<platform::forms::TComboBox*>(window.ParamControl(pos));
        return nullptr;
    }

    void Silence() {
        testsupport::SimFaults faults;
        faults.Silent = true;
        instrument().SetFaults(faults);
    }

    model::TPerformance performance{nullptr};
};

TEST_F(EffectWindowTest, PatchTypeChangeAsksForTheTwelveParametersAndBuildsTheTypesControls) {
    TFormEffect& window = OpenPatch();
    // After the window's activation sent the whole patch.
    instrument().Write(PatchParams, DelayBytes);
    // A change on the first page that the first fetch forgets.
    Choose(window.Outputassign, 2);
    ASSERT_EQ(window.PageUndoList(0).Count(), 1u);
    ShowNotebookPage(window, 1);
    Mark();
    Choose(window.EFXType, StereoDelay - 1);
    EXPECT_EQ(Sent(),
              (std::vector<Bytes>{DataSetAt(PatchType, {StereoDelay - 1}),
                                  DataSetAt(PatchType, {StereoDelay - 1}), Request(PatchParams)}));
    Mark();
    Run(10);
    EXPECT_TRUE(Sent().empty()) << "the reply is stored, not sent back";
    EXPECT_FALSE(window.Fetching());
    ASSERT_EQ(window.EFXNumber(), StereoDelay);
    ASSERT_EQ(window.ParamControlCount(), 11);
    const TEfxType& type = *EfxType(StereoDelay);
    for (int pos = 1; pos <= 11; ++pos) {
        const int param = type.AtPos(pos)->Param;
        EXPECT_EQ(window.ParamControl(pos)->Name, "Param" + std::to_string(pos));
        EXPECT_EQ(window.ParamControl(pos)->Tag, pos);
        EXPECT_EQ(ShownByte(window, pos), DelayBytes[static_cast<std::size_t>(param - 1)])
            << type.AtPos(pos)->Label;
        EXPECT_EQ(patch.Common->GetParam(static_cast<std::size_t>(12 + param)),
                  DelayBytes[static_cast<std::size_t>(param - 1)]);
    }
    EXPECT_EQ(window.LabelCtrl1.Caption(), type.Ctrl1);
    EXPECT_EQ(window.PageUndoList(0).Count(), 0u);
    EXPECT_EQ(window.PageUndoList(1).Count(), 0u);
    EXPECT_FALSE(window.BtnUndo.Enabled());
    SavePagePng(window, "effects_patch_type17_page2.png");
    ShowNotebookPage(window, 0);
    SavePagePng(window, "effects_patch_page1.png");

    // An edit of a built control goes by the type's table, one byte, undone on its page.
    Mark();
    auto& level = dynamic_cast<controls::TPanSlider&>(*window.ParamControl(11));
    ShowNotebookPage(window, 1);
    level.SetValue(90);
    level.OnEndchange(&level);
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSetAt(0x03000017, {90})});
    EXPECT_EQ(window.PageUndoList(1).Count(), 1u);
    Click(window.BtnUndo);
    EXPECT_EQ(patch.Common->GetParam(23), 127);
    EXPECT_EQ(level.Value(), 127);
}

TEST_F(EffectWindowTest, SilentInstrumentInPerformanceModeRetriesThenZeroesTheParameters) {
    Silence();
    for (int k = 0; k < 12; ++k)
        performance.Common->Data()[static_cast<std::size_t>(14 + k)] = 9;
    TFormEffect& window = OpenPerformance();
    EXPECT_EQ(window.HelpContext, TFormEffect::PerformanceHelpContext);
    EXPECT_TRUE(window.Panelefxsource.Visible());
    ShowNotebookPage(window, 1);
    Mark();
    Choose(window.EFXType, StereoDelay - 1);
    const std::vector<Bytes> fetch = {DataSetAt(PerformanceType, {StereoDelay - 1}),
                                      Request(PerformanceParams)};
    std::vector<Bytes> first = {DataSetAt(PerformanceType, {StereoDelay - 1})};
    first.insert(first.end(), fetch.begin(), fetch.end());
    EXPECT_EQ(Sent(), first);
    EXPECT_EQ(performance.Common->GetParam(13), StereoDelay - 1);

    dialogs.answer = model::mrRetry;
    Mark();
    Run(EfxFetchTimeoutMs);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{EfxNotRespondingText});
    EXPECT_EQ(Sent(), fetch) << "Retry sends the type and the request again";
    EXPECT_TRUE(window.Fetching());

    dialogs.answer = model::mrOk;
    Mark();
    Run(EfxFetchTimeoutMs);
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(Sent().empty()) << "OK zeroes the parameters without sending";
    EXPECT_FALSE(window.Fetching());
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(performance.Common->GetParam(static_cast<std::size_t>(14 + k)), 0);
    EXPECT_EQ(window.ParamControlCount(), 11);
    SavePagePng(window, "effects_performance_page2.png");
}

// OK in the time-out box leaves every EFX control at what byte 0 stands for in its type.
TEST_F(EffectWindowTest, AfterASilentFetchEveryControlShowsWhatByteZeroStandsFor) {
    constexpr int PitchShifter = 22;
    Silence();
    for (int k = 0; k < 12; ++k)
        patch.Common->Data()[static_cast<std::size_t>(13 + k)] = 33;
    TFormEffect& window = OpenPatch();
    ShowNotebookPage(window, 1);
    Choose(window.EFXType, PitchShifter - 1);
    dialogs.answer = model::mrOk;
    Run(EfxFetchTimeoutMs);
    ASSERT_FALSE(window.Fetching());
    ASSERT_EQ(window.ParamControlCount(), 12);
    for (int pos = 1; pos <= 12; ++pos)
        EXPECT_EQ(ShownByte(window, pos), 0) << pos;
    EXPECT_EQ(dynamic_cast<controls::TMyEdit&>(*window.ParamControl(1)).TextBox().Text(), " -24");
    EXPECT_EQ(dynamic_cast<controls::TMyEdit&>(*window.ParamControl(2)).TextBox().Text(), " -100");
    EXPECT_EQ(dynamic_cast<controls::TPanSlider&>(*window.ParamControl(3)).Box().ValueText(),
              "L 64");
    EXPECT_EQ(dynamic_cast<controls::TMyEdit&>(*window.ParamControl(9)).TextBox().Text(), " 1");
    EXPECT_EQ(dynamic_cast<controls::TMyEdit&>(*window.ParamControl(10)).TextBox().Text(),
              " A100:0B");
}

TEST_F(EffectWindowTest, OnlyTheAwaitedSoundReplyEndsTheWait) {
    TFormEffect& window = OpenPatch();
    const std::uint8_t before = patch.Common->GetParam(13);
    Silence();
    ShowNotebookPage(window, 1);
    Choose(window.EFXType, StereoDelay - 1);
    Bytes badSum = DataSetAt(PatchParams, DelayBytes);
    badSum[badSum.size() - 2] ^= 1;
    Bytes highByte = DataSetAt(PatchParams, DelayBytes);
    highByte[10] = 0x81;
    Bytes otherDevice = DataSetAt(PatchParams, DelayBytes);
    otherDevice[2] = 0x11;
    Bytes request = DataSetAt(PatchParams, DelayBytes);
    request[4] = 0x11;
    const std::vector<Bytes> ignored = {
        {0x90, 0x3C, 0x40},                   // a short message
        DataSetAt(0x0300000C, DelayBytes),    // another address
        DataSetAt(PatchParams, Bytes(11, 5)), // another length
        badSum,
        highByte,
        otherDevice,
        request, // a bad checksum, a byte of 80H, not ours
    };
    for (const Bytes& message : ignored) {
        FromInstrument(message);
        EXPECT_TRUE(window.Fetching()) << testing::PrintToString(message);
    }
    EXPECT_EQ(patch.Common->GetParam(13), before);
    EXPECT_TRUE(dialogs.messages.empty());
    Run(EfxFetchTimeoutMs);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{EfxNotRespondingText});
    EXPECT_FALSE(window.Fetching());
}

TEST_F(EffectWindowTest, WithThePortsClosedATypeChangeRebuildsTheSecondPageAtOnce) {
    TFormEffect& window = OpenPatch();
    ShowNotebookPage(window, 1);
    Choose(window.EFXType, StereoDelay - 1);
    Run(10);
    ASSERT_EQ(window.EFXNumber(), StereoDelay);
    state.Midi.SetOnline(false);
    const auto modifiedTime = patch.ModifiedTime;
    clock.Advance(60000);
    constexpr int Chorus = 21;
    Choose(window.EFXType, Chorus - 1);
    EXPECT_EQ(window.EFXNumber(), Chorus);
    EXPECT_EQ(patch.Common->GetParam(12), Chorus - 1);
    EXPECT_NE(patch.ModifiedTime, modifiedTime) << "a new type is an edit of the patch";
    const TEfxType& type = *EfxType(Chorus);
    ASSERT_EQ(window.ParamControlCount(), static_cast<int>(type.Params.size()));
    // The first control edits what the new type's first control edits, by its rule.
    const TEfxParam& first = *type.AtPos(1);
    platform::forms::TControl& control = *window.ParamControl(1);
    const int value = first.Highest();
    if (auto* slider = dynamic_cast<controls::TPanSlider*>(&control)) {
        slider->SetValue(value);
        slider->OnEndchange(slider);
    } else if (auto* edit = dynamic_cast<controls::TMyEdit*>(&control)) {
        edit->SetCode(value);
        edit->OnEndChange(edit);
    } else {
        Choose(dynamic_cast<platform::forms::TComboBox&>(control), value);
    }
    EXPECT_EQ(patch.Common->GetParam(static_cast<std::size_t>(first.WindowParam())),
              first.ToByte(value));
}

TEST_F(EffectWindowTest, ClosingTheWindowWhileItWaitsGivesTheInputBack) {
    int defaultCalls = 0;
    state.Midi.DefaultHandler = [&defaultCalls] { ++defaultCalls; };
    Silence();
    TFormEffect& window = OpenPatch();
    ShowNotebookPage(window, 1);
    Choose(window.EFXType, StereoDelay - 1);
    ASSERT_TRUE(window.Fetching());
    Click(window.Btnclose);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(patch.Common->EffectsWindow.Open);
    FromInstrument({0x90, 0x3C, 0x40});
    EXPECT_EQ(defaultCalls, 1);
    Run(EfxFetchTimeoutMs);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EffectWindowTest, ThePatchWindowsEffectsPanelOpensIt) {
    ASSERT_TRUE(OpenPatchPage(model::EFFECTS, patch, 0, *owner));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(patch.Common->EffectsWindow.Open);
    TFormEffect& window = OpenPatch();
    EXPECT_EQ(window.HelpContext, TFormEffect::PatchHelpContext);
    EXPECT_FALSE(window.Panelefxsource.Visible());
    EXPECT_EQ(window.Caption().rfind(patch.GetName() + " [Effects] [Loc : ", 0), 0u);
}

TEST_F(EffectWindowTest, TheEfxSourceIsSentAndMarksThePerformanceButIsNotUndone) {
    TFormEffect& window = OpenPerformance();
    const auto modifiedTime = performance.ModifiedTime;
    clock.Advance(60000);
    Mark();
    Choose(window.efxsource, 10);
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSetAt(0x0100000C, {10})});
    EXPECT_NE(performance.ModifiedTime, modifiedTime);
    EXPECT_EQ(window.PageUndoList(0).Count(), 0u);
}

// The box a run-time control fills: the slider itself, or the panel holding a field or a list.
const platform::forms::TControl& BoxOf(const platform::forms::TControl& control) {
    if (dynamic_cast<const controls::TPanSlider*>(&control) != nullptr) return control;
    return *control.Parent();
}

TEST_F(EffectWindowTest, TwoColumnsOfFiveFlankTheDiagramAndTheLastTwoSitBelowIt) {
    const TEfxType* full = nullptr;
    for (const TEfxType& type : EfxTypes())
        if (type.Params.size() == 12u) {
            full = &type;
            break;
        }
    ASSERT_NE(full, nullptr) << "a type with twelve controls";
    TFormEffect& window = OpenPatch();
    state.Midi.SetOnline(false);
    ShowNotebookPage(window, 1);
    Choose(window.EFXType, full->Number - 1);
    ASSERT_EQ(window.ParamControlCount(), 12);
    struct Place {
        int pos, left, top;
    };
    const Place places[] = {{1, 8, 8},      {5, 8, 236},    {6, 452, 8},
                            {10, 452, 236}, {11, 156, 236}, {12, 304, 236}};
    for (const Place& place : places) {
        const platform::forms::TControl& box = BoxOf(*window.ParamControl(place.pos));
        EXPECT_EQ(box.Parent(), &window.PanelEFX) << place.pos;
        EXPECT_EQ(box.Left(), place.left) << place.pos;
        EXPECT_EQ(box.Top(), place.top) << place.pos;
        EXPECT_EQ(box.Width(), 141) << place.pos;
        EXPECT_EQ(box.Height(), 51) << place.pos;
        EXPECT_TRUE(box.Visible()) << place.pos;
    }
}

// The caption over a run-time control: the slider's own label, or the label in the field's or
// the list's panel.
std::string CaptionOf(const platform::forms::TControl& control) {
    const auto* box = dynamic_cast<const platform::forms::TWinControl*>(&BoxOf(control));
    for (int i = 0; box != nullptr && i < box->ControlCount(); ++i)
        if (const auto* label = dynamic_cast<const platform::forms::TLabel*>(box->Controls(i)))
            return label->Caption();
    return "(no label)";
}

// The components the window made at run time that are still there: every one has a Tag of 1 or
// more.
int RunTimeComponents(const TFormEffect& window) {
    int count = 0;
    for (int i = 0; i < window.PanelEFX.ControlCount(); ++i)
        if (window.PanelEFX.Controls(i)->Tag >= 1) ++count;
    return count;
}

TEST_F(EffectWindowTest, ATypeByteBeyondTheListBuildsNoControls) {
    patch.Common->Data()[12] = 0x7F;
    TFormEffect& window = OpenPatch();
    EXPECT_EQ(window.EFXType.ItemIndex(), -1);
    EXPECT_EQ(window.EFXNumber(), 0);
    EXPECT_EQ(window.ParamControlCount(), 0);
    EXPECT_EQ(RunTimeComponents(window), 0);
    EXPECT_EQ(window.LabelCtrl1.Caption(), "EFX Ctrl Source 1");
    EXPECT_EQ(window.LabelCtrl2.Caption(), "EFX Ctrl Source 2");

    // A built page is taken down again when the record says nothing is chosen.
    patch.Common->Data()[12] = StereoDelay - 1;
    window.UpDateView(true);
    ASSERT_EQ(window.ParamControlCount(), 11);
    ASSERT_GT(RunTimeComponents(window), 0);
    patch.Common->Data()[12] = 0x7F;
    window.UpDateView(true);
    EXPECT_EQ(window.ParamControlCount(), 0);
    EXPECT_EQ(RunTimeComponents(window), 0);
}

// Every control the page builds has its row's kind, range, step, width and items.
TEST_F(EffectWindowTest, EveryTypesControlsTakeTheirRowsKindRangeAndItems) {
    TFormEffect& window = OpenPatch();
    state.Midi.SetOnline(false);
    ShowNotebookPage(window, 1);
    for (const TEfxType& type : EfxTypes()) {
        Choose(window.EFXType, type.Number - 1);
        EXPECT_EQ(window.EFXType.Items()[type.Number - 1], type.Name);
        ASSERT_EQ(window.ParamControlCount(), static_cast<int>(type.Params.size())) << type.Number;
        EXPECT_EQ(window.LabelCtrl1.Caption(), type.Ctrl1) << type.Number;
        EXPECT_EQ(window.LabelCtrl2.Caption(), type.Ctrl2) << type.Number;
        for (int pos = 1; pos <= window.ParamControlCount(); ++pos) {
            const TEfxParam& row = *type.AtPos(pos);
            const std::string where = std::to_string(type.Number) + " \"" + row.Label + "\"";
            platform::forms::TControl& control = *window.ParamControl(pos);
            EXPECT_EQ(CaptionOf(control), row.Label) << where;
            switch (row.Control) {
            case TEfxControl::Slider: {
                auto* slider = dynamic_cast<controls::TPanSlider*>(&control);
                ASSERT_NE(slider, nullptr) << where;
                EXPECT_EQ(slider->Min(), row.Min) << where;
                EXPECT_EQ(slider->Max(), row.Max) << where;
                EXPECT_EQ(slider->Stereo(), row.Stereo) << where;
                break;
            }
            case TEfxControl::Field: {
                auto* edit = dynamic_cast<controls::TMyEdit*>(&control);
                ASSERT_NE(edit, nullptr) << where;
                EXPECT_EQ(edit->EditType(), row.EditType) << where;
                EXPECT_EQ(edit->GetMinCode(), row.Lowest()) << where;
                EXPECT_EQ(edit->GetMaxCode(), row.Highest()) << where;
                EXPECT_EQ(edit->Step, row.Step) << where;
                EXPECT_EQ(edit->Width(), row.BoxWidth) << where;
                EXPECT_EQ(edit->Left(), 141 - row.BoxWidth - 8) << where;
                break;
            }
            case TEfxControl::List: {
                auto* list = dynamic_cast<platform::forms::TComboBox*>(&control);
                ASSERT_NE(list, nullptr) << where;
                ASSERT_EQ(list->Items().Count(), static_cast<int>(row.Items.size())) << where;
                for (int i = 0; i < list->Items().Count(); ++i)
                    EXPECT_EQ(list->Items()[i], row.Items[static_cast<std::size_t>(i)]) << where;
                break;
            }
            }
        }
    }
}

// Captions are shown exactly as the types name them, trailing blanks included.
TEST_F(EffectWindowTest, CaptionsKeepTheirTrailingBlanks) {
    TFormEffect& window = OpenPatch();
    state.Midi.SetOnline(false);
    ShowNotebookPage(window, 1);
    Choose(window.EFXType, 0);
    EXPECT_EQ(CaptionOf(*window.ParamControl(2)), "Low Gain ");
    EXPECT_EQ(CaptionOf(*window.ParamControl(7)), "P1 Gain ");
    EXPECT_EQ(CaptionOf(*window.ParamControl(11)), "Level Output");
    Choose(window.EFXType, 4);
    EXPECT_EQ(CaptionOf(*window.ParamControl(9)), "Width ");
}

// A pan made without the stereo look shows its value as a number; the others as a side.
TEST_F(EffectWindowTest, TheCompressorsAndLimitersPansShowNumbersTheOthersASide) {
    TFormEffect& window = OpenPatch();
    state.Midi.SetOnline(false);
    ShowNotebookPage(window, 1);
    struct Case {
        int type, pos, param;
        std::uint8_t byte;
        const char* text;
    };
    const Case cases[] = {
        {9, 6, 3, 0, "-64"},    {10, 7, 4, 127, "63"}, {9, 6, 3, 64, "0"},    {2, 6, 2, 0, "L 64"},
        {3, 6, 2, 127, "R 63"}, {4, 6, 6, 64, "  0"},  {21, 4, 5, 1, "L 63"},
    };
    for (const Case& c : cases) {
        patch.Common->Data()[static_cast<std::size_t>(12 + c.param)] = c.byte;
        Choose(window.EFXType, c.type - 1);
        auto* pan = dynamic_cast<controls::TPanSlider*>(window.ParamControl(c.pos));
        ASSERT_NE(pan, nullptr) << c.type;
        EXPECT_EQ(pan->Box().ValueText(), c.text) << c.type;
    }
}

// What a field shows for a byte of the record, by its type's rule and its kind's text.
TEST_F(EffectWindowTest, FieldsShowTheRecordsBytesByTheirTypesRule) {
    TFormEffect& window = OpenPatch();
    state.Midi.SetOnline(false);
    ShowNotebookPage(window, 1);
    struct Case {
        const char* name;
        int type, pos, param;
        std::uint8_t byte;
        const char* text;
    };
    const Case cases[] = {
        {"flanger feedback centred", 15, 4, 7, 49, "  0 %"},
        {"flanger feedback lowest", 15, 4, 7, 0, " -98 %"},
        {"flanger phase", 15, 5, 6, 90, " 180"},
        {"flanger low gain", 15, 8, 8, 15, "  0 dB"},
        {"spectrum width", 5, 9, 9, 0, " 1"},
        {"spectrum width widest", 5, 9, 9, 4, " 5"},
        {"pitch coarse lowest", 22, 1, 2, 0, " -24"},
        {"pitch coarse highest", 22, 5, 3, 36, " +12"},
        {"pitch fine centred", 22, 2, 4, 50, "   0"},
        {"pitch fine highest", 22, 6, 5, 100, " +100"},
        {"pitch mode", 22, 9, 1, 2, " 3"},
        {"level balance", 22, 10, 10, 30, " A70:30B"},
        {"balance", 22, 11, 11, 70, " D30:70E"},
        {"modulation delay phase", 18, 7, 8, 45, " 90"},
        {"modulation delay damp", 18, 8, 5, 17, " ByPass"},
        {"hexa chorus depth deviation", 11, 5, 5, 0, " -20"},
        {"tremolo phase", 12, 4, 6, 1, " 2"},
        {"gate time shortest", 25, 3, 3, 0, " 5"},
    };
    for (const Case& c : cases) {
        patch.Common->Data()[static_cast<std::size_t>(12 + c.param)] = c.byte;
        Choose(window.EFXType, c.type - 1);
        auto* edit = dynamic_cast<controls::TMyEdit*>(window.ParamControl(c.pos));
        ASSERT_NE(edit, nullptr) << c.name;
        EXPECT_EQ(edit->TextBox().Text(), c.text) << c.name;
    }
}

// A user's click on a field's up arrow moves it by its step and sends the byte of the new value
// to the effects parameter it edits: a performance's one byte later than a patch's.
TEST_F(EffectWindowTest, AStepOfAFieldSendsItsParametersByteAtTheElementsAddress) {
    constexpr int PitchShifter = 22;
    const Bytes pitch = {2, 0, 36, 50, 100, 10, 20, 0, 127, 30, 70, 100};
    {
        TFormEffect& window = OpenPerformance();
        instrument().Write(PerformanceParams, pitch);
        ShowNotebookPage(window, 1);
        Choose(window.EFXType, PitchShifter - 1);
        Run(10);
        ASSERT_EQ(window.EFXNumber(), PitchShifter);
        auto& fine = dynamic_cast<controls::TMyEdit&>(*window.ParamControl(2));
        ASSERT_EQ(fine.Code(), 0);
        Mark();
        Click(fine.UpButton());
        EXPECT_EQ(fine.Code(), 2);
        EXPECT_EQ(Sent(), std::vector<Bytes>{DataSetAt(0x01000011, {51})});
        EXPECT_EQ(performance.Common->GetParam(17), 51);
        EXPECT_EQ(window.PageUndoList(1).Count(), 1u);
    }
    {
        constexpr int TremoloChorus = 12;
        TFormEffect& window = OpenPatch();
        instrument().Write(PatchParams, Bytes{10, 20, 30, 40, 50, 10, 60, 70, 0, 0, 0, 0});
        ShowNotebookPage(window, 1);
        Choose(window.EFXType, TremoloChorus - 1);
        Run(10);
        ASSERT_EQ(window.EFXNumber(), TremoloChorus);
        auto& phase = dynamic_cast<controls::TMyEdit&>(*window.ParamControl(4));
        ASSERT_EQ(phase.Code(), 20);
        Mark();
        Click(phase.UpButton());
        EXPECT_EQ(phase.Code(), 22);
        EXPECT_EQ(Sent(), std::vector<Bytes>{DataSetAt(0x03000012, {11})});
        Mark();
        Click(phase.DownButton());
        Click(phase.DownButton());
        EXPECT_EQ(phase.Code(), 18);
        EXPECT_EQ(Sent(),
                  (std::vector<Bytes>{DataSetAt(0x03000012, {10}), DataSetAt(0x03000012, {9})}));
    }
}

// A user's drag of a run-time pan to either end sends the ends of its byte range, with the
// stereo look or without it.
TEST_F(EffectWindowTest, DraggingAPanToItsEndsSendsBytesZeroAnd127) {
    struct Case {
        int type, pos, param;
    };
    const Case cases[] = {{4, 6, 6}, {9, 6, 3}};
    for (const Case& c : cases) {
        TFormEffect& window = OpenPatch();
        instrument().Write(PatchParams, Bytes(12, 64));
        ShowNotebookPage(window, 1);
        Choose(window.EFXType, c.type - 1);
        Run(10);
        ASSERT_EQ(window.EFXNumber(), c.type);
        auto& pan = dynamic_cast<controls::TPanSlider&>(*window.ParamControl(c.pos));
        ASSERT_EQ(pan.Value(), 0);
        const std::uint32_t address = PatchType + static_cast<std::uint32_t>(c.param);
        for (const int end : {-64, 63}) {
            controls::TSlider& slider = pan.Slider();
            const int y = slider.Height() / 2;
            int x = slider.ThumbPosition() + slider.ThumbHeight() / 2;
            driver.Press(slider.ClientToScreen({x, y}));
            const int step = end > pan.Value() ? 1 : -1;
            while (pan.Value() != end && x > -50 && x < slider.Width() + 50) {
                x += step;
                driver.MoveTo(slider.ClientToScreen({x, y}));
            }
            Mark();
            driver.Release(slider.ClientToScreen({x, y}));
            EXPECT_EQ(pan.Value(), end) << c.type;
            EXPECT_EQ(Sent(),
                      std::vector<Bytes>{DataSetAt(address, {static_cast<std::uint8_t>(end + 64)})})
                << c.type;
        }
        Click(window.Btnclose);
        testsupport::PumpUntilIdle();
    }
}

// The awaited reply rebuilds the page while the user holds an arrow of a field the old type
// made: the held field goes with its page, and nothing more is stepped or sent for it.
TEST_F(EffectWindowTest, AReplyWhileAnArrowIsHeldTakesTheHeldFieldAway) {
    TFormEffect& window = OpenPatch();
    instrument().Write(PatchParams, DelayBytes);
    ShowNotebookPage(window, 1);
    Choose(window.EFXType, StereoDelay - 1);
    Run(10);
    ASSERT_EQ(window.EFXNumber(), StereoDelay);
    Silence();
    constexpr int Chorus = 14;
    Choose(window.EFXType, Chorus - 1);
    ASSERT_TRUE(window.Fetching());
    auto& delay = dynamic_cast<controls::TMyEdit&>(*window.ParamControl(1));
    const platform::forms::TPoint up = Centre(delay.UpButton());
    const int before = delay.Code();
    driver.Press(up);
    Run(700);
    ASSERT_TRUE(delay.Held());
    ASSERT_GT(delay.Code(), before + 1);
    ASSERT_TRUE(window.Fetching());
    FromInstrument(DataSetAt(PatchParams, DelayBytes));
    EXPECT_FALSE(window.Fetching());
    EXPECT_EQ(window.EFXNumber(), Chorus);
    Mark();
    Run(500);
    driver.Release(up);
    testsupport::PumpUntilIdle();
    Run(100);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(window.ParamControlCount(), static_cast<int>(EfxType(Chorus)->Params.size()));
}

TEST_F(EffectWindowTest, UndoAndRevertActOnTheShownPageOnly) {
    TFormEffect& window = OpenPatch();
    instrument().Write(PatchParams, DelayBytes);
    ShowNotebookPage(window, 1);
    Choose(window.EFXType, StereoDelay - 1);
    Run(10);
    ASSERT_EQ(window.EFXNumber(), StereoDelay);
    // A later type change forgets only the second page's edits.
    ShowNotebookPage(window, 0);
    const std::uint8_t assign = patch.Common->GetParam(25);
    const std::uint8_t reverb = patch.Common->GetParam(39);
    Choose(window.Outputassign, (assign + 1) % 3);
    Choose(window.Reverbtype, (reverb + 1) % 8);
    ASSERT_EQ(window.PageUndoList(0).Count(), 2u);
    ShowNotebookPage(window, 1);
    EXPECT_FALSE(window.BtnUndo.Enabled());
    EXPECT_FALSE(window.BtnRevert.Enabled());
    auto& level = dynamic_cast<controls::TPanSlider&>(*window.ParamControl(11));
    level.SetValue(90);
    level.OnEndchange(&level);
    ASSERT_EQ(window.PageUndoList(1).Count(), 1u);
    EXPECT_TRUE(window.BtnUndo.Enabled());
    Choose(window.EFXType, StereoDelay - 1);
    Run(10);
    EXPECT_EQ(window.PageUndoList(0).Count(), 2u);
    EXPECT_EQ(window.PageUndoList(1).Count(), 0u);
    EXPECT_FALSE(window.BtnUndo.Enabled());

    // The rebuilt page's control.
    auto& fresh = dynamic_cast<controls::TPanSlider&>(*window.ParamControl(11));
    fresh.SetValue(80);
    fresh.OnEndchange(&fresh);
    ASSERT_EQ(window.PageUndoList(1).Count(), 1u);

    // Undo on the first page takes back its newest edit, and only that.
    ShowNotebookPage(window, 0);
    EXPECT_TRUE(window.BtnUndo.Enabled());
    Mark();
    Click(window.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSetAt(0x03000027, {reverb})});
    EXPECT_EQ(window.Reverbtype.ItemIndex(), reverb);
    EXPECT_EQ(window.PageUndoList(0).Count(), 1u);
    EXPECT_EQ(window.PageUndoList(1).Count(), 1u);

    // Revert of a single edit still sends the whole common block, as one data set.
    Mark();
    Click(window.BtnRevert);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const auto common = patch.Common->Data();
    EXPECT_EQ(sent[0], DataSetAt(0x03000000, Bytes(common.begin(), common.end())));
    EXPECT_EQ(window.Outputassign.ItemIndex(), assign);
    EXPECT_EQ(patch.Common->GetParam(25), assign);
    EXPECT_FALSE(window.BtnUndo.Enabled());
    EXPECT_EQ(patch.Common->GetParam(23), 80) << "the second page's edit stays";
    ShowNotebookPage(window, 1);
    EXPECT_TRUE(window.BtnRevert.Enabled());
}

// A performance holds the effects one byte later: undo sends the old byte there, and revert puts
// the old bytes back there before it sends the whole common block.
TEST_F(EffectWindowTest, UndoAndRevertInAPerformanceActOneByteLater) {
    performance.Common->Data()[25] = 7;
    performance.Common->Data()[26] = 0;
    performance.Common->Data()[40] = 3;
    TFormEffect& window = OpenPerformance();
    Choose(window.Outputassign, 2);
    Choose(window.Reverbtype, 5);
    ASSERT_EQ(performance.Common->GetParam(40), 5);
    Mark();
    Click(window.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSetAt(0x01000028, {3})});
    EXPECT_EQ(performance.Common->GetParam(40), 3);

    Mark();
    Click(window.BtnRevert);
    EXPECT_EQ(performance.Common->GetParam(26), 0);
    EXPECT_EQ(performance.Common->GetParam(25), 7) << "the byte before it is left alone";
    const auto common = performance.Common->Data();
    EXPECT_EQ(Sent(),
              std::vector<Bytes>{DataSetAt(0x01000000, Bytes(common.begin(), common.end()))});
    EXPECT_EQ(window.Outputassign.ItemIndex(), 0);
}

TEST_F(EffectWindowTest, TheHFDampStepsStopAtTheirEndsAndSendNothingThere) {
    patch.Common->Data()[42] = 17;
    TFormEffect& window = OpenPatch();
    Mark();
    Click(window.Successivo);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(window.PageUndoList(0).Count(), 0u);
    Click(window.Precedente);
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSetAt(0x0300002A, {16})});

    patch.Common->Data()[42] = 0;
    window.UpDateView(true);
    Mark();
    Click(window.Precedente);
    EXPECT_TRUE(Sent().empty());
    Click(window.Successivo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{DataSetAt(0x0300002A, {1})});
}

TEST_F(EffectWindowTest, ThePerformanceShowsItsEfxSourceAndMovesTheSendLevels) {
    performance.Common->Data()[12] = 10;
    TFormEffect& window = OpenPerformance();
    ASSERT_EQ(window.efxsource.Items().Count(), 16);
    EXPECT_EQ(window.efxsource.Items()[9], "9");
    EXPECT_EQ(window.efxsource.Items()[10], "11");
    EXPECT_EQ(window.efxsource.ItemIndex(), 10);
    EXPECT_EQ(window.EfxReverbsendlevel.Left(), 8);
    EXPECT_EQ(window.EfxChorusSendLevel.Left(), 152);
    TFormEffect& patchWindow = OpenPatch();
    EXPECT_EQ(patchWindow.EfxReverbsendlevel.Left(), 78);
    EXPECT_EQ(patchWindow.EfxChorusSendLevel.Left(), 222);
}

// A control depth runs -63..63: its box shows a signed number, not a side as a pan's does.
TEST_F(EffectWindowTest, TheControlDepthsShowSignedNumbers) {
    patch.Common->Data()[30] = 0;
    patch.Common->Data()[32] = 126;
    TFormEffect& window = OpenPatch();
    EXPECT_EQ(window.EfxCtrlDepth1.Value(), -63);
    EXPECT_EQ(window.EfxCtrlDepth1.Box().ValueText(), "-63");
    EXPECT_EQ(window.EfxCtrlDepth2.Box().ValueText(), "63");
}

TEST_F(EffectWindowTest, AChangedFeedbackModeShowsInTheDiagramOnlyOnceThePageIsBuiltAgain) {
    TFormEffect& window = OpenPatch();
    ShowNotebookPage(window, 1);
    state.Midi.SetOnline(false);
    Choose(window.EFXType, StereoDelay - 1);
    ASSERT_EQ(window.EFXNumber(), StereoDelay);
    platform::forms::TComboBox* mode = ListOf(window, "FeedBack Mode");
    ASSERT_NE(mode, nullptr);
    Choose(*mode, 0);
    window.UpDateView(true);
    const std::vector<std::uint32_t> normal = DiagramPixels(window);
    ASSERT_FALSE(normal.empty());

    mode = ListOf(window, "FeedBack Mode");
    ASSERT_NE(mode, nullptr);
    Choose(*mode, 1);
    EXPECT_EQ(patch.Common->GetParam(EfxTypeParam + 1), 1);
    EXPECT_EQ(DiagramPixels(window), normal);

    window.UpDateView(true);
    EXPECT_NE(DiagramPixels(window), normal);
}

TEST_F(EffectWindowTest, TheHFDampSketchFollowsTheStepShownAndEachStep) {
    patch.Common->Data()[42] = 17;
    TFormEffect& window = OpenPatch();
    const int w = window.Image1.Width();
    ASSERT_EQ(w, HFDampWidth);
    const std::vector<std::uint32_t> bypass = SketchPixels(window);
    ASSERT_EQ(bypass.size(), static_cast<std::size_t>(w * window.Image1.Height()));
    // ByPass: the line at y 20 runs flat across.
    for (int x = 4; x < w - 4; ++x)
        EXPECT_EQ(bypass[static_cast<std::size_t>(20 * w + x)], 0u) << x;

    Click(window.Precedente);
    const std::vector<std::uint32_t> step16 = SketchPixels(window);
    EXPECT_NE(step16, bypass);
    // The knee of step 16 (x = 33) leaves the line at y 20 before its right end.
    EXPECT_NE(step16[static_cast<std::size_t>(20 * w + w - 6)], 0u);

    patch.Common->Data()[42] = 0;
    window.UpDateView(true);
    const std::vector<std::uint32_t> step0 = SketchPixels(window);
    EXPECT_NE(step0, step16);
    EXPECT_NE(step0[static_cast<std::size_t>(20 * w + 20)], 0u);
}

// The root library of the effects window is the one that holds its patch or performance; freeing
// that library closes the window with the element.
TEST_F(EffectWindowTest, TheWindowBelongsToTheLibraryOfItsElementAndClosesWithIt) {
    {
        model::TLibrary library;
        auto& held =
            static_cast<model::TPatch&>(library.Add(std::make_unique<model::TPatch>(&library)));
        auto& heldPerformance = static_cast<model::TPerformance&>(
            library.Add(std::make_unique<model::TPerformance>(&library)));
        TFormEffect& patchWindow = OpenEffectPatch(held, *owner);
        TFormEffect& performanceWindow = OpenEffectPerformance(heldPerformance, *owner);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(GetFormElem(&patchWindow), &library);
        EXPECT_EQ(GetFormElem(&performanceWindow), &library);
    }
    testsupport::PumpUntilIdle();
    Run(1000);
}

} // namespace
} // namespace editors::test
