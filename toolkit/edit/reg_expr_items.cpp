/*
 * Defines how each character item of a regular expression tests one input character and copies
 * itself. Check takes the character by reference: a case-insensitive symbol match, or a user
 * enumeration that matched through such a member, rewrites it to the pattern's own character,
 * while the other checks shown here only read it. Clone builds a new item of the same class, and a
 * user enumeration clones its members one by one so that the copy owns its own members.
 */
#include "toolkit/edit/reg_expr_items.h"

#include "toolkit/edit/regional_separators.h"

#include "platform/core/text.h"

namespace toolkit::edit {

namespace {

// Copies only Inverse, which is the only field the digit, identifier-letter and space checks below
// read.
template <typename TEnumeration>
std::unique_ptr<TcxRegExprItem> CloneEnumeration(const TEnumeration& Source) {
    auto Result = std::make_unique<TEnumeration>();
    Result->Inverse = Source.Inverse;
    return Result;
}

} // namespace

bool TcxRegExprSymbol::Check(char& Ch, bool CaseInsensitive) const {
    if (!CaseInsensitive) return Ch == Symbol;
    // The locale's rules: the accented letters of the code page have two cases as well.
    if (platform::core::AnsiUpperChar(Ch) != platform::core::AnsiUpperChar(Symbol)) return false;
    // The matched input takes the pattern's case: 'x' tested against Symbol 'X' comes back as 'X'.
    Ch = Symbol;
    return true;
}

std::unique_ptr<TcxRegExprItem> TcxRegExprSymbol::Clone() const {
    return std::make_unique<TcxRegExprSymbol>(Symbol);
}

bool TcxRegExprTimeSeparator::Check(char& Ch, bool) const {
    // The separator is fetched on every check rather than stored when the item is made.
    return Ch == CurrentTimeSeparator();
}

std::unique_ptr<TcxRegExprItem> TcxRegExprTimeSeparator::Clone() const {
    return std::make_unique<TcxRegExprTimeSeparator>();
}

bool TcxRegExprDateSeparator::Check(char& Ch, bool) const {
    return Ch == CurrentDateSeparator();
}

std::unique_ptr<TcxRegExprItem> TcxRegExprDateSeparator::Clone() const {
    return std::make_unique<TcxRegExprDateSeparator>();
}

bool TcxRegExprSubrange::Check(char& Ch, bool) const {
    // Compared as unsigned bytes, so characters above 127 sort after ASCII instead of as negative
    // values. Both ends of the range are inclusive.
    const auto C = static_cast<unsigned char>(Ch);
    return static_cast<unsigned char>(StartChar) <= C &&
           C <= static_cast<unsigned char>(FinishChar);
}

std::unique_ptr<TcxRegExprItem> TcxRegExprSubrange::Clone() const {
    return std::make_unique<TcxRegExprSubrange>(StartChar, FinishChar);
}

void TcxRegExprUserEnumeration::Add(std::unique_ptr<TcxRegExprItem> Member) {
    FMembers.push_back(std::move(Member));
}

bool TcxRegExprUserEnumeration::Check(char& Ch, bool CaseInsensitive) const {
    // Members test a copy of the character. The copy is written back only on a plain match, so an
    // inverted enumeration never changes Ch.
    char Checked = Ch;
    bool Result = false;
    for (const auto& Member : FMembers)
        if (Member->Check(Checked, CaseInsensitive)) {
            Result = true;
            break;
        }
    if (Inverse) return !Result;
    if (Result) Ch = Checked;
    return Result;
}

std::unique_ptr<TcxRegExprItem> TcxRegExprUserEnumeration::Clone() const {
    auto Result = std::make_unique<TcxRegExprUserEnumeration>();
    Result->Inverse = Inverse;
    for (const auto& Member : FMembers)
        Result->Add(Member->Clone());
    return Result;
}

bool TcxRegExprDigit::Check(char& Ch, bool) const {
    return (Ch >= '0' && Ch <= '9') != Inverse;
}

std::unique_ptr<TcxRegExprItem> TcxRegExprDigit::Clone() const {
    return CloneEnumeration(*this);
}

bool TcxRegExprIdLetter::Check(char& Ch, bool) const {
    const bool Member = (Ch >= 'a' && Ch <= 'z') || (Ch >= 'A' && Ch <= 'Z') ||
                        (Ch >= '0' && Ch <= '9') || Ch == '_';
    return Member != Inverse;
}

std::unique_ptr<TcxRegExprItem> TcxRegExprIdLetter::Clone() const {
    return CloneEnumeration(*this);
}

bool TcxRegExprSpace::Check(char& Ch, bool) const {
    // The set is blank, NUL, tab, line feed, form feed and carriage return, the same set as the
    // lexer's IsRegExprWhiteSpace.
    const bool Member = Ch == ' ' || Ch == 0 || Ch == 9 || Ch == 10 || Ch == 12 || Ch == 13;
    return Member != Inverse;
}

std::unique_ptr<TcxRegExprItem> TcxRegExprSpace::Clone() const {
    return CloneEnumeration(*this);
}

std::unique_ptr<TcxRegExprItem> TcxRegExprAll::Clone() const {
    return std::make_unique<TcxRegExprAll>();
}

} // namespace toolkit::edit
