/*
 * Round-trips the parameter controls through the form-stream writer and reader. Each test checks
 * both the values read back and the property names written. Copy writes one control's properties
 * and a list end into a memory stream, rewinds it and reads them into a fresh control. Names
 * writes in the same way and walks the raw bytes to list each property name in order. Placed puts
 * the four bounds names in front of a control's own names, so each test lists only those.
 */
#include "controls/fade_graph.h"
#include "controls/key_selector.h"
#include "controls/my_edit.h"
#include "controls/pan_graph.h"
#include "controls/pan_slider.h"
#include "controls/shader.h"
#include "controls/tests/controls_fixture.h"

#include "platform/core/filer.h"
#include "platform/core/streams.h"

#include <string>
#include <vector>

namespace controls::test {
namespace {

namespace pc = platform::core;

// The parameter controls as a form file holds them: what one control writes, a fresh one reads
// back; and the names the stream holds, in the order a form file lists them.
class FormStreamTest : public ControlsFixture {
protected:
    // Each control is placed at the same bounds on the fixture's form.
    template <class T> T& Fresh() { return Place<T>({10, 10, 200, 160}); }

    static void Copy(pc::TPersistent& From, pc::TPersistent& To) {
        pc::TMemoryStream Stream;
        {
            pc::TWriter Writer(Stream);
            Writer.WriteProperties(From);
            // The list end marks where the properties stop; ReadProperties reads up to it.
            Writer.WriteListEnd();
        }
        Stream.SetPosition(0);
        pc::TReader Reader(Stream);
        Reader.ReadProperties(To);
    }

    // What every control writes first, its place and size, and then its own names.
    static std::vector<std::string> Placed(std::vector<std::string> Own) {
        std::vector<std::string> Result{"Left", "Top", "Width", "Height"};
        Result.insert(Result.end(), Own.begin(), Own.end());
        return Result;
    }

    // The property names in the stream, in order: each a short string that its value follows
    // (of the kinds these controls write).
    static std::vector<std::string> Names(pc::TPersistent& From) {
        pc::TMemoryStream Stream;
        {
            pc::TWriter Writer(Stream);
            Writer.WriteProperties(From);
            Writer.WriteListEnd();
        }
        std::vector<std::string> Result;
        const auto& Bytes = Stream.Bytes();
        std::size_t I = 0;
        while (I < Bytes.size()) {
            // Each entry is a length byte, that many name bytes, a kind byte, and then the value.
            const std::size_t Length = Bytes[I];
            // A zero length is taken as the list end that WriteListEnd wrote, and stops the walk.
            // The loop condition also stops it at the end of the bytes.
            if (Length == 0) break;
            Result.emplace_back(reinterpret_cast<const char*>(&Bytes[I + 1]), Length);
            I += 1 + Length;
            // Skips the value by its kind: one, two or four bytes for the integers, or a length
            // byte plus that many characters for an identifier or a string.
            switch (Bytes[I++]) {
            case pc::vaInt8:
                I += 1;
                break;
            case pc::vaInt16:
                I += 2;
                break;
            case pc::vaInt32:
                I += 4;
                break;
            case pc::vaIdent:
            case pc::vaString:
                I += 1 + Bytes[I];
                break;
            // Other kinds skip no payload bytes. The walk relies on these controls writing only
            // the kinds listed above.
            default:
                break;
            }
        }
        return Result;
    }
};

TEST_F(FormStreamTest, TheSteppedFieldKeepsItsValueKindAndBounds) {
    // A MinMaxS field with bounds -100 to 150, step 2 and code -40 must come back whole. Its text
    // then shows the code with a leading space.
    auto& Source = Fresh<TMyEdit>();
    Source.SetEditType(TEditType::MinMaxS);
    Source.Min = -100;
    Source.Max = 150;
    Source.Step = 2;
    Source.SetCode(-40);
    auto& Read = Fresh<TMyEdit>();
    Copy(Source, Read);
    EXPECT_EQ(Read.EditType(), TEditType::MinMaxS);
    EXPECT_EQ(Read.Min, -100);
    EXPECT_EQ(Read.Max, 150);
    EXPECT_EQ(Read.Step, 2);
    EXPECT_EQ(Read.Code(), -40);
    EXPECT_EQ(Read.TextBox().Text(), " -40");
    // Code is written ahead of EditType and the bounds.
    EXPECT_EQ(Names(Source), Placed({"Code", "EditType", "Min", "Max", "Step"}));
}

TEST_F(FormStreamTest, TheSliderPanelKeepsItsRangeLayoutAndLook) {
    // A horizontal stereo pan slider, with every layout and look setting away from the values a
    // fresh one starts with.
    auto& Source = Fresh<TPanSlider>();
    Source.SetMin(-63);
    Source.SetMax(63);
    Source.SetValue(-20);
    Source.SetVertical(false);
    Source.SetSLeft(10);
    Source.SetSWidth(120);
    Source.SetSTop(23);
    Source.SetSHeight(20);
    Source.SetELeft(90);
    Source.SetEWidth(22);
    Source.SetETop(6);
    Source.SetEHeight(15);
    Source.SetThumbColor(0xFF8080);
    Source.SetThumbHeight(9);
    Source.SetTrackWidth(7);
    Source.SetStereo(true);
    auto& Read = Fresh<TPanSlider>();
    Copy(Source, Read);
    EXPECT_EQ(Read.Min(), -63);
    EXPECT_EQ(Read.Max(), 63);
    EXPECT_EQ(Read.Value(), -20);
    EXPECT_FALSE(Read.Vertical());
    EXPECT_EQ((std::vector<int>{Read.SLeft(), Read.SWidth(), Read.STop(), Read.SHeight(),
                                Read.ELeft(), Read.EWidth(), Read.ETop(), Read.EHeight()}),
              (std::vector<int>{10, 120, 23, 20, 90, 22, 6, 15}));
    EXPECT_EQ(Read.ThumbColor(), forms::TColor(0xFF8080));
    EXPECT_EQ(Read.ThumbHeight(), 9);
    EXPECT_EQ(Read.TrackWidth(), 7);
    EXPECT_TRUE(Read.Stereo());
    // The inner slider counts from Min, so -20 on -63 to 63 gives -20 + 63 = 43.
    EXPECT_EQ(Read.Slider().Value(), 43);
    // Stereo shows a negative value as L followed by its size.
    EXPECT_EQ(Read.Box().ValueText(), "L 20");
    // TrackColor is among the names although it was never set.
    EXPECT_EQ(Names(Source), Placed({"Min", "Max", "Value", "Vertical", "SLeft", "SWidth", "STop",
                                     "SHeight", "ELeft", "EWidth", "ETop", "EHeight", "ThumbColor",
                                     "TrackColor", "ThumbHeight", "TrackWidth", "Stereo"}));
}

TEST_F(FormStreamTest, TheSliderAndTheBoxKeepTheirOwnAndTheirInheritedSettings) {
    // The inherited Hint, Tag and Enabled must survive too, not just the slider's own settings.
    auto& Slider = Fresh<TSlider>();
    Slider.SetOrientation(slVertical);
    Slider.SetMaxValue(200);
    Slider.SetValue(150);
    Slider.SetTrackColor(0x123456);
    Slider.Hint = "Level";
    Slider.Tag = 7;
    Slider.SetEnabled(false);
    auto& ReadSlider = Fresh<TSlider>();
    Copy(Slider, ReadSlider);
    EXPECT_EQ(ReadSlider.Orientation(), slVertical);
    EXPECT_EQ(ReadSlider.MaxValue(), 200);
    EXPECT_EQ(ReadSlider.Value(), 150);
    EXPECT_EQ(ReadSlider.TrackColor(), forms::TColor(0x123456));
    EXPECT_EQ(ReadSlider.Hint, "Level");
    EXPECT_EQ(ReadSlider.Tag, 7);
    EXPECT_FALSE(ReadSlider.Enabled());

    auto& Box = Fresh<TClickEdit>();
    Box.SetMin(-64);
    Box.SetMax(63);
    Box.SetValue(-10);
    Box.SetStereo(true);
    Box.ClSelected = 0x00FF00;
    Box.SetBounds(0, 0, 40, 20);
    // The box's font name is carried through the stream along with its bounds and values.
    Box.Font().SetName("Small Fonts");
    auto& ReadBox = Fresh<TClickEdit>();
    Copy(Box, ReadBox);
    EXPECT_EQ(ReadBox.Min(), -64);
    EXPECT_EQ(ReadBox.Value(), -10);
    EXPECT_TRUE(ReadBox.Stereo());
    EXPECT_EQ(ReadBox.ClSelected, forms::TColor(0x00FF00));
    EXPECT_EQ(ReadBox.Width(), 40);
    EXPECT_EQ(ReadBox.Height(), 20);
    EXPECT_EQ(ReadBox.Font().Name(), "Small Fonts");
}

TEST_F(FormStreamTest, TheGraphsKeepTheirLayoutKindAndValues) {
    auto& Envelope = Fresh<TPanGraph>();
    Envelope.SetGLeft(8);
    Envelope.SetGWidth(155);
    Envelope.SetETop(120);
    Envelope.SetGraphType(FirstHalf);
    auto& ReadEnvelope = Fresh<TPanGraph>();
    Copy(Envelope, ReadEnvelope);
    EXPECT_EQ(ReadEnvelope.GLeft(), 8);
    EXPECT_EQ(ReadEnvelope.GWidth(), 155);
    EXPECT_EQ(ReadEnvelope.ETop(), 120);
    EXPECT_EQ(ReadEnvelope.GraphType(), FirstHalf);
    // GraphBackGround and GraphColor are written although these tests never set them.
    EXPECT_EQ(Names(Envelope),
              Placed({"GLeft", "GWidth", "GTop", "GHeight", "ELeft", "EWidth", "ETop", "EHeight",
                      "GraphBackGround", "GraphColor", "GraphType"}));

    // In an OUT mode time and delay are the other way round: read back after the mode, they
    // land where they were.
    auto& Fade = Fresh<TFadeGraph>();
    // The mode is set first, and the stream lists FadeMode ahead of FadeTime and FadeDelay. The
    // reader thus meets the mode before the pair it swaps, and both values land where they were.
    Fade.SetFadeMode(OFF_OUT);
    Fade.SetFadeTime(10);
    Fade.SetFadeDelay(20);
    Fade.SetFadeDepth(90);
    auto& ReadFade = Fresh<TFadeGraph>();
    Copy(Fade, ReadFade);
    EXPECT_EQ(ReadFade.FadeMode(), OFF_OUT);
    EXPECT_EQ(ReadFade.FadeTime(), 10);
    EXPECT_EQ(ReadFade.FadeDelay(), 20);
    EXPECT_EQ(ReadFade.FadeDepth(), 90);
    const std::vector<std::string> FadeNames = Names(Fade);
    // The first 14 names are left unchecked; the graph's four own names follow them, mode first.
    EXPECT_EQ(std::vector<std::string>(FadeNames.begin() + 14, FadeNames.end()),
              (std::vector<std::string>{"FadeMode", "FadeTime", "FadeDepth", "FadeDelay"}));
}

TEST_F(FormStreamTest, TheKeySelectorAlwaysHoldsItsKeyWidthAndFlag) {
    auto& Plain = Fresh<TKeySelector>();
    // A fresh selector writes all three of its own names, even while they hold the constructor's
    // values.
    EXPECT_EQ(Names(Plain), Placed({"KeySelected", "KeyWidth", "LastDisabled"}));

    auto& Source = Fresh<TKeySelector>();
    Source.SetKeySelected(40);
    Source.SetKeyWidth(6);
    Source.LastDisabled = true;
    auto& Read = Fresh<TKeySelector>();
    Copy(Source, Read);
    EXPECT_EQ(Read.KeySelected(), 40);
    EXPECT_EQ(Read.KeyWidth(), 6);
    EXPECT_TRUE(Read.LastDisabled);

    // The constructor's values are written too: a form that holds them gets them back over
    // whatever the control had.
    Copy(Plain, Read);
    EXPECT_EQ(Read.KeySelected(), -1);
    EXPECT_EQ(Read.KeyWidth(), 10);
    EXPECT_FALSE(Read.LastDisabled);
}

TEST_F(FormStreamTest, TheGradientPanelHoldsWhatDiffersFromItsDefaultsAndItsVersion) {
    auto& Plain = Fresh<TShader>();
    // At its defaults the gradient panel writes none of its settings, only Version.
    EXPECT_EQ(Names(Plain), Placed({"Version"}));

    // As the element windows have it, with every setting away from its default.
    auto& Source = Fresh<TShader>();
    Source.SetFromColor(0x80FF00);
    Source.SetToColor(0xFFFFFF);
    Source.SetSteps(32);
    Source.SetDirection(true);
    EXPECT_EQ(Names(Source), Placed({"FromColor", "ToColor", "Steps", "Direction", "Version"}));
    auto& Read = Fresh<TShader>();
    Copy(Source, Read);
    EXPECT_EQ(Read.FromColor(), forms::TColor(0x80FF00));
    EXPECT_EQ(Read.ToColor(), forms::TColor(0xFFFFFF));
    EXPECT_EQ(Read.Steps(), 32);
    EXPECT_TRUE(Read.Direction());
    EXPECT_EQ(Read.Version(), "1.1.0.0");
}

} // namespace
} // namespace controls::test
