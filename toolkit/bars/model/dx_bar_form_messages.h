#pragma once
// What the manager's handling of its form's messages offers the hooks beyond the manager's own.

#include "platform/core/window_handle.h"

namespace platform::forms {
class TCustomForm;
}

namespace toolkit::bars {

// An MDI frame's children hear nothing of their frame becoming an icon: as it does, their
// floating bars go; as it is restored, they come back where they show now, the active child's
// as the frame's activation decides, the others' only where they stay up while inactive. The
// frame's manager calls it from the frame's WM_SIZE, the hooks for a frame without one.
void MDIChildrenFollowFrameSize(platform::forms::TCustomForm& Frame,
                                platform::core::WPARAM SizeType, bool FrameActive);

} // namespace toolkit::bars
