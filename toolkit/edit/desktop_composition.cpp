/*
 * Binds the desktop window manager's entry points by name into one process-wide binding, kept
 * alive by counted Init and Free calls, and paints windows through a visual-style buffer. The
 * binding's constructor checks the major version, loads the library, then fills each cell from the
 * Bindings table. The paint functions all lead to PaintThroughBuffer, which has the window erase
 * and print itself into the buffer before the buffer is copied to the target context.
 */
#include "toolkit/edit/desktop_composition.h"

#include "toolkit/base/ux_theme.h"

#include "platform/win/caret.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <memory>
#include <utility>

namespace toolkit::edit {

namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// Casts the raw address to the cell's own function-pointer type, deduced from the member pointer,
// so one template serves every cell.
template <auto Cell> void Set(TdxDwmEntryPoints& Cells, void* Address) {
    Cells.*Cell = reinterpret_cast<std::remove_reference_t<decltype(Cells.*Cell)>>(Address);
}

struct TBinding {
    const char* Name;
    void (*Bind)(TdxDwmEntryPoints&, void*);
};

// A new entry point needs a cell in TdxDwmEntryPoints and a row here; the constructor binds the
// rows in this order.
const TBinding Bindings[] = {
    {"DwmDefWindowProc", &Set<&TdxDwmEntryPoints::DwmDefWindowProc>},
    {"DwmEnableBlurBehindWindow", &Set<&TdxDwmEntryPoints::DwmEnableBlurBehindWindow>},
    {"DwmEnableComposition", &Set<&TdxDwmEntryPoints::DwmEnableComposition>},
    {"DwmEnableMMCSS", &Set<&TdxDwmEntryPoints::DwmEnableMMCSS>},
    {"DwmExtendFrameIntoClientArea", &Set<&TdxDwmEntryPoints::DwmExtendFrameIntoClientArea>},
    {"DwmGetColorizationColor", &Set<&TdxDwmEntryPoints::DwmGetColorizationColor>},
    {"DwmGetWindowAttribute", &Set<&TdxDwmEntryPoints::DwmGetWindowAttribute>},
    {"DwmIsCompositionEnabled", &Set<&TdxDwmEntryPoints::DwmIsCompositionEnabled>},
    {"DwmSetWindowAttribute", &Set<&TdxDwmEntryPoints::DwmSetWindowAttribute>},
};

// Init calls not yet matched by Free; ProcessBinding exists only while this is above zero.
int UnitReferences = 0;
std::unique_ptr<TdxDesktopWindowManagerBinding> ProcessBinding;

// Into a buffer when the visual-style library gives one, else straight into DC.
void PaintThroughBuffer(HDC DC, const TRect& Rect, HWND Wnd, bool Erase) {
    HDC PaintDC{};
    const base::HPAINTBUFFER Buffer =
        base::BeginBufferedPaint(DC, &Rect, base::BPBF_TOPDOWNDIB, nullptr, &PaintDC);
    // With no buffer, the messages paint straight into DC, and the early return below skips the
    // alpha and copy steps.
    if (Buffer == base::NullPaintBuffer) PaintDC = DC;
    const auto DCParam = static_cast<platform::core::WPARAM>(PaintDC);
    if (Erase)
        platform::core::SendMessage(Wnd, pw::WM_ERASEBKGND, DCParam,
                                    static_cast<platform::core::LPARAM>(DCParam));
    platform::core::SendMessage(Wnd, pw::WM_PRINTCLIENT, DCParam, pw::PRF_CLIENT);
    if (Buffer == base::NullPaintBuffer) return;
    // Sets alpha 255 over all of Rect, so pixels the window left transparent do not let
    // composition show through.
    base::BufferedPaintSetAlpha(Buffer, &Rect, 255);
    // The copy would leave the caret's old pixels in the picture or wipe its new ones.
    const bool CaretHidden = Erase && pw::HideCaret(platform::core::NullHWnd);
    base::EndBufferedPaint(Buffer, 1);
    if (CaretHidden) pw::ShowCaret(platform::core::NullHWnd);
}

} // namespace

TdxDwmLibraryCalls dxPlatformDwmLibraryCalls() {
    return {[] {
                pg::OSVERSIONINFO Info;
                // A failed GetVersionEx yields 0, which the constructor treats as too old to load
                // the library.
                return pg::GetVersionEx(&Info) ? Info.dwMajorVersion : DWORD{0};
            },
            [](std::string_view Name) { return pg::LoadLibrary(Name); },
            [](HMODULE Module, std::string_view Name) { return pg::GetProcAddress(Module, Name); },
            [](HMODULE Module) { return pg::FreeLibrary(Module); }};
}

TdxDesktopWindowManagerBinding::TdxDesktopWindowManagerBinding(TdxDwmLibraryCalls Calls)
    : FCalls(std::move(Calls)) {
    // Below version 6, FLibrary stays null and FLoaded stays false, so the destructor frees
    // nothing.
    if (FCalls.MajorVersion() < 6) return;
    FLibrary = FCalls.LoadLibrary("dwmapi.dll");
    if (FLibrary == pg::NullModule) return;
    for (const TBinding& Binding : Bindings)
        Binding.Bind(FEntryPoints, FCalls.GetProcAddress(FLibrary, Binding.Name));
    // Set once the library opens, even if some cells stayed null, so callers test each cell as
    // CompositionEnabled does.
    FLoaded = true;
}

TdxDesktopWindowManagerBinding::~TdxDesktopWindowManagerBinding() {
    if (FLibrary != pg::NullModule) FCalls.FreeLibrary(FLibrary);
}

bool TdxDesktopWindowManagerBinding::CompositionEnabled() const {
    if (!FLoaded || !FEntryPoints.DwmIsCompositionEnabled) return false;
    // Starting at 0 means a call that never writes Enabled reads as composition off.
    BOOL Enabled = 0;
    FEntryPoints.DwmIsCompositionEnabled(&Enabled);
    return Enabled != 0;
}

void InitDesktopWindowManagerBinding() {
    // For example, two Init calls then one Free keep the binding; the second Free drops it.
    if (UnitReferences++ == 0)
        ProcessBinding =
            std::make_unique<TdxDesktopWindowManagerBinding>(dxPlatformDwmLibraryCalls());
}

void FreeDesktopWindowManagerBinding() {
    // Stops an unmatched Free from taking the count below zero.
    if (UnitReferences == 0) return;
    if (--UnitReferences == 0) ProcessBinding.reset();
}

bool IsDwmLoaded() {
    // Null before the first Init and after the last Free, so both queries answer false then.
    return ProcessBinding && ProcessBinding->Loaded();
}

bool IsCompositionEnabled() {
    return ProcessBinding && ProcessBinding->CompositionEnabled();
}

bool AreVisualStylesMustBeUsed(bool NativeStyle, base::TdxThemeClassKind Kind) {
    return NativeStyle && base::OpenTheme(Kind) != base::NullTheme;
}

void PaintWindowBuffered(HWND Wnd) {
    pw::PAINTSTRUCT Paint;
    const HDC DC = pw::BeginPaint(Wnd, &Paint);
    PaintBuffered(DC, Paint.rcPaint, Wnd);
    pw::EndPaint(Wnd, &Paint);
}

void RepaintWindowBuffered(HWND Wnd) {
    const HDC DC = pw::GetDC(Wnd);
    TRect Rect;
    pw::GetClientRect(Wnd, &Rect);
    PaintBuffered(DC, Rect, Wnd);
    pw::ReleaseDC(Wnd, DC);
}

void PaintBuffered(HDC DC, const TRect& Rect, HWND Wnd) {
    PaintThroughBuffer(DC, Rect, Wnd, true);
}

void PaintInnerControlBuffered(HWND InnerControl) {
    const HDC DC = pw::GetDC(InnerControl);
    TRect Rect;
    pw::GetClientRect(InnerControl, &Rect);
    // Passing false skips WM_ERASEBKGND and the caret hiding.
    PaintThroughBuffer(DC, Rect, InnerControl, false);
    pw::ReleaseDC(InnerControl, DC);
}

} // namespace toolkit::edit
