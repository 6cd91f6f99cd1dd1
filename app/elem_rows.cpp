/*
 * Row drawing shared by the element lists. SetUpElemGrid makes a grid draw one element per row,
 * and FillElemRow paints a row's colour and tells the caller whether an element is there to draw
 * over it. The remaining helpers place row texts, format and measure the modified date, and cache
 * element icons per type for merging onto the row colour. TRowIcons::Draw relies on the brush that
 * FillElemRow leaves in the row's colour.
 */
#include "app/elem_rows.h"

#include "app/app_images.h"
#include "model/elements/lib_elem.h"
#include "platform/core/date_time.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/colors.h"

namespace app {

namespace gdi = platform::gdi;
namespace forms = platform::forms;

void SetUpElemGrid(forms::TDrawGrid& Grid) {
    Grid.SetColCount(1);
    Grid.SetFixedCols(0);
    Grid.SetFixedRows(0);
    Grid.SetGridLineWidth(0);
    Grid.SetOptions(0);
    Grid.SetDefaultRowHeight(ElemRowHeight);
    // With default drawing off, only the window's OnDrawCell paints cells.
    Grid.DefaultDrawing = false;
}

bool FillElemRow(gdi::TCanvas& Canvas, int Top, int Width, const model::TLibElem* Elem) {
    const gdi::TRect row{0, Top, Width, Top + ElemRowHeight};
    // A row without an element is white and gets no further drawing.
    if (Elem == nullptr) {
        Canvas.Brush().SetColor(gdi::clWhite);
        Canvas.FillRect(row);
        return false;
    }
    if (Elem->Selected) {
        Canvas.Brush().SetColor(gdi::clAqua);
        Canvas.Pen().SetColor(gdi::clAqua);
    } else {
        Canvas.Brush().SetColor(gdi::clWhite);
    }
    Canvas.FillRect(row);
    // Black for what is drawn over the row, after the aqua pen of a selected row.
    Canvas.Pen().SetColor(gdi::clBlack);
    return true;
}

void DrawRowTexts(gdi::TCanvas& Canvas, int Top, std::initializer_list<TRowText> Texts) {
    for (const TRowText& text : Texts)
        Canvas.TextOut(text.left, Top + 1, text.text);
}

std::string ModifiedText(const model::TLibElem& Elem) {
    return platform::core::DateToStr(Elem.ModifiedDate) + "  " +
           platform::core::TimeToStr(Elem.ModifiedTime);
}

int WidestModifiedText(const gdi::TFont& Font) {
    forms::TBitmap measure;
    measure.Canvas().SetFont(Font);
    // The widest digit in the font; on a tie the earlier digit stays, starting from '0'.
    char widest = '0';
    for (char digit = '1'; digit <= '9'; ++digit)
        if (measure.Canvas().TextWidth(std::string(1, digit)) >
            measure.Canvas().TextWidth(std::string(1, widest)))
            widest = digit;
    // A date of two-digit days, months and hours, each digit then the widest.
    const platform::core::TDateTime sample = platform::core::EncodeDate(2000, 12, 28);
    const platform::core::TDateTime at = platform::core::EncodeTime(22, 58, 58, 0);
    std::string text = platform::core::DateToStr(sample) + "  " + platform::core::TimeToStr(at);
    // Replacing every digit with the widest one gives an upper bound for any date and time in the
    // user's format.
    for (char& c : text)
        if (c >= '0' && c <= '9') c = widest;
    return measure.Canvas().TextWidth(text);
}

void TRowIcons::Draw(gdi::TCanvas& Canvas, std::int16_t Type, int Left, int Top) {
    // Negative types and types at or past the eight slots draw nothing.
    if (Type < 0 || Type >= static_cast<int>(icons_.size())) return;
    std::unique_ptr<forms::TBitmap>& icon = icons_[static_cast<std::size_t>(Type)];
    // Built on first use and kept for every later row of that type.
    if (icon == nullptr) {
        icon = std::make_unique<forms::TBitmap>();
        DrawElemIcon(*icon, Type);
        // Background pixels become white, so the merge below shows the row's colour through them.
        for (int y = 0; y < icon->Height(); ++y)
            for (int x = 0; x < icon->Width(); ++x)
                if (icon->Canvas().Pixel(x, y) == ImageBackground)
                    icon->Canvas().SetPixel(x, y, gdi::clWhite);
    }
    const gdi::TRect source{0, 0, icon->Width(), icon->Height()};
    const gdi::TRect dest{Left, Top, Left + icon->Width(), Top + icon->Height()};
    // MERGECOPY ANDs the icon with the canvas brush, which FillElemRow left in the row's colour;
    // SRCCOPY is restored afterwards.
    Canvas.SetCopyMode(gdi::MERGECOPY);
    Canvas.CopyRect(dest, icon->Canvas(), source);
    Canvas.SetCopyMode(gdi::SRCCOPY);
}

} // namespace app
