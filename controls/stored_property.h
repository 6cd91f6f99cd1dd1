#pragma once
// The controls' published properties that a form file always holds (they have no default):
// an integer or a colour, read back through the control's own setter.

#include "platform/core/filer.h"
#include "platform/gdi/colors.h"

#include <cstdint>

namespace controls {

template <class T>
void DefineStoredInteger(platform::core::TFiler& filer, const char* name, int value, T& control,
                         void (T::*set)(int)) {
    filer.DefineInteger(
        name, value, [&control, set](std::int32_t v) { (control.*set)(v); }, true);
}

template <class T>
void DefineStoredColor(platform::core::TFiler& filer, const char* name, platform::gdi::TColor value,
                       T& control, void (T::*set)(platform::gdi::TColor)) {
    filer.DefineInteger(
        name, static_cast<std::int32_t>(value),
        [&control, set](std::int32_t v) { (control.*set)(static_cast<platform::gdi::TColor>(v)); },
        true);
}

} // namespace controls
