/*
 * Lays out a printed list of library elements on the print target. PrintBegin resets page
 * numbering, starts the document and sets the fixed font. Callers then advance y, check
 * PrintPageFull and call PrintNextPage, which prints the page footer and starts a new page at
 * PrintPageTop. PrintEnd prints the last footer and ends the document. Every routine does nothing,
 * or returns 0 or false, when there is no print target.
 */
#include "model/print/print_routines.h"

#include "model/elements/lib_elem.h"
#include "model/print/print_target.h"
#include "platform/core/date_time.h"

namespace model {

namespace pc = platform::core;

namespace {

constexpr const char* PrintFontName = "Courier New";
constexpr int PrintFontSize = 10;
// Text whose height sets the line height.
constexpr const char* LineSample = "HHHHH";
// "Page Nº ", the sign being the code page 1252 masculine ordinal.
constexpr const char* PageFooterText = "Page N\xBA ";

// Left edge of the table, and what the right edge stays clear of the page's.
constexpr int TableLeft = 30;
constexpr int TableRightMargin = 90;
constexpr int CellTextIndent = 10;
constexpr int FooterMargin = 70;

} // namespace

void PrintBegin(const TLibrary* Library) {
    PrintPageNo = 1;
    TPrintTarget* target = PrintTarget();
    if (target == nullptr) return;
    target->BeginDoc(Library);
    target->SetFont(PrintFontName, PrintFontSize);
}

void PrintEnd() {
    TPrintTarget* target = PrintTarget();
    if (target == nullptr) return;
    PrintPageFooter();
    target->EndDoc();
}

void PrintPageFooter() {
    TPrintTarget* target = PrintTarget();
    if (target == nullptr) return;
    PrintCentered(target->PageHeight() - PrintLineHeight() - FooterMargin,
                  PageFooterText + std::to_string(PrintPageNo));
    // The number is advanced after each footer, so every page gets its own number.
    ++PrintPageNo;
}

void PrintCentered(int y, const std::string& text) {
    TPrintTarget* target = PrintTarget();
    if (target == nullptr) return;
    // The text is centred in the page width less 20. For example, width 1000 and text width 200
    // give x = (1000 - 20 - 200) / 2 = 390.
    target->TextOut((target->PageWidth() - 20 - target->TextWidth(text)) / 2, y, text);
}

void PrintRule(int y) {
    TPrintTarget* target = PrintTarget();
    if (target == nullptr) return;
    target->Line(TableLeft, y, target->PageWidth() - TableRightMargin, y);
}

void PrintElemLine(int y, const TLibElem& elem, bool withLocation) {
    TPrintTarget* target = PrintTarget();
    if (target == nullptr) return;
    const int lineHeight = PrintLineHeight();
    const int usable = target->PageWidth() - 2 * TableLeft;
    // The usable width is the page width minus 60, split into 5 columns with the location or 4
    // without. For example, width 1060 gives usable 1000, column 200 and shrink 66.
    const int column = withLocation ? usable / 5 : usable / 4;
    // With the location the date column gives up a third of its width to it.
    const int shrink = withLocation ? column / 3 : 0;
    // The text is centred vertically in the line, which is 4/3 of the text height.
    const int textTop = (lineHeight - target->TextHeight(LineSample)) / 2 + y;

    auto border = [&](int x) { target->Line(x, y, x, y + lineHeight); };
    auto cell = [&](int left, const std::string& text) {
        target->TextOut(left + CellTextIndent, textTop, text);
    };

    border(TableLeft);
    border(column + TableLeft);
    border(2 * column + TableLeft);
    border(3 * column + TableLeft - shrink);
    if (withLocation) border(4 * column + TableLeft - shrink);
    // The right border lands at page width minus 90, the same point where PrintRule ends.
    border(usable - TableLeft);

    cell(TableLeft, elem.GetTypeName());
    cell(column + TableLeft, elem.GetName());
    cell(2 * column + TableLeft, elem.GetLocation());
    cell(3 * column + TableLeft - shrink,
         pc::DateToStr(elem.ModifiedDate) + "  " + pc::TimeToStr(elem.ModifiedTime));
    if (withLocation) cell(4 * column + TableLeft - shrink, "Loc : " + ElemPath(elem));
}

std::string ElemPath(const TLibElem& elem) {
    const TLibElem* owner = elem.Owner;
    if (owner == nullptr) return {};
    // The path is the owner's name, prefixed by its owner's name when the owner has two levels
    // above it; it is empty when there is no owner.
    if (owner->Owner != nullptr && owner->Owner->Owner != nullptr)
        return owner->Owner->GetName() + "\\" + owner->GetName();
    return owner->GetName();
}

int PrintLineHeight() {
    TPrintTarget* target = PrintTarget();
    if (target == nullptr) return 0;
    // For example, a sample 30 high gives a line height of 40.
    return target->TextHeight(LineSample) * 4 / 3;
}

bool PrintPageFull(int y) {
    TPrintTarget* target = PrintTarget();
    // The page counts as full when two more lines plus the footer margin would pass the page
    // height.
    return target != nullptr && y + 2 * PrintLineHeight() + FooterMargin > target->PageHeight();
}

void PrintNextPage(int& y) {
    TPrintTarget* target = PrintTarget();
    if (target == nullptr) return;
    PrintPageFooter();
    target->NewPage();
    y = PrintPageTop;
}

} // namespace model
