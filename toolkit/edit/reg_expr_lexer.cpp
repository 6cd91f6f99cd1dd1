/*
 * Splits a mask's regular-expression text into lexems, each holding a kind, its text and the line
 * and column where it starts, and records syntax errors in FErrors instead of stopping. Run reads
 * FSource through ReadChar, which advances FPosition and keeps FLine and FColumn up to date.
 * Outside quotes, blanks are skipped and each remaining character becomes one lexem. After '[' or
 * '{' reading passes to ReadBrackets or ReadBraces until the closing character. Escapes and quoted
 * strings are read by the same helpers inside and outside brackets.
 */
#include "toolkit/edit/reg_expr_lexer.h"

#include "toolkit/edit/edit_strings.h"
#include "toolkit/edit/regional_separators.h"

namespace toolkit::edit {

using toolkit::base::cxFormatResourceString;

namespace {

// A quote padded with blanks, used in messages in place of a bare quote character.
const std::string QuoteText = " ' ";

// Returns -1 for anything outside 0-9, A-F and a-f, for example 'G'.
int HexDigitValue(char Ch) {
    if (Ch >= '0' && Ch <= '9') return Ch - '0';
    if (Ch >= 'A' && Ch <= 'F') return Ch - 'A' + 10;
    if (Ch >= 'a' && Ch <= 'f') return Ch - 'a' + 10;
    return -1;
}

} // namespace

bool IsRegExprWhiteSpace(char Ch) {
    return Ch == ' ' || Ch == 0 || Ch == 9 || Ch == 10 || Ch == 12 || Ch == 13;
}

// Returns false at the end of the source without consuming anything. After a read, FColumn holds
// the column of the character just read, and ErrorAtEnd reports one column past it.
bool TcxRegExprLexer::ReadChar(char& Ch) {
    if (FPosition >= FSource.size()) return false;
    Ch = FSource[FPosition++];
    // Only the line feed starts the columns afresh: a carriage return is counted like any other
    // character, so in a CR LF pair the line feed puts the column back.
    if (Ch == 13) ++FLine;
    if (Ch == 10)
        FColumn = 0;
    else
        ++FColumn;
    return true;
}

bool TcxRegExprLexer::PeekChar(char& Ch) const {
    if (FPosition >= FSource.size()) return false;
    Ch = FSource[FPosition];
    return true;
}

// Looks ahead past blanks without moving FPosition, so ReadBrackets can decide what a '-' means.
bool TcxRegExprLexer::PeekNonWhiteChar(char& Ch) const {
    for (std::size_t I = FPosition; I < FSource.size(); ++I)
        if (!IsRegExprWhiteSpace(FSource[I])) {
            Ch = FSource[I];
            return true;
        }
    return false;
}

void TcxRegExprLexer::AddLexem(TcxLexemKind Kind, std::string Text, int Line, int Column) {
    FLexems.push_back(TcxLexem{Column, Kind, Line, std::move(Text)});
}

void TcxRegExprLexer::Error(const std::string& Text, int Line, int Column) {
    FErrors.Add(TcxRegExprError(Line, Column, Text));
}

void TcxRegExprLexer::ErrorAtEnd(const std::string& Missing) {
    Error(cxFormatResourceString(scxRegExprMissing, Missing), FLine, FColumn + 1);
}

void TcxRegExprLexer::Run() {
    int Nesting = 0;
    char Ch;
    while (ReadChar(Ch)) {
        // Blanks outside quotes are skipped, and brackets and braces skip them too, so "a b" lexes
        // like "ab". A blank that must be matched has to be quoted.
        if (IsRegExprWhiteSpace(Ch)) continue;
        switch (Ch) {
        case '\\':
            ReadEscape();
            break;
        case '\'':
            ReadQuotedString();
            break;
        case '(':
            ++Nesting;
            AddLexem(TcxLexemKind::Operator, Ch);
            break;
        case ')':
            --Nesting;
            AddLexem(TcxLexemKind::Operator, Ch);
            break;
        case '*':
        case '+':
        case '?':
        case '|':
            AddLexem(TcxLexemKind::Operator, Ch);
            break;
        case '.':
            AddLexem(TcxLexemKind::Any, Ch);
            break;
        case '/':
            AddLexem(TcxLexemKind::DateSeparator, Ch);
            break;
        case ':':
            AddLexem(TcxLexemKind::TimeSeparator, Ch);
            break;
        case '[':
            AddLexem(TcxLexemKind::Operator, Ch);
            ReadBrackets();
            break;
        case '{':
            AddLexem(TcxLexemKind::Operator, Ch);
            ReadBraces();
            break;
        default:
            AddLexem(TcxLexemKind::Symbol, Ch);
        }
    }
    if (Nesting > 0) Error(cxFormatResourceString(scxRegExprMissing, ")"), 0, 0);
    if (Nesting < 0) Error(cxFormatResourceString(scxRegExprUnnecessary, ")"), 0, 0);
}

void TcxRegExprLexer::ReadEscape() {
    // The backslash's position, captured before the escaped character is read, so any lexem from
    // the escape is placed at the backslash.
    const int Line = FLine;
    const int Column = FColumn;
    auto Add = [&](TcxLexemKind Kind, char Ch) {
        AddLexem(Kind, std::string(1, Ch), Line, Column);
    };
    char Ch;
    // A backslash at the very end of the source adds nothing and reports nothing.
    if (!ReadChar(Ch)) return;
    // \1 to \9 are back references. \0 falls through to the default case and stands for the
    // character '0'.
    if (Ch >= '1' && Ch <= '9') return Add(TcxLexemKind::Reference, Ch);
    if (IsRegExprWhiteSpace(Ch))
        return Error(toolkit::base::cxGetResourceString(scxRegExprIncorrectSpace), FLine, FColumn);
    switch (Ch) {
    case 'a':
        return Add(TcxLexemKind::Symbol, 7);
    case 'e':
        return Add(TcxLexemKind::Symbol, 27);
    case 'f':
        return Add(TcxLexemKind::Symbol, 12);
    case 'n':
        return Add(TcxLexemKind::Symbol, 10);
    case 'r':
        return Add(TcxLexemKind::Symbol, 13);
    case 't':
        return Add(TcxLexemKind::Symbol, 9);
    case 'p':
        // Uses the decimal separator that is current when the text is lexed.
        return Add(TcxLexemKind::Symbol, CurrentDecimalSeparator());
    case 'd':
        return Add(TcxLexemKind::Digit, Ch);
    case 'D':
        return Add(TcxLexemKind::NotDigit, Ch);
    case 's':
        return Add(TcxLexemKind::Space, Ch);
    case 'S':
        return Add(TcxLexemKind::NotSpace, Ch);
    case 'w':
        return Add(TcxLexemKind::IdLetter, Ch);
    case 'W':
        return Add(TcxLexemKind::NotIdLetter, Ch);
    case 'x': {
        int Value = 0;
        // Reads exactly two digits, so "\x4A" gives 4*16+10 = 74. On either error nothing is
        // added, and the offending character has already been consumed.
        for (int I = 0; I < 2; ++I) {
            char Digit;
            if (!ReadChar(Digit))
                return Error(toolkit::base::cxGetResourceString(scxRegExprHexNumberExpected0),
                             FLine, FColumn + 1);
            const int DigitValue = HexDigitValue(Digit);
            if (DigitValue < 0)
                return Error(
                    cxFormatResourceString(scxRegExprHexNumberExpected, std::string(1, Digit)),
                    FLine, FColumn);
            Value = Value * 16 + DigitValue;
        }
        return Add(TcxLexemKind::Symbol, static_cast<char>(Value));
    }
    default:
        // Any other escaped character stands for itself, so "\(" and "\." become plain symbols.
        return Add(TcxLexemKind::Symbol, Ch);
    }
}

// Called after the opening quote. Every character up to the closing quote, blanks and operators
// included, becomes a Symbol lexem, and two quotes in a row stand for one quote: 'it''s' gives i,
// t, ', s.
void TcxRegExprLexer::ReadQuotedString() {
    char Ch;
    for (;;) {
        if (!ReadChar(Ch)) return ErrorAtEnd(QuoteText);
        if (Ch == '\'') {
            char Following;
            if (!PeekChar(Following) || Following != '\'') return;
            const int Column = FColumn;
            ReadChar(Following);
            AddLexem(TcxLexemKind::Symbol, "'", FLine, Column);
            continue;
        }
        AddLexem(TcxLexemKind::Symbol, Ch);
    }
}

// Inside brackets, characters that are operators elsewhere ('(', '*', '.', '|') become plain
// symbols. Only escapes, quotes and the two separators keep their meaning.
void TcxRegExprLexer::ReadCommonChar(char Ch) {
    switch (Ch) {
    case '\\':
        return ReadEscape();
    case '\'':
        return ReadQuotedString();
    case '/':
        return AddLexem(TcxLexemKind::DateSeparator, Ch);
    case ':':
        return AddLexem(TcxLexemKind::TimeSeparator, Ch);
    default:
        return AddLexem(TcxLexemKind::Symbol, Ch);
    }
}

void TcxRegExprLexer::ReadBrackets() {
    // '^' counts as the inversion operator only as the first non-blank character. A '-' in that
    // position is a literal, because First bypasses the range test.
    bool First = true;
    char Ch;
    for (;;) {
        if (!ReadChar(Ch)) return ErrorAtEnd("]");
        if (IsRegExprWhiteSpace(Ch)) continue;
        if (Ch == ']') return AddLexem(TcxLexemKind::Operator, Ch);
        if (First) {
            First = false;
            if (Ch == '^') {
                AddLexem(TcxLexemKind::Operator, Ch);
                continue;
            }
        } else if (Ch == '-') {
            char Following;
            // A '-' just before the closing bracket stands for itself.
            const bool Closing = PeekNonWhiteChar(Following) && Following == ']';
            AddLexem(Closing ? TcxLexemKind::Symbol : TcxLexemKind::Operator, Ch);
            continue;
        }
        ReadCommonChar(Ch);
    }
}

// Called after '{'. A run of digits becomes one Number lexem at the first digit's position, ','
// and '}' are operators, and any other non-blank character is reported and skipped, so "{2, 10}"
// gives 2, ',', 10, '}'.
void TcxRegExprLexer::ReadBraces() {
    char Ch;
    for (;;) {
        if (!ReadChar(Ch)) return ErrorAtEnd("}");
        if (IsRegExprWhiteSpace(Ch)) continue;
        if (Ch >= '0' && Ch <= '9') {
            const int Line = FLine;
            const int Column = FColumn;
            std::string Number(1, Ch);
            char Following;
            while (PeekChar(Following) && Following >= '0' && Following <= '9') {
                ReadChar(Following);
                Number += Following;
            }
            AddLexem(TcxLexemKind::Number, Number, Line, Column);
        } else if (Ch == ',') {
            AddLexem(TcxLexemKind::Operator, Ch);
        } else if (Ch == '}') {
            return AddLexem(TcxLexemKind::Operator, Ch);
        } else {
            Error(cxFormatResourceString(scxRegExprIllegalSymbol,
                                         Ch == '\'' ? QuoteText : std::string(1, Ch)),
                  FLine, FColumn);
        }
    }
}

} // namespace toolkit::edit
