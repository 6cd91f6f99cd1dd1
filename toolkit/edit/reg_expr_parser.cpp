/*
 * Builds the regular expression's item tree from the lexem list, reading it front to back through
 * FLexemIndex. Parse and ParseBlock collect alternatives with ParseAlt, which turns each lexem
 * into an item, opens nested blocks and bracket enumerations, and attaches quantifiers to the item
 * just added. '|' starts the next alternative and ')' ends a block. Each parenthesised block is
 * recorded in FBlocks in the order of its '(' so that \N can copy it, and a parameter quantifier
 * is expanded into copies of its item. Errors carry the offending lexem's position, and parsing
 * continues after them.
 */
#include "toolkit/edit/reg_expr_parser.h"

#include "toolkit/edit/edit_strings.h"

#include <climits>

namespace toolkit::edit {

using toolkit::base::cxFormatResourceString;
using toolkit::base::cxGetResourceString;

namespace {

template <typename TEnumeration> std::unique_ptr<TcxRegExprItem> MakeEnumeration(bool Inverse) {
    auto Result = std::make_unique<TEnumeration>();
    Result->Inverse = Inverse;
    return Result;
}

// The character item a lexem stands for.
std::unique_ptr<TcxRegExprItem> MakeCharItem(const TcxLexem& Lexem) {
    switch (Lexem.Kind) {
    case TcxLexemKind::Any:
        return std::make_unique<TcxRegExprAll>();
    case TcxLexemKind::IdLetter:
    case TcxLexemKind::NotIdLetter:
        return MakeEnumeration<TcxRegExprIdLetter>(Lexem.Kind == TcxLexemKind::NotIdLetter);
    case TcxLexemKind::Digit:
    case TcxLexemKind::NotDigit:
        return MakeEnumeration<TcxRegExprDigit>(Lexem.Kind == TcxLexemKind::NotDigit);
    case TcxLexemKind::Space:
    case TcxLexemKind::NotSpace:
        return MakeEnumeration<TcxRegExprSpace>(Lexem.Kind == TcxLexemKind::NotSpace);
    case TcxLexemKind::DateSeparator:
        return std::make_unique<TcxRegExprDateSeparator>();
    case TcxLexemKind::TimeSeparator:
        return std::make_unique<TcxRegExprTimeSeparator>();
    default:
        // Any other kind takes the lexem's first character, so inside brackets a \N reference
        // becomes the digit itself.
        return std::make_unique<TcxRegExprSymbol>(Lexem.Text[0]);
    }
}

// False when the digits do not fit an integer.
bool NumberValue(const std::string& Digits, int& Value) {
    // The value is accumulated in a long long and checked after each digit, so "2147483648" fails
    // while "2147483647" fits.
    long long Result = 0;
    for (char Digit : Digits) {
        Result = Result * 10 + (Digit - '0');
        if (Result > INT_MAX) return false;
    }
    Value = static_cast<int>(Result);
    return true;
}

} // namespace

const TcxLexem* TcxRegExprParser::ReadLexem() {
    return FLexemIndex < FLexems.size() ? &FLexems[FLexemIndex++] : nullptr;
}

const TcxLexem* TcxRegExprParser::PeekLexem() const {
    return FLexemIndex < FLexems.size() ? &FLexems[FLexemIndex] : nullptr;
}

void TcxRegExprParser::Error(const std::string& Text, const TcxLexem* Lexem) {
    FErrors.Add(Lexem ? TcxRegExprError(Lexem->Line, Lexem->Column, Text)
                      : TcxRegExprError(0, 0, Text));
}

std::unique_ptr<TcxRegExprParserAlts> TcxRegExprParser::Parse() {
    auto Alts = std::make_unique<TcxRegExprParserAlts>();
    // ParseAlt returns true only after a '|', so each '|' gets a fresh alternative. An empty
    // source still leaves one empty alternative, with an error.
    while (ParseAlt(Alts->Add(), true)) {
    }
    return Alts;
}

bool TcxRegExprParser::ParseAlt(TcxRegExprParserAlt& Alt, bool TopLevel) {
    const TcxLexem* First = PeekLexem();
    // Running out of lexems here means an empty alternative, as after the trailing '|' in "a|".
    if (!First) {
        Error(cxGetResourceString(scxRegExprCantCreateEmptyAlt), nullptr);
        return false;
    }
    // A leading '|' is consumed and reported. Returning true lets parsing go on with the next
    // alternative, while the empty one stays in the list.
    if (First->IsOperator('|')) {
        Error(cxGetResourceString(scxRegExprCantCreateEmptyAlt), ReadLexem());
        return true;
    }
    if (!TopLevel && First->IsOperator(')')) {
        Error(cxGetResourceString(scxRegExprCantCreateEmptyBlock), ReadLexem());
        return false;
    }
    while (const TcxLexem* Lexem = ReadLexem()) {
        switch (Lexem->Kind) {
        // Number lexems come only from braces. One reaches this point when a parameter quantifier
        // fails before its digits are read, such as the 3 in "a{2,,3}", whose '}' is then reported
        // as an illegal symbol.
        case TcxLexemKind::Number:
            Error(cxGetResourceString(scxRegExprIllegalIntegerValue), Lexem);
            continue;
        case TcxLexemKind::Reference: {
            // Blocks count from 1 in the order of their '(', including blocks still open. In
            // "(a)(b)\2" the reference adds a copy of "(b)" as it stands at that point.
            const std::size_t Number = Lexem->Text[0] - '0';
            if (Number <= FBlocks.size())
                Alt.Add(FBlocks[Number - 1]->Clone());
            else
                Error(cxGetResourceString(scxRegExprTooBigReferenceNumber), Lexem);
            continue;
        }
        case TcxLexemKind::Operator:
            break;
        default:
            Alt.Add(std::make_unique<TcxRegExprParserSimpleItem>(MakeCharItem(*Lexem)));
            continue;
        }
        const char Op = Lexem->Text[0];
        switch (Op) {
        case '(':
            Alt.Add(ParseBlock());
            break;
        case ')':
            if (!TopLevel) return false;
            Error(cxFormatResourceString(scxRegExprIllegalSymbol, ")"), Lexem);
            break;
        case '|':
            return true;
        case '[':
            Alt.Add(ParseEnumeration());
            break;
        case '?':
            // '?' needs an item to its left but, unlike '*' and '+', is allowed on an item whose
            // CanBeEmpty() is true.
            if (Alt.Items.empty())
                Error(cxFormatResourceString(scxRegExprIllegalQuantifier, "?"), Lexem);
            else
                ApplyQuantifier(Alt, std::make_unique<TcxRegExprQuestionQuantifier>());
            break;
        case '*':
        case '+':
            if (Alt.Items.empty())
                Error(cxFormatResourceString(scxRegExprIllegalQuantifier, std::string(1, Op)),
                      Lexem);
            else if (Alt.Items.back()->CanBeEmpty())
                Error(cxGetResourceString(Op == '*' ? scxRegExprCantUseStarQuantifier
                                                    : scxRegExprCantUsePlusQuantifier),
                      Lexem);
            else if (Op == '*')
                ApplyQuantifier(Alt, std::make_unique<TcxRegExprStarQuantifier>());
            else
                ApplyQuantifier(Alt, std::make_unique<TcxRegExprPlusQuantifier>());
            break;
        case '{': {
            // When '{' starts an alternative, its contents stay unread. "{2}" there yields three
            // errors: this one, an illegal integer value and an illegal '}'.
            if (Alt.Items.empty()) {
                Error(cxGetResourceString(scxRegExprIncorrectParameterQuantifier), Lexem);
                break;
            }
            int Min, Max;
            if (ReadParameterQuantifier(Min, Max)) ApplyParameterQuantifier(Alt, Min, Max, Lexem);
            break;
        }
        case ']':
        case '}':
        case '-':
            Error(cxFormatResourceString(scxRegExprIllegalSymbol, std::string(1, Op)), Lexem);
            break;
        default: // ',' and '^' mean nothing here
            break;
        }
    }
    return false;
}

std::unique_ptr<TcxRegExprParserItem> TcxRegExprParser::ParseBlock() {
    auto Block = std::make_unique<TcxRegExprParserBlockItem>();
    // The block is registered before its contents are parsed, so an outer block gets a lower
    // number than the blocks inside it: in "((a)b)" the outer block is 1.
    FBlocks.push_back(Block.get());
    while (ParseAlt(Block->Alts->Add(), false)) {
    }
    return Block;
}

std::unique_ptr<TcxRegExprParserItem> TcxRegExprParser::ParseEnumeration() {
    auto Enumeration = std::make_unique<TcxRegExprUserEnumeration>();
    const TcxLexem* Current = ReadLexem();
    if (Current && Current->IsOperator('^')) {
        Enumeration->Inverse = true;
        Current = ReadLexem();
    }
    if (Current && Current->IsOperator(']'))
        Error(cxGetResourceString(scxRegExprCantCreateEmptyEnum), Current);
    while (Current && !Current->IsOperator(']')) {
        const TcxLexem* Next = ReadLexem();
        // A range runs from the current lexem to the one after '-'. The ends are compared as
        // unsigned bytes, so "[a-a]" and "[z-a]" are both rejected.
        if (Next && Next->IsOperator('-')) {
            const TcxLexem* Finish = ReadLexem();
            // No finish lexem means the source ended inside the brackets, which the lexer has
            // already reported.
            if (!Finish) break;
            const auto Start = static_cast<unsigned char>(Current->Text[0]);
            const auto End = static_cast<unsigned char>(Finish->Text[0]);
            if (End <= Start)
                Error(cxGetResourceString(scxRegExprSubrangeOrder), Finish);
            else
                Enumeration->Add(
                    std::make_unique<TcxRegExprSubrange>(Current->Text[0], Finish->Text[0]));
            Current = ReadLexem();
            // A '-' right after a range is reported and skipped, so "[a-c-e]" holds a-c and 'e'.
            while (Current && Current->IsOperator('-')) {
                Error(cxFormatResourceString(scxRegExprIllegalSymbol, "-"), Current);
                Current = ReadLexem();
            }
        } else {
            Enumeration->Add(MakeCharItem(*Current));
            Current = Next;
        }
    }
    return std::make_unique<TcxRegExprParserSimpleItem>(std::move(Enumeration));
}

// "a*?" is "(a*)?": a quantifier on an item that has one already wraps the item in a block.
void TcxRegExprParser::ApplyQuantifier(TcxRegExprParserAlt& Alt,
                                       std::unique_ptr<TcxRegExprQuantifier> Q) {
    // Last is a reference into Items, so assigning the new block below replaces the item in place,
    // while the item itself moves into the block.
    std::unique_ptr<TcxRegExprParserItem>& Last = Alt.Items.back();
    if (Last->HasSimpleQuantifier()) return Last->SetQuantifier(std::move(Q));
    auto Block = std::make_unique<TcxRegExprParserBlockItem>();
    Block->SetQuantifier(std::move(Q));
    Block->Alts->Add().Add(std::move(Last));
    Last = std::move(Block);
}

// Max is -1 for an open upper bound.
bool TcxRegExprParser::ReadParameterQuantifier(int& Min, int& Max) {
    // Accepts {n}, {n,} and {n,m} with m >= n: {2,4} gives Min 2 and Max 4, and {3,} gives Max -1.
    // Lexems are consumed up to the one that fails. A failure before any lexem was read points at
    // the '{' itself.
    const TcxLexem* Last = nullptr;
    auto Fail = [&] {
        Error(cxGetResourceString(scxRegExprIncorrectParameterQuantifier),
              Last ? Last : (FLexemIndex > 0 ? &FLexems[FLexemIndex - 1] : nullptr));
        return false;
    };
    auto Read = [&] {
        const TcxLexem* Lexem = ReadLexem();
        if (Lexem) Last = Lexem;
        return Lexem;
    };
    const TcxLexem* Lexem = Read();
    if (!Lexem || Lexem->Kind != TcxLexemKind::Number || !NumberValue(Lexem->Text, Min))
        return Fail();
    Lexem = Read();
    if (Lexem && Lexem->IsOperator('}')) {
        Max = Min;
        return true;
    }
    if (!Lexem || !Lexem->IsOperator(',')) return Fail();
    Lexem = Read();
    if (Lexem && Lexem->IsOperator('}')) {
        Max = -1;
        return true;
    }
    if (!Lexem || Lexem->Kind != TcxLexemKind::Number || !NumberValue(Lexem->Text, Max))
        return Fail();
    Lexem = Read();
    if (!Lexem || !Lexem->IsOperator('}') || Max < Min) return Fail();
    return true;
}

// "a{2,4}" is "a a (a (a)?)?" and "a{2,}" is "a a a*".
void TcxRegExprParser::ApplyParameterQuantifier(TcxRegExprParserAlt& Alt, int Min, int Max,
                                                const TcxLexem* Brace) {
    std::unique_ptr<TcxRegExprParserItem>& Last = Alt.Items.back();
    // Rejected when QuantifierCanBeEmpty() is true, and the item is left unchanged.
    if (Last->QuantifierCanBeEmpty())
        return Error(cxGetResourceString(scxRegExprCantUseParameterQuantifier), Brace);
    auto Block = std::make_unique<TcxRegExprParserBlockItem>();
    TcxRegExprParserAlt& Content = Block->Alts->Add();
    // Min required copies come first. Then comes either a starred copy for an open bound or a
    // chain of Max-Min optional copies, and {n,n} adds nothing more, so "a{3}" becomes "a a a".
    for (int I = 0; I < Min; ++I)
        Content.Add(Last->Clone());
    if (Max < 0) {
        auto Repeated = Last->Clone();
        Repeated->SetQuantifier(std::make_unique<TcxRegExprStarQuantifier>());
        Content.Add(std::move(Repeated));
    } else if (Min < Max) {
        Content.Add(OptionalChain(*Last, Min, Max));
    }
    // The replaced item is kept alive rather than destroyed. If it is a block recorded in FBlocks,
    // that pointer still refers to a live block for later \N references.
    FReplacedItems.push_back(std::move(Last));
    Last = std::move(Block);
}

// Built from the innermost optional copy outward. That copy takes the '?' in place of the item's
// own quantifier, so "a+{0,1}" is "a?" and "a+{0,2}" is "(a+ a?)?".
std::unique_ptr<TcxRegExprParserItem>
TcxRegExprParser::OptionalChain(const TcxRegExprParserItem& Item, int I, int Max) const {
    std::unique_ptr<TcxRegExprParserItem> Chain = Item.Clone();
    Chain->SetQuantifier(std::make_unique<TcxRegExprQuestionQuantifier>());
    // Each pass wraps one more copy in front. For "a{1,3}", I = 1 and Max = 3 start from a? and
    // give (a a?)? after one pass. With the one required copy the whole is "a (a a?)?", which
    // matches one to three a's.
    for (int K = Max - 2; K >= I; --K) {
        auto Block = std::make_unique<TcxRegExprParserBlockItem>();
        Block->SetQuantifier(std::make_unique<TcxRegExprQuestionQuantifier>());
        TcxRegExprParserAlt& Content = Block->Alts->Add();
        Content.Add(Item.Clone());
        Content.Add(std::move(Chain));
        Chain = std::move(Block);
    }
    return Chain;
}

} // namespace toolkit::edit
