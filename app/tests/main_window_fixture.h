#pragma once
// The program's main window on the world of AppTest: shown at (0, 0), 1000 x 700, as the
// application's main form, with its bar unit.

#include "app/app_services.h"
#include "app/form_quintaron.h"
#include "app/form_transmet.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "toolkit/bars/model/dx_bar_unit.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace app::test {

class MainWindowTest : public AppTest {
protected:
    MainWindowTest() : main(MakeMain()) {}
    // The windows go while the bar unit lives.
    ~MainWindowTest() override {
        platform::forms::Application().SetMainForm(nullptr);
        owner.reset();
        testsupport::PumpUntilIdle();
        model::SetUiServices(nullptr);
    }

    TFormquintaron& MakeMain() {
        model::SetUiServices(&services);
        TFormquintaron& form = MakeForm<TFormquintaron>();
        ShowAsMainForm(form);
        testsupport::PumpUntilIdle();
        return form;
    }

    // What a window's own surface shows now, its frame included (its child windows not); of
    // its top rows only, when given (its caption).
    static std::vector<platform::gdi::COLORREF> SurfacePixels(platform::win::HWND wnd,
                                                              int rows = -1) {
        namespace pw = platform::win;
        pw::TRect r;
        pw::GetWindowRect(wnd, &r);
        std::vector<platform::gdi::COLORREF> pixels;
        const platform::gdi::HDC dc = pw::GetWindowDC(wnd);
        for (int y = 0; y < (rows < 0 ? r.Height() : std::min(rows, r.Height())); ++y)
            for (int x = 0; x < r.Width(); ++x)
                pixels.push_back(platform::gdi::GetPixel(dc, x, y));
        pw::ReleaseDC(wnd, dc);
        return pixels;
    }
    // The same once the window has been painted whole again: what it should show without the
    // user's help.
    static std::vector<platform::gdi::COLORREF> RepaintedPixels(platform::win::HWND wnd,
                                                                int rows = -1) {
        namespace pw = platform::win;
        pw::RedrawWindow(wnd, nullptr, platform::gdi::NullObject,
                         pw::RDW_FRAME | pw::RDW_INVALIDATE | pw::RDW_ERASE | pw::RDW_UPDATENOW);
        testsupport::PumpUntilIdle();
        return SurfacePixels(wnd, rows);
    }

    toolkit::bars::TdxBarUnit barUnit;
    TFormTransmet& transmet = MakeForm<TFormTransmet>();
    TAppServices services{state.Midi, transmet};
    TFormquintaron& main;
};

// A world of Base (a MainWindowTest) on the simulated instrument's ports, with the main window's
// preview hook as the program installs it; the preview is one note, 64 at velocity 99.
template <class Base> class WithPreview : public Base {
protected:
    WithPreview() {
        this->state.Config.InPort = 0;
        this->state.Config.OutPort = 0;
        this->state.Config.SingleNote = true;
        this->state.Config.PreviewNote = 64;
        this->state.Config.PreviewVelocity = 99;
        this->state.Midi.Create();
        platform::forms::Application().OnMessage = [this](platform::core::MSG& msg, bool& handled) {
            this->main.Preview(msg, handled);
        };
    }
    ~WithPreview() override { platform::forms::Application().OnMessage = nullptr; }

    // Shift with the right button held over point, then both let go: the instrument hears the
    // configured note while they are held, its end at the release, and nothing else; whileHeld
    // looks at what stands while the note sounds.
    void ExpectTheConfiguredNoteOver(platform::forms::TPoint point,
                                     const std::function<void()>& whileHeld = {}) {
        using Bytes = std::vector<std::uint8_t>;
        const std::size_t before = this->instrument().Received().size();
        this->driver.HoldKey(platform::win::VK_SHIFT);
        this->driver.Press(point, Qt::RightButton);
        this->Run(5);
        std::vector<Bytes> received = this->instrument().Received();
        ASSERT_EQ(received.size(), before + 1);
        EXPECT_EQ(received.back(), (Bytes{0x90, 64, 99}));
        if (whileHeld) whileHeld();

        this->driver.Release(point, Qt::RightButton);
        this->driver.ReleaseKey(platform::win::VK_SHIFT);
        this->Run(2000);
        received = this->instrument().Received();
        ASSERT_EQ(received.size(), before + 2);
        EXPECT_EQ(received.back(), (Bytes{0x80, 64, 0}));
        EXPECT_EQ(platform::forms::Screen().Cursor(), platform::forms::crDefault);
    }
};

} // namespace app::test
