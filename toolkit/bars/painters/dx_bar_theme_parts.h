#pragma once
// The visual style's parts and states the XP look draws bars and rows with.

namespace toolkit::bars {

enum : int {
    TP_BUTTON = 1,
    TP_SPLITBUTTON = 3,
    TP_SPLITBUTTONDROPDOWN = 4,
    TP_SEPARATOR = 5,
    TP_SEPARATORVERT = 6,
    RP_BACKGROUND = 0,
    RP_GRIPPER = 1,
    RP_GRIPPERVERT = 2,
    // The Rebar class's parts have one state.
    RB_STATE = 1,
    WP_SMALLCLOSEBUTTON = 19,
    WP_MDIMINBUTTON = 16,
    WP_MDICLOSEBUTTON = 20,
    WP_MDIRESTOREBUTTON = 22,
    SP_BACKGROUND = 0,
    SP_GRIPPER = 3,
    SBP_SIZEBOX = 10,
    SZB_RIGHTALIGN = 1,
    EP_EDITTEXT = 1,
    CP_DROPDOWNBUTTON = 1,
    SPNP_UP = 1,
    SPNP_DOWN = 2,
    PP_BAR = 1,
    PP_BARVERT = 2,
    PP_CHUNK = 3,
    PP_CHUNKVERT = 4,
};
enum : int { TS_NORMAL = 1, TS_HOT = 2, TS_PRESSED = 3, TS_DISABLED = 4, TS_CHECKED = 5 };

} // namespace toolkit::bars
