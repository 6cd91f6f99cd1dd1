// The on-screen keyboard: opened by Gadgets > Keyboard, it plays the pressed key on the preview
// channel at the preview velocity, one note at a time, never a data byte of 80H or more; its
// place and base octave come from the settings file and go back there at its close.

#include "app/form_keyboard.h"
#include "app/tests/main_window_fixture.h"
#include "platform/core/ini_file.h"

#include <algorithm>
#include <string>
#include <vector>

namespace app::test {

namespace {

namespace pc = platform::core;
using Bytes = std::vector<std::uint8_t>;

class FormKeyboardTest : public WithPreview<MainWindowTest> {
protected:
    // As a user opens it: Gadgets > Keyboard.
    TFormKeyboard& OpenKeyboard() {
        main.GadgetsKeyboardItem.Click();
        testsupport::PumpUntilIdle();
        for (int i = 0; i < main.MDIChildCount(); ++i)
            if (auto* keyboard = dynamic_cast<TFormKeyboard*>(main.MDIChildren(i)))
                return *keyboard;
        ADD_FAILURE() << "no keyboard window";
        throw std::runtime_error("no keyboard window");
    }
    // A point low on key i, on its white part for a white key, screen coordinates.
    static forms::TPoint OnKey(TFormKeyboard& keyboard, int i) {
        const controls::TKeySelector& keys = keyboard.KeySelector;
        const int y = keys.Height() - 5;
        // The left edge of a white key, or of the white key that a black key lies over.
        return keys.ClientToScreen({keys.KeyX(i) + 4, y});
    }
    void PlayKey(TFormKeyboard& keyboard, int i) {
        driver.Click(OnKey(keyboard, i));
        Run(5);
    }
    std::vector<Bytes> Received(std::size_t from = 0) {
        Run(5);
        const std::vector<Bytes> all = instrument().Received();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    static pc::TIniFile Settings() { return pc::TIniFile(model::SettingsFileName); }
};

TEST_F(FormKeyboardTest, APressAndReleaseOnKeyTwelvePlaysNoteTwelveOnceAtBaseOctaveZero) {
    TFormKeyboard& keyboard = OpenKeyboard();
    EXPECT_TRUE(state.KeyboardOpen);
    EXPECT_FALSE(main.GadgetsKeyboardItem.Enabled());
    std::vector<std::string> captions;
    driver.Press(OnKey(keyboard, 12));
    captions.push_back(keyboard.Caption());
    EXPECT_EQ(keyboard.LastNote(), 12);
    EXPECT_TRUE(testsupport::SaveWindowPng(keyboard.Handle(), (folder / "keyboard.png").string()));
    driver.Release(OnKey(keyboard, 12));
    captions.push_back(keyboard.Caption());

    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 12, 99}, {0x80, 12, 99}}));
    EXPECT_EQ(captions, (std::vector<std::string>{"Keyboard", "Keyboard"}));
    EXPECT_EQ(keyboard.LastNote(), -1);
    EXPECT_EQ(keyboard.KeySelector.KeySelected(), -1);
}

TEST_F(FormKeyboardTest, ADragAcrossThreeKeysEndsEachNoteBeforeTheNextBegins) {
    TFormKeyboard& keyboard = OpenKeyboard();
    state.PreviewChannel = 10;
    driver.Press(OnKey(keyboard, 12));
    driver.MoveTo(OnKey(keyboard, 14));
    EXPECT_EQ(keyboard.Caption(), "Keyboard ( Play note : D 0 )");
    driver.MoveTo(OnKey(keyboard, 16));
    driver.Release(OnKey(keyboard, 16));

    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x99, 12, 99},
                                              {0x89, 12, 99},
                                              {0x99, 14, 99},
                                              {0x89, 14, 99},
                                              {0x99, 16, 99},
                                              {0x89, 16, 99}}));
    EXPECT_EQ(keyboard.Caption(), "Keyboard");
}

TEST_F(FormKeyboardTest, WithoutSettingsItOpensAtTheTopLeftAtTheLowestOctave) {
    TFormKeyboard& keyboard = OpenKeyboard();
    EXPECT_EQ(keyboard.BoundsRect(), (forms::TRect{0, 0, 384, 123}));
    EXPECT_EQ(keyboard.Caption(), "Keyboard");
    EXPECT_EQ(keyboard.HelpContext, 21);
    EXPECT_EQ(keyboard.BorderStyle(), forms::bsDialog);
    EXPECT_EQ(keyboard.BorderIcons(), forms::biSystemMenu | forms::biMinimize);
    std::vector<std::string> captions;
    for (const forms::TSpeedButton* button : keyboard.SpeedButtons)
        captions.push_back(button->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"-1", "0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_TRUE(keyboard.SpeedButtons[0]->Down());
    EXPECT_EQ(keyboard.BaseOctave(), 0);
    PlayKey(keyboard, 0);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 0, 99}, {0x80, 0, 99}}));
    // Sizing it by program does not take.
    keyboard.SetBounds(10, 10, 500, 300);
    EXPECT_EQ(keyboard.Width(), 384);
    EXPECT_EQ(keyboard.Height(), 123);
}

TEST_F(FormKeyboardTest, TheStoredBaseOctaveSetsItsButtonDownAndMovesEveryKey) {
    const struct {
        int stored;
        std::size_t button; // the one down
        int key;
        int note;
    } cases[] = {
        {3, 4, 5, 53},
        {-1, 0, 5, 5},
        {7, 8, 31, 127},
        // Out of the buttons' range: the nearest button.
        {12, 8, 0, 96},
        {-5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings().WriteInteger("Keyboard", "BaseOctave", c.stored);
        const std::size_t before = instrument().Received().size();
        TFormKeyboard& keyboard = OpenKeyboard();
        for (std::size_t i = 0; i < keyboard.SpeedButtons.size(); ++i)
            EXPECT_EQ(keyboard.SpeedButtons[i]->Down(), i == c.button) << i;
        PlayKey(keyboard, c.key);
        EXPECT_EQ(Received(before),
                  (std::vector<Bytes>{{0x90, static_cast<std::uint8_t>(c.note), 99},
                                      {0x80, static_cast<std::uint8_t>(c.note), 99}}));
        keyboard.Close();
        testsupport::PumpUntilIdle();
    }
}

TEST_F(FormKeyboardTest, EachButtonGivesItsOwnOctaveAndNoNoteAbove127IsSent) {
    TFormKeyboard& keyboard = OpenKeyboard();
    for (std::size_t i = 0; i < keyboard.SpeedButtons.size(); ++i) {
        Click(*keyboard.SpeedButtons[i]);
        EXPECT_EQ(keyboard.BaseOctave(), static_cast<int>(i))
            << keyboard.SpeedButtons[i]->Caption();
        EXPECT_TRUE(keyboard.SpeedButtons[i]->Down());
    }
    // At the "7" button key 31 is note 127 and key 32 would be 128.
    PlayKey(keyboard, 31);
    PlayKey(keyboard, 32);
    driver.Press(OnKey(keyboard, 31));
    driver.MoveTo(OnKey(keyboard, 33));
    driver.MoveTo(OnKey(keyboard, 29));
    driver.Release(OnKey(keyboard, 29));
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 127, 99},
                                              {0x80, 127, 99},
                                              {0x90, 127, 99},
                                              {0x80, 127, 99},
                                              {0x90, 125, 99},
                                              {0x80, 125, 99}}));
}

TEST_F(FormKeyboardTest, AVelocityPastTheDataRangeIsSentAs127) {
    state.Config.PreviewVelocity = 200;
    TFormKeyboard& keyboard = OpenKeyboard();
    PlayKey(keyboard, 2);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 2, 127}, {0x80, 2, 127}}));
}

TEST_F(FormKeyboardTest, AReleaseOverTheHiddenLeftmostKeyStillEndsTheNote) {
    TFormKeyboard& keyboard = OpenKeyboard();
    const controls::TKeySelector& keys = keyboard.KeySelector;
    const forms::TPoint hidden = keys.ClientToScreen({3, keys.Height() - 5});
    driver.Press(OnKey(keyboard, 2));
    driver.MoveTo(hidden);
    EXPECT_EQ(keys.KeySelected(), -1);
    driver.Release(hidden);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 2, 99}, {0x80, 2, 99}}));
    EXPECT_EQ(keyboard.LastNote(), -1);
    // The next press starts afresh.
    PlayKey(keyboard, 4);
    EXPECT_EQ(Received().size(), 4u);
}

TEST_F(FormKeyboardTest, ClosingEndsTheSoundingNoteAndKeepsPlaceAndOctave) {
    TFormKeyboard& keyboard = OpenKeyboard();
    Click(*keyboard.SpeedButtons[3]);
    keyboard.SetLeft(40);
    keyboard.SetTop(30);
    driver.Press(OnKey(keyboard, 7));
    keyboard.Close();
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 43, 99}, {0x80, 43, 99}}));
    EXPECT_FALSE(state.KeyboardOpen);
    EXPECT_TRUE(main.GadgetsKeyboardItem.Enabled());
    driver.Release({0, 0});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(main.MDIChildCount(), 0);
    EXPECT_EQ(Received().size(), 2u);

    const pc::TIniFile ini = Settings();
    EXPECT_EQ(ini.ReadInteger("Keyboard", "Left", -1), 40);
    EXPECT_EQ(ini.ReadInteger("Keyboard", "Top", -1), 30);
    EXPECT_EQ(ini.ReadInteger("Keyboard", "Width", -1), 384);
    EXPECT_EQ(ini.ReadInteger("Keyboard", "BaseOctave", -9), 2);
    TFormKeyboard& again = OpenKeyboard();
    EXPECT_EQ(again.BoundsRect(), (forms::TRect{40, 30, 424, 153}));
    EXPECT_TRUE(again.SpeedButtons[3]->Down());
}

TEST_F(FormKeyboardTest, TheDesktopReopensAKeyboardThatWasOpenAtShutDown) {
    Settings().WriteInteger("Keyboard", "Open", 1);
    main.LoadDesktopLibrary();
    ASSERT_EQ(main.MDIChildCount(), 1);
    EXPECT_NE(dynamic_cast<TFormKeyboard*>(main.MDIChildren(0)), nullptr);
    EXPECT_TRUE(state.KeyboardOpen);
    // The command makes no second one.
    main.GadgetsKeyboard();
    EXPECT_EQ(main.MDIChildCount(), 1);
}

TEST_F(FormKeyboardTest, DraggingOntoTheHiddenLeftmostKeyNeitherStopsNorStartsANote) {
    TFormKeyboard& keyboard = OpenKeyboard();
    const controls::TKeySelector& keys = keyboard.KeySelector;
    const forms::TPoint hidden = keys.ClientToScreen({3, keys.Height() - 5});
    driver.Press(OnKey(keyboard, 2));
    driver.MoveTo(hidden);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 2, 99}}));
    EXPECT_EQ(keyboard.LastNote(), 2);
    // Back onto a shown key: the sounding note ends before the new one starts.
    driver.MoveTo(OnKey(keyboard, 4));
    driver.Release(OnKey(keyboard, 4));
    EXPECT_EQ(Received(),
              (std::vector<Bytes>{{0x90, 2, 99}, {0x80, 2, 99}, {0x90, 4, 99}, {0x80, 4, 99}}));
    EXPECT_EQ(keyboard.LastNote(), -1);
}

TEST_F(FormKeyboardTest, AClickOnTheCoversOverTheHiddenKeysPlaysNothing) {
    TFormKeyboard& keyboard = OpenKeyboard();
    const controls::TKeySelector& keys = keyboard.KeySelector;
    // The leftmost key lies under Panel2, the keys from index 53 on under Panel3.
    for (const forms::TPoint point :
         {keys.ClientToScreen({3, keys.Height() - 5}),
          keyboard.Panel3.ClientToScreen({keyboard.Panel3.Width() / 2, 30})}) {
        driver.Click(point);
        Run(5);
    }
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(keyboard.LastNote(), -1);
    EXPECT_EQ(keyboard.Caption(), "Keyboard");
}

TEST_F(FormKeyboardTest, AStoredWidthGivesWayToTheFixedSize) {
    Settings().WriteInteger("Keyboard", "Width", 500);
    Settings().WriteInteger("Keyboard", "Left", 12);
    Settings().WriteInteger("Keyboard", "Top", 34);
    TFormKeyboard& keyboard = OpenKeyboard();
    EXPECT_EQ(keyboard.BoundsRect(), (forms::TRect{12, 34, 396, 157}));
}

TEST_F(FormKeyboardTest, AKeyHiddenPastTheRightEdgeIsReachedByDraggingWithTheButtonHeld) {
    TFormKeyboard& keyboard = OpenKeyboard();
    driver.Press(OnKey(keyboard, 50));
    driver.MoveTo(OnKey(keyboard, 55));
    EXPECT_EQ(keyboard.Caption(), "Keyboard ( Play note : G 3 )");
    driver.Release(OnKey(keyboard, 55));
    EXPECT_EQ(Received(),
              (std::vector<Bytes>{{0x90, 50, 99}, {0x80, 50, 99}, {0x90, 55, 99}, {0x80, 55, 99}}));
    EXPECT_EQ(keyboard.Caption(), "Keyboard");
}

TEST_F(FormKeyboardTest, ADoubleClickOnAKeyPlaysItTwice) {
    TFormKeyboard& keyboard = OpenKeyboard();
    driver.Click(OnKey(keyboard, 12));
    driver.Click(OnKey(keyboard, 12));
    Run(1000);
    PlayKey(keyboard, 14);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 12, 99},
                                              {0x80, 12, 99},
                                              {0x90, 12, 99},
                                              {0x80, 12, 99},
                                              {0x90, 14, 99},
                                              {0x80, 14, 99}}));
    EXPECT_EQ(keyboard.LastNote(), -1);
}

TEST_F(FormKeyboardTest, AClickOnAKeyOfTheInactiveKeyboardActivatesItAndPlaysTheKey) {
    TFormKeyboard& keyboard = OpenKeyboard();
    main.GadgetsMonitorItem.Click();
    testsupport::PumpUntilIdle();
    forms::TCustomForm* monitor = main.ActiveMDIChild();
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(monitor, &keyboard);
    // The monitor aside, so that the keys lie open.
    monitor->SetBounds(0, 200, monitor->Width(), monitor->Height());
    testsupport::PumpUntilIdle();
    PlayKey(keyboard, 7);
    EXPECT_EQ(main.ActiveMDIChild(), &keyboard);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 7, 99}, {0x80, 7, 99}}));
}

// The user holds a key, switches to another program and lets go of the button there: the
// keyboard never hears that release. Back in the program, the next press ends the stuck note
// and plays the pressed key, and every later click plays its key again.
TEST_F(FormKeyboardTest, AfterAReleaseMadeInAnotherProgramTheNextClicksPlayTheirKeys) {
    TFormKeyboard& keyboard = OpenKeyboard();
    driver.Press(OnKey(keyboard, 12));
    driver.DeactivateApplication();
    Run(5);
    driver.ActivateWindow(main.Handle());
    Run(5);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 12, 99}}));

    driver.Click(OnKey(keyboard, 19));
    Run(5);
    driver.Click(OnKey(keyboard, 21));
    Run(5);
    driver.Click(OnKey(keyboard, 23));
    Run(5);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 12, 99},
                                              {0x80, 12, 99},
                                              {0x90, 19, 99},
                                              {0x80, 19, 99},
                                              {0x90, 21, 99},
                                              {0x80, 21, 99},
                                              {0x90, 23, 99},
                                              {0x80, 23, 99}}));
    EXPECT_EQ(keyboard.LastNote(), -1);
}

// A key held is let go in another program; back in the program the user picks another base
// octave and clicks the same key: the stuck note ends and the key plays in its new octave, once.
TEST_F(FormKeyboardTest, AfterALostReleaseAndAnOctaveChangeTheSameKeyPlaysInItsNewOctave) {
    TFormKeyboard& keyboard = OpenKeyboard();
    driver.Press(OnKey(keyboard, 12));
    driver.DeactivateApplication();
    Run(5);
    driver.ActivateWindow(main.Handle());
    Run(5);
    Click(*keyboard.SpeedButtons[1]);
    Run(5);
    ASSERT_EQ(keyboard.BaseOctave(), 1);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 12, 99}}))
        << "the octave button plays nothing";
    PlayKey(keyboard, 12);
    EXPECT_EQ(Received(),
              (std::vector<Bytes>{{0x90, 12, 99}, {0x80, 12, 99}, {0x90, 24, 99}, {0x80, 24, 99}}));
    EXPECT_EQ(keyboard.LastNote(), -1);
}

// A key held is let go in another program; back in the program the user clicks that same key:
// the click is taken for the stuck key's own release and ends its note; the next click on it
// plays it again.
TEST_F(FormKeyboardTest, AfterALostReleaseAClickOnTheSameKeyEndsItsNoteAndTheNextPlaysIt) {
    TFormKeyboard& keyboard = OpenKeyboard();
    driver.Press(OnKey(keyboard, 12));
    driver.DeactivateApplication();
    Run(5);
    driver.ActivateWindow(main.Handle());
    Run(5);
    PlayKey(keyboard, 12);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 12, 99}, {0x80, 12, 99}}));
    EXPECT_EQ(keyboard.LastNote(), -1);
    EXPECT_EQ(keyboard.KeySelector.KeySelected(), -1);
    PlayKey(keyboard, 12);
    EXPECT_EQ(Received(),
              (std::vector<Bytes>{{0x90, 12, 99}, {0x80, 12, 99}, {0x90, 12, 99}, {0x80, 12, 99}}));
    EXPECT_EQ(keyboard.LastNote(), -1);
}

// A key held is let go in another program, and a rhythm set sent to the edit buffer meanwhile
// moves the preview channel to 10: the stuck note is ended on channel 1, where it sounds, and the
// next key plays on channel 10. The same holds for the note ended by closing the keyboard.
TEST_F(FormKeyboardTest, AStuckNoteEndsOnTheChannelItWasPlayedOn) {
    TFormKeyboard& keyboard = OpenKeyboard();
    const auto loseTheRelease = [&](int key) {
        driver.Press(OnKey(keyboard, key));
        driver.DeactivateApplication();
        Run(5);
        driver.ActivateWindow(main.Handle());
        Run(5);
    };
    loseTheRelease(12);
    state.PreviewChannel = 10;
    PlayKey(keyboard, 19);
    loseTheRelease(21);
    state.PreviewChannel = 1;
    keyboard.Close();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 12, 99},
                                              {0x80, 12, 99},
                                              {0x99, 19, 99},
                                              {0x89, 19, 99},
                                              {0x99, 21, 99},
                                              {0x89, 21, 99}}));
}

TEST_F(FormKeyboardTest, ThePanelShowsTheKeysFromTheFirstCToTheEOfIndex52) {
    TFormKeyboard& keyboard = OpenKeyboard();
    const controls::TKeySelector& keys = keyboard.KeySelector;
    const int y = keys.Height() - 5;
    const auto face = [&](int x) { return testsupport::ScreenPixel(keys.ClientToScreen({x, y})); };
    const platform::gdi::COLORREF white = platform::gdi::ColorToRGB(platform::gdi::clWhite);
    EXPECT_NE(face(5), white) << "the leftmost key lies covered";
    EXPECT_EQ(face(keys.KeyX(0) + 5), white);
    EXPECT_EQ(face(keys.KeyX(52) + 5), white);
    EXPECT_NE(face(keys.KeyX(53) + 5), white) << "index 53 on lie covered";
    PlayKey(keyboard, 52);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{0x90, 52, 99}, {0x80, 52, 99}}));
}

TEST_F(FormKeyboardTest, ItsKeysAre500By50WithTenPixelWhiteKeys) {
    TFormKeyboard& keyboard = OpenKeyboard();
    const controls::TKeySelector& keys = keyboard.KeySelector;
    EXPECT_EQ(keys.Width(), 500);
    EXPECT_EQ(keys.Height(), 50);
    EXPECT_EQ(keys.KeyWidth(), 10);
    EXPECT_FALSE(keys.LastDisabled);
}

} // namespace

} // namespace app::test
