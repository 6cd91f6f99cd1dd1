#include "platform/forms/menus.h"

#include "platform/core/text.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/frame_controls.h"
#include "platform/win/input_state.h"
#include "platform/win/modal_loop.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cctype>

namespace platform::forms {

using namespace win;

namespace {

constexpr int ItemHeight = 18;
constexpr int LineHeight = 8;

int HeightOf(const TMenuItem& item) {
    return item.IsLine() ? LineHeight : ItemHeight;
}

// The caption as it shows: the marker before the mnemonic goes, a doubled one shows once.
std::string ShownCaption(const std::string& caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i >= caption.size()) break;
        shown += caption[i];
    }
    return shown;
}

// The letter after the mnemonic marker, upper-cased, or 0.
char Mnemonic(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return core::AnsiUpperChar(caption[i + 1]);
        ++i;
    }
    return 0;
}

} // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem& TMenuItem::Add(const std::string& caption, TNotifyEvent onClick) {
    TMenuItem& item = Own<TMenuItem>();
    item.Caption = caption;
    item.OnClick = std::move(onClick);
    Add(&item);
    return item;
}

void TMenuItem::Add(TMenuItem* item) {
    if (item->parent_) item->parent_->Remove(item);
    item->parent_ = this;
    items_.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item) {
    std::erase(items_, item);
    if (item->parent_ == this) item->parent_ = nullptr;
}

void TMenuItem::Click() {
    if (Enabled && OnClick) OnClick(this);
}

namespace {

TMenuItem* FindShortCut(TMenuItem& parent, TShortCut shortCut) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        // A disabled or hidden item cannot be reached by the mouse either, nor what lies below.
        if (!item->Enabled || !item->Visible) continue;
        if (item->ShortCut == shortCut) return item;
        if (TMenuItem* found = FindShortCut(*item, shortCut)) return found;
    }
    return nullptr;
}

} // namespace

bool TPopupMenu::IsShortCut(TMessage& message) {
    const TShortCut shortCut = KeyMessageShortCut(message);
    if (shortCut == scNone) return false;
    TMenuItem* item = FindShortCut(*items_, shortCut);
    if (!item) return false;
    item->Click();
    return true;
}

// The open menu: a pop-up window that holds the capture while it is open.
class TPopupMenu::TMenuWindow : public TCustomControl {
public:
    TMenuWindow(TPopupMenu& menu) : TCustomControl(nullptr), menu_(menu) {
        visible_ = false;
        color_ = gdi::clMenu;
    }
    TMenuItem* chosen = nullptr;
    int hot = -1;

    std::vector<TMenuItem*> Shown() const {
        std::vector<TMenuItem*> items;
        for (int i = 0; i < menu_.items_->Count(); ++i)
            if (menu_.items_->Items(i)->Visible) items.push_back(menu_.items_->Items(i));
        return items;
    }
    TRect ItemRect(int index) const {
        auto items = Shown();
        int top = 2;
        for (int i = 0; i < index; ++i)
            top += HeightOf(*items[static_cast<std::size_t>(i)]);
        return {2, top, width_ - 2, top + HeightOf(*items.at(static_cast<std::size_t>(index)))};
    }
    int ItemAt(TPoint p) const {
        auto items = Shown();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (gdi::PtInRect(ItemRect(i), p)) return i;
        return -1;
    }
    void Choose(int index) {
        auto items = Shown();
        if (index < 0 || index >= static_cast<int>(items.size())) return;
        TMenuItem* item = items[static_cast<std::size_t>(index)];
        if (item->IsLine() || !item->Enabled) return;
        chosen = item;
        Close();
    }
    void Close() {
        if (GetCapture() == handle_ && handle_ != NullHWnd) ReleaseCapture();
    }
    // A letter or digit typed: the item whose mnemonic it is, else whose caption starts with
    // it. One such item runs at once; several take the highlight in turn, Enter runs it.
    void ChooseByLetter(char key) {
        auto items = Shown();
        const int n = static_cast<int>(items.size());
        for (const bool byMnemonic : {true, false}) {
            std::vector<int> matches;
            bool greyed = false;
            for (int i = 0; i < n; ++i) {
                const TMenuItem& item = *items[static_cast<std::size_t>(i)];
                if (item.IsLine()) continue;
                const std::string shown = ShownCaption(item.Caption);
                const char letter = byMnemonic
                                        ? Mnemonic(item.Caption)
                                        : (shown.empty() ? 0 : core::AnsiUpperChar(shown[0]));
                if (letter != key) continue;
                if (item.Enabled)
                    matches.push_back(i);
                else
                    greyed = true;
            }
            // The letter of a greyed item is still that item's: it runs nothing, not another
            // item that merely starts with it.
            if (matches.empty() && greyed && byMnemonic) return;
            if (matches.empty()) continue;
            if (matches.size() == 1) {
                Choose(matches.front());
                return;
            }
            const auto next = std::upper_bound(matches.begin(), matches.end(), hot);
            hot = next == matches.end() ? matches.front() : *next;
            Invalidate();
            return;
        }
    }
    void Move(int step) {
        auto items = Shown();
        const int n = static_cast<int>(items.size());
        for (int k = 1; k <= n; ++k) {
            const int i = ((hot < 0 ? (step > 0 ? -1 : n) : hot) + k * step % n + n) % n;
            if (!items[static_cast<std::size_t>(i)]->IsLine() &&
                items[static_cast<std::size_t>(i)]->Enabled) {
                hot = i;
                Invalidate();
                return;
            }
        }
    }

protected:
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.className = "#32768";
        params.style = WS_POPUP;
        params.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        params.parent = NullHWnd;
    }
    void Paint() override {
        TRect r = ClientRect();
        canvas_.Brush().SetColor(color_);
        canvas_.FillRect(r);
        gdi::DrawEdge(canvas_.Handle(), &r, gdi::EDGE_RAISED, gdi::BF_RECT);
        auto items = Shown();
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            TMenuItem* item = items[static_cast<std::size_t>(i)];
            TRect ir = ItemRect(i);
            if (item->IsLine()) {
                TRect line{ir.Left + 1, ir.Top + 3, ir.Right - 1, ir.Top + 5};
                gdi::DrawEdge(canvas_.Handle(), &line, gdi::EDGE_ETCHED, gdi::BF_TOP);
                continue;
            }
            const bool lit = i == hot;
            canvas_.Brush().SetColor(lit ? gdi::clHighlight : color_);
            canvas_.FillRect(ir);
            if (item->Checked) {
                TRect check{ir.Left + 2, ir.Top + 2, ir.Left + 16, ir.Bottom - 2};
                gdi::DrawFrameControl(canvas_.Handle(), &check, gdi::DFC_MENU,
                                      item->RadioItem ? gdi::DFCS_MENUBULLET : gdi::DFCS_MENUCHECK);
            }
            canvas_.Brush().SetStyle(gdi::TBrushStyle::bsClear);
            canvas_.Font().SetColor(!item->Enabled ? gdi::clGrayText
                                    : lit          ? gdi::clHighlightText
                                                   : gdi::clMenuText);
            TRect t{ir.Left + 20, ir.Top, ir.Right - 4, ir.Bottom};
            const int y = t.Top + (ItemHeight - canvas_.TextHeight("0")) / 2;
            // The mnemonic shows underlined, as the keys that reach it.
            TRect text{t.Left, y, t.Right, t.Bottom};
            canvas_.Require(gdi::TCanvas::FontValid | gdi::TCanvas::BrushValid);
            gdi::DrawText(canvas_.Handle(), item->Caption.c_str(),
                          static_cast<int>(item->Caption.size()), &text,
                          gdi::DT_SINGLELINE | gdi::DT_LEFT);
            if (item->ShortCut != scNone) {
                const std::string keys = ShortCutToText(item->ShortCut);
                canvas_.TextRect(t, t.Right - 8 - canvas_.TextWidth(keys), y, keys);
            }
            canvas_.Brush().SetStyle(gdi::TBrushStyle::bsSolid);
        }
    }
    void Dispatch(TMessage& message) override {
        const TPoint p = LParamToPoint(message.LParam);
        switch (message.Msg) {
        case WM_MOUSEMOVE:
            if (int i = ItemAt(p); i != hot && gdi::PtInRect(ClientRect(), p)) {
                hot = i;
                Invalidate();
            }
            return;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (!gdi::PtInRect(ClientRect(), p)) {
                if (message.Msg == WM_LBUTTONDOWN) menu_.closingClick_ = ClientToScreen(p);
                Close();
            }
            return;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (gdi::PtInRect(ClientRect(), p)) Choose(ItemAt(p));
            return;
        default:
            break;
        }
        TCustomControl::Dispatch(message);
    }

private:
    TPopupMenu& menu_;
};

TPopupMenu::TPopupMenu(TComponent* owner)
    : TComponent(owner), items_(std::make_unique<TMenuItem>(this)) {}

TPopupMenu::~TPopupMenu() {
    if (window_) window_->Close();
}

void TPopupMenu::Notification(TComponent* component, core::TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == core::opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

HWND TPopupMenu::WindowHandle() const {
    return window_ ? window_->Handle() : NullHWnd;
}

TRect TPopupMenu::ItemScreenRect(int index) const {
    if (!window_) return {};
    TRect r = window_->ItemRect(index);
    TPoint o = window_->ClientOrigin();
    return {r.Left + o.X, r.Top + o.Y, r.Right + o.X, r.Bottom + o.Y};
}

void TPopupMenu::CloseMenu() {
    if (window_) window_->Close();
}

void TPopupMenu::Popup(int x, int y) {
    Track(x, y, std::nullopt);
}

void TPopupMenu::PopupBeside(const TRect& anchor) {
    Track(anchor.Left, anchor.Bottom, anchor);
}

void TPopupMenu::Track(int x, int y, const std::optional<TRect>& anchor) {
    if (window_) return;
    closingClick_.reset();
    popupPoint_ = {x, y};
    if (OnPopup) OnPopup(this);
    // The chosen item's handler runs once the menu is gone, its window and all: the handler may
    // free the menu (with the form that holds it), and nothing of it is touched after.
    TMenuItem* chosen = nullptr;
    {
        TMenuWindow window(*this);
        auto shown = window.Shown();
        if (shown.empty()) return;
        int width = 80, height = 4;
        for (TMenuItem* item : shown) {
            int itemWidth = MeasureText(window.Font(), ShownCaption(item->Caption)).cx + 40;
            // The keys stand in a column of their own, apart from the caption.
            if (item->ShortCut != scNone)
                itemWidth += MeasureText(window.Font(), ShortCutToText(item->ShortCut)).cx + 24;
            width = std::max(width, itemWidth);
            height += HeightOf(*item);
        }
        if (anchor && y + height > Screen().Height()) y = anchor->Top - height;
        x = std::clamp(x, 0, std::max(0, Screen().Width() - width));
        y = std::clamp(y, 0, std::max(0, Screen().Height() - height));
        window.SetBounds(x, y, width, height);
        window.HandleNeeded();
        ShowWindow(window.Handle(), SW_SHOWNA);
        window_ = &window;
        // The open menu is forgotten however its loop ends (one left with nothing to wait for
        // throws).
        struct Forget {
            TMenuWindow*& window;
            ~Forget() { window = nullptr; }
        } forget{window_};
        if (GetCapture() != NullHWnd) ReleaseCapture();
        win::SetCapture(window.Handle());
        ModalLoop loop(window.Handle());
        // Alt pressed and let go with no other key between leaves the menu, as Esc does; its
        // release is the menu's, not a form's menu key.
        bool altAlone = false;
        loop.OnMessage = [&window, &altAlone](core::MSG& msg) {
            if ((msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) && msg.wParam == VK_MENU &&
                std::exchange(altAlone, false)) {
                window.Close();
                return false;
            }
            // Letters are told by the characters they type (an accented letter, a digit on the
            // number pad, with Alt a system character); the characters are the menu's, not the
            // window's under it, nor an accelerator's there.
            if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
                const auto typed = static_cast<unsigned char>(msg.wParam);
                if (typed > ' ' && typed != 0x7F)
                    window.ChooseByLetter(core::AnsiUpperChar(static_cast<char>(typed)));
                return false;
            }
            if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return true;
            if (msg.wParam == VK_MENU) {
                altAlone = true;
                return false;
            }
            altAlone = false;
            const auto key = static_cast<int>(msg.wParam);
            if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ||
                (key >= VK_NUMPAD0 && key < VK_NUMPAD0 + 10))
                return false;
            if (msg.message != WM_KEYDOWN) return true;
            // Enter and Esc end the menu, and its loop with it: the character each types is taken
            // here, not left for a field under the menu.
            if (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) {
                core::MSG typed;
                core::PeekMessage(typed, NullHWnd, WM_CHAR, WM_CHAR, core::PM_REMOVE);
            }
            switch (msg.wParam) {
            case VK_ESCAPE:
                window.Close();
                return false;
            case VK_DOWN:
                window.Move(1);
                return false;
            case VK_UP:
                window.Move(-1);
                return false;
            case VK_RETURN:
                window.Choose(window.hot);
                return false;
            default:
                return false;
            }
        };
        loop.Run();
        window_ = nullptr;
        window.Close();
        chosen = window.chosen;
        ShowWindow(window.Handle(), SW_HIDE);
    }
    if (chosen) chosen->Click();
}

} // namespace platform::forms
