/*
 * Checks how edit styles resolve their values across states and sources. Gradient and button
 * transparency are shared by all states, so setting them on any state stores them in the normal
 * style. Button style belongs to each state and falls back to the normal style while unassigned. A
 * style controller's values apply unless the style assigns its own, and a global default
 * controller serves styles that have no controller. The file also covers value names and counts,
 * Assign, the default-value tables and a stream round trip that keeps each state's assigned set.
 */
#include "toolkit/edit/cx_edit_style.h"

#include "platform/core/streams.h"

#include <gtest/gtest.h>

namespace toolkit::edit {
namespace {

using toolkit::base::lfFlat;
using toolkit::base::lfOffice11;
using toolkit::base::lfStandard;
using toolkit::base::lfUltraFlat;

// Writing through the hot style sets the bit on the normal style's assigned set and leaves the hot
// style's own mask without it. The focused style then reads both values from the normal style.
TEST(EditStyle, SharedValuesWrittenOnAnyStateLiveInTheNormalStyle) {
    TcxContainerStyles Styles(nullptr, cxEditStyleClass());
    auto& Hot = static_cast<TcxCustomEditStyle&>(Styles.StyleHot());
    auto& Normal = static_cast<TcxCustomEditStyle&>(Styles.Style());
    auto& Focused = static_cast<TcxCustomEditStyle&>(Styles.StyleFocused());
    Hot.SetGradient(true);
    Hot.SetButtonTransparency(ebtHideUnselected);
    EXPECT_TRUE(Normal.IsValueAssigned(svGradient));
    EXPECT_FALSE(Hot.AssignedValues() & cxStyleValue(svGradient));
    EXPECT_TRUE(Focused.Gradient());
    EXPECT_EQ(Focused.ButtonTransparency(), ebtHideUnselected);
}

// Each state keeps its own button style. Focused reads btsDefault, then normal's btsHotFlat once
// normal assigns it, then its own bts3D. Its own assignment does not flow back to the normal
// style.
TEST(EditStyle, AnUnassignedButtonStyleReadsTheNormalStyles) {
    TcxContainerStyles Styles(nullptr, cxEditStyleClass());
    auto& Normal = static_cast<TcxCustomEditStyle&>(Styles.Style());
    auto& Focused = static_cast<TcxCustomEditStyle&>(Styles.StyleFocused());
    EXPECT_EQ(Focused.ButtonStyle(), btsDefault);
    Normal.SetButtonStyle(btsHotFlat);
    EXPECT_EQ(Focused.ButtonStyle(), btsHotFlat);
    Focused.SetButtonStyle(bts3D);
    EXPECT_EQ(Focused.ButtonStyle(), bts3D);
    EXPECT_EQ(Normal.ButtonStyle(), btsHotFlat);
}

// A and B share one controller. B's own epbsFlat overrides the controller's epbsFrame3D and A
// keeps reading the controller's value. A's focused state reads the controller's focused button
// style, not its normal one.
TEST(EditStyle, AControllersValueServesUnlessTheStyleAssignsItsOwn) {
    TcxEditStyleController Controller(nullptr);
    Controller.Style().SetPopupBorderStyle(epbsFrame3D);
    Controller.StyleFocused().SetButtonStyle(btsOffice11);
    TcxContainerStyles A(nullptr, cxEditStyleClass());
    TcxContainerStyles B(nullptr, cxEditStyleClass());
    A.Style().SetStyleController(&Controller);
    B.Style().SetStyleController(&Controller);
    auto& BNormal = static_cast<TcxCustomEditStyle&>(B.Style());
    BNormal.SetPopupBorderStyle(epbsFlat);
    EXPECT_EQ(static_cast<TcxCustomEditStyle&>(A.Style()).PopupBorderStyle(), epbsFrame3D);
    EXPECT_EQ(BNormal.PopupBorderStyle(), epbsFlat);
    EXPECT_EQ(static_cast<TcxCustomEditStyle&>(A.StyleFocused()).ButtonStyle(), btsOffice11);
}

// Name lookup ignores case: "gradientdirection" finds svGradientDirection. IsValueStored is true
// only for a value that has been set, so gradient direction is stored and gradient is not.
TEST(EditStyle, ValueNamesAndCounts) {
    TcxEditStyle Style(nullptr, cssNormal, nullptr, false);
    EXPECT_EQ(Style.GetStyleValueCount(), 16);
    EXPECT_EQ(Style.FindStyleValueByName("gradientdirection"), svGradientDirection);
    EXPECT_EQ(Style.FindStyleValueByName("BorderStyle"), svBorderStyle);
    EXPECT_FALSE(Style.IsStateDependentValueName("PopupBorderStyle"));
    EXPECT_TRUE(Style.IsStateDependentValueName("ButtonStyle"));
    Style.SetGradientDirection(toolkit::base::dirLeft);
    EXPECT_TRUE(Style.IsValueStored(svGradientDirection));
    EXPECT_FALSE(Style.IsValueStored(svGradient));
}

// Three values are copied but OnChanged fires once, so Assign reports the whole copy as one
// change.
TEST(EditStyle, AssignCopiesTheEditValues) {
    TcxEditStyle Source(nullptr, cssNormal, nullptr, false);
    Source.SetButtonStyle(btsSimple);
    Source.SetGradientButtons(true);
    Source.SetPopupOption(false);
    TcxEditStyle Dest(nullptr, cssNormal, nullptr, false);
    int Changes = 0;
    Dest.OnChanged = [&](TcxContainerStyle*) { ++Changes; };
    Dest.Assign(&Source);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Dest.ButtonStyle(), btsSimple);
    EXPECT_TRUE(Dest.GradientButtons());
    EXPECT_FALSE(Dest.PopupOption());
}

// Each row is (in-place, border, hot track, look-and-feel kind) mapped to the expected default
// button style.
TEST(EditStyleDefaults, ButtonStyleTable) {
    struct Case {
        bool Inplace;
        TcxEditBorderStyle Border;
        bool HotTrack;
        TcxLookAndFeelKind Kind;
        TcxEditButtonStyle Expected;
    };
    // In place with a single border and hot track, the kind decides: flat gives btsFlat and
    // standard gives bts3D. In a window of its own with no border, ultra-flat and Office11 kinds
    // keep their own style, while hot track on a flat kind gives btsSimple. Otherwise the border
    // decides: single gives btsHotFlat, thick gives bts3D, and flat gives btsFlat even under the
    // standard kind.
    const Case Cases[] = {
        {true, ebsSingle, true, lfFlat, btsFlat},
        {true, ebsSingle, true, lfStandard, bts3D},
        {false, ebsNone, false, lfUltraFlat, btsUltraFlat},
        {false, ebsNone, false, lfOffice11, btsOffice11},
        {false, ebsNone, true, lfFlat, btsSimple},
        {false, ebsSingle, false, lfFlat, btsHotFlat},
        {false, ebsThick, false, lfFlat, bts3D},
        {false, ebsFlat, false, lfStandard, btsFlat},
        {false, ebs3D, false, lfFlat, bts3D},
        {false, ebsUltraFlat, false, lfFlat, btsUltraFlat},
        {false, ebsOffice11, false, lfFlat, btsOffice11},
    };
    for (const Case& C : Cases) {
        // Prints all four inputs so that a failing row can be identified.
        SCOPED_TRACE(testing::Message() << C.Inplace << int(C.Border) << C.HotTrack << C.Kind);
        EXPECT_EQ(cxGetDefaultButtonStyle(C.Inplace, C.Border, C.HotTrack, C.Kind), C.Expected);
    }
}

// Both tables are indexed by the enumerator's integer value, so their entries run in enumerator
// order from lfFlat and from ebsNone.
TEST(EditStyleDefaults, PopupBorderTables) {
    const TcxEditPopupBorderStyle ByKind[] = {epbsFlat, epbsFrame3D, epbsSingle, epbsSingle};
    for (int K = lfFlat; K <= lfOffice11; ++K)
        EXPECT_EQ(cxGetPopupBorderStyleByKind(static_cast<TcxLookAndFeelKind>(K)), ByKind[K]);
    const TcxEditPopupBorderStyle ByBorder[] = {epbsFlat,   epbsSingle, epbsSingle, epbsFlat,
                                                epbsSingle, epbsSingle, epbsSingle};
    for (int B = ebsNone; B <= ebsOffice11; ++B)
        EXPECT_EQ(cxGetPopupBorderStyleByBorder(static_cast<TcxEditBorderStyle>(B)), ByBorder[B]);
}

// The default controller is global: it is created, given ebtAlways, and later freed.
TEST(EditStyleController, TheDefaultControllerServesStylesWithoutTheirOwn) {
    cxCreateDefaultEditStyleController();
    TcxEditStyleController& Default = *GetDefaultEditStyleController();
    Default.Style().SetButtonTransparency(ebtAlways);
    {
        // This style is constructed without a controller, yet it reads ebtAlways from the default
        // controller.
        TcxEditStyle Style(nullptr, cssNormal, nullptr, false);
        EXPECT_EQ(Style.StyleController(), nullptr);
        EXPECT_EQ(Style.ButtonTransparency(), ebtAlways);
        // With the last constructor argument true, the style does not read the default controller
        // and reports ebtNone.
        TcxEditStyle Direct(nullptr, cssNormal, nullptr, true);
        EXPECT_EQ(Direct.ButtonTransparency(), ebtNone);
    }
    // The inner block has already destroyed both styles. After freeing, the getter returns null.
    cxFreeDefaultEditStyleController();
    EXPECT_EQ(GetDefaultEditStyleController(), nullptr);
}

// Each of the four state styles is given different values, streamed out, and read into a fresh
// controller.
TEST(EditStyleController, TheStylesItWritesComeBackAssignedAsTheyWere) {
    TcxEditStyleController Written(nullptr);
    // A font assigned at its default values still counts as assigned after reading.
    Written.Style().SetAssignedValues(cxStyleValue(svFont));
    Written.Style().SetEdges(toolkit::base::cxBorder(toolkit::base::bLeft));
    Written.Style().SetTextStyle(platform::gdi::fsBold);
    Written.Style().SetGradient(true);
    Written.Style().SetPopupBorderStyle(epbsFrame3D);
    Written.StyleFocused().SetBorderStyle(ebsThick);
    Written.StyleHot().SetButtonStyle(btsUltraFlat);
    Written.StyleDisabled().SetColor(platform::gdi::clRed);
    platform::core::TMemoryStream Stream;
    // Serializes the controller together with its state styles.
    Stream.WriteComponent(Written);

    TcxEditStyleController Read(nullptr);
    // Rewinds the stream so that reading starts at the written data.
    Stream.SetPosition(0);
    Stream.ReadComponent(Read);
    EXPECT_EQ(Read.Style().AssignedValues(), Written.Style().AssignedValues());
    // The non-normal states come back with exactly the one value each was given, not with values
    // inherited from the normal style.
    EXPECT_EQ(Read.StyleFocused().AssignedValues(), cxStyleValue(svBorderStyle));
    EXPECT_EQ(Read.StyleHot().AssignedValues(), cxStyleValue(svButtonStyle));
    EXPECT_EQ(Read.StyleDisabled().AssignedValues(), cxStyleValue(svColor));
    EXPECT_EQ(Read.Style().Edges(), toolkit::base::cxBorder(toolkit::base::bLeft));
    EXPECT_EQ(Read.Style().GetTextStyle(), platform::gdi::fsBold);
    EXPECT_TRUE(Read.Style().Gradient());
    EXPECT_EQ(Read.Style().PopupBorderStyle(), epbsFrame3D);
    EXPECT_EQ(Read.StyleFocused().BorderStyle(), ebsThick);
    EXPECT_EQ(Read.StyleHot().ButtonStyle(), btsUltraFlat);
    EXPECT_EQ(Read.StyleDisabled().GetColor(), platform::gdi::clRed);
    // Reading consumes exactly what was written, with nothing left over.
    EXPECT_EQ(Stream.Position(), Stream.Size());
}

} // namespace
} // namespace toolkit::edit
