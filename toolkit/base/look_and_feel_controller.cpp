/*
 * Implements a component that keeps no look-and-feel values of its own: each getter and setter
 * forwards to the object RootLookAndFeel() returns, and reads fall back to lfUltraFlat, false and
 * an empty string when there is none. The constructor joins the root's change listeners and the
 * destructor leaves them, then clears object links; both listener callbacks do nothing. A
 * file-scope object registers the class by name during static initialisation and unregisters it
 * during static destruction.
 */
#include "toolkit/base/look_and_feel_controller.h"

#include "toolkit/base/object_links.h"

#include "platform/core/filer.h"

#include <array>

namespace toolkit::base {

namespace pc = platform::core;

namespace {

// A form that carries a controller finds its class by name when it is read.
struct TcxLookAndFeelControllerRegistration {
    TcxLookAndFeelControllerRegistration() {
        // Registers during static initialisation, so the class can be found by name before any
        // form is read.
        pc::RegisterClass(TcxLookAndFeelController::ClassRef());
    }
    ~TcxLookAndFeelControllerRegistration() {
        pc::UnRegisterClass(TcxLookAndFeelController::ClassRef());
    }
} const Registration;

} // namespace

const pc::TComponentClass& TcxLookAndFeelController::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxLookAndFeelController", &pc::TComponent::ClassRef(),
        pc::ConstructorOf<TcxLookAndFeelController, pc::TComponent, pc::TComponent*>());
    return Class;
}

TcxLookAndFeelController::TcxLookAndFeelController(platform::core::TComponent* AOwner)
    : TComponent(AOwner) {
    // Without a root the controller listens to nothing, and the destructor's lookup then finds
    // nothing to leave.
    if (TcxLookAndFeel* Root = RootLookAndFeel()) Root->AddChangeListener(this);
}

TcxLookAndFeelController::~TcxLookAndFeelController() {
    if (TcxLookAndFeel* Root = RootLookAndFeel()) Root->RemoveChangeListener(this);
    cxClearObjectLinks(this);
}

TcxLookAndFeelKind TcxLookAndFeelController::Kind() const {
    const TcxLookAndFeel* Root = RootLookAndFeel();
    // With no root the read reports lfUltraFlat, while SetKind does nothing, so a written value is
    // not read back.
    return Root ? Root->GetKind() : lfUltraFlat;
}

void TcxLookAndFeelController::SetKind(TcxLookAndFeelKind Value) {
    if (TcxLookAndFeel* Root = RootLookAndFeel()) Root->SetKind(Value);
}

bool TcxLookAndFeelController::NativeStyle() const {
    const TcxLookAndFeel* Root = RootLookAndFeel();
    return Root && Root->GetNativeStyle();
}

void TcxLookAndFeelController::SetNativeStyle(bool Value) {
    if (TcxLookAndFeel* Root = RootLookAndFeel()) Root->SetNativeStyle(Value);
}

std::string TcxLookAndFeelController::SkinName() const {
    const TcxLookAndFeel* Root = RootLookAndFeel();
    return Root ? Root->GetSkinName() : std::string();
}

void TcxLookAndFeelController::SetSkinName(const std::string& Value) {
    if (TcxLookAndFeel* Root = RootLookAndFeel()) Root->SetSkinName(Value);
}

void TcxLookAndFeelController::DefinePublishedProperties(pc::TFiler& Filer) {
    pc::TComponent::DefinePublishedProperties(Filer);
    // The names follow the enum's order, so the index the filer reads back casts straight to the
    // kind: "lfOffice11" is 3, which is lfOffice11.
    static constexpr std::array<const char*, 4> KindNames{"lfFlat", "lfStandard", "lfUltraFlat",
                                                          "lfOffice11"};
    Filer.DefineEnum(
        "Kind", Kind(), KindNames,
        [this](int Value) { SetKind(static_cast<TcxLookAndFeelKind>(Value)); }, true);
    Filer.DefineBoolean(
        "NativeStyle", NativeStyle(), [this](bool Value) { SetNativeStyle(Value); }, true);
    Filer.DefineString(
        "SkinName", SkinName(), [this](const std::string& Value) { SetSkinName(Value); }, true);
}

} // namespace toolkit::base
