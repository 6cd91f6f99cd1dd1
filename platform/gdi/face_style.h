#pragma once
// What a face's metrics take from the font asked for, whatever the face draws with: weight,
// slant, lines and character set.

#include "platform/gdi/font_engine.h"

namespace platform::gdi {

inline void SetStyleMetrics(TEXTMETRIC& metrics, const LOGFONT& font) {
    metrics.tmWeight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
    metrics.tmItalic = font.lfItalic;
    metrics.tmUnderlined = font.lfUnderline;
    metrics.tmStruckOut = font.lfStrikeOut;
    metrics.tmCharSet = font.lfCharSet;
}

} // namespace platform::gdi
