#pragma once
// What a name box of a page accepts: the instrument keeps names as 7-bit data bytes, so only
// 7-bit characters (01H..7FH) may be typed or pasted into one or shown in it; a text holds no
// NUL. Control characters are the box's editing keys and are typed by no key, but a pasted or
// stored one stays.

#include "platform/forms/std_ctrls.h"

#include <string>
#include <string_view>

namespace editors {

bool IsNameChar(char ch);
// text without the characters a name box refuses.
std::string NameText(std::string_view text);

// A name box: a text field that refuses any typed or pasted text holding a character other
// than a 7-bit one. Text set by program is taken as it is.
class TNameEdit : public platform::forms::TEdit {
public:
    explicit TNameEdit(platform::forms::TComponent* owner);

protected:
    bool AcceptInput(const std::string& text) const override;
};

} // namespace editors
