/*
 * TBitmap keeps a 32-bit top-down DIB section selected into a memory DC of its own, and its canvas
 * draws through that DC. SetSize builds a new section, copies the old pixels into it, then
 * releases the old one. Both loads and Assign release the old image, zero the size and go through
 * SetSize, so a section and DC exist before pixels are written. Streams hold a BMP file made of a
 * 14-byte file header, a 40-byte info header and rows of pixels. The two Define functions bind a
 * bitmap or font to named properties of a form filer, and TIcon owns one icon handle.
 */
#include "platform/forms/graphics.h"

#include "platform/core/exception.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/surface.h"
#include "platform/win/load_image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::forms {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
// Larger sides are taken for damage rather than for a picture.
constexpr std::int32_t MaxSide = 32767;

// Appends value low byte first, so PutLE(to, 54, 4) appends 54, 0, 0, 0.
void PutLE(std::vector<std::uint8_t>& to, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        to.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads bytes little-endian by walking from the highest byte down, so {54, 0, 0, 0} gives 54.
std::uint32_t GetLE(const std::uint8_t* from, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | from[i];
    return value;
}

[[noreturn]] void InvalidBitmap() {
    throw core::EReadError("Bitmap image is not valid");
}

} // namespace

TBitmap::TBitmap() {
    // Whoever watches the picture must hear of drawing into it as of a new image.
    canvas_.OnChange = [this](core::TObject*) {
        if (OnChange) OnChange();
    };
}

TBitmap::~TBitmap() {
    Release();
}

// The canvas lets go of the DC first, so it never holds a deleted one. The original object is
// selected back before DeleteDC, so the bitmap is no longer selected when DeleteObject frees it.
void TBitmap::Release() {
    canvas_.SetHandle(gdi::NullDC);
    if (dc_ != gdi::NullDC) {
        gdi::SelectObject(dc_, old_);
        gdi::DeleteDC(dc_);
        dc_ = gdi::NullDC;
    }
    if (bitmap_ != gdi::HBITMAP{}) gdi::DeleteObject(bitmap_);
    bitmap_ = {};
}

// A zero side still gets a one-pixel section because a DIB section needs a positive size, while
// width_ stays 0 and Empty() stays true. For example, SetSize(0, 5) creates a 1x5 section. The
// negative biHeight makes row 0 the top row.
void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    gdi::BITMAPINFO info;
    info.bmiHeader.biWidth = std::max(1, width);
    info.bmiHeader.biHeight = -std::max(1, height);
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    gdi::HBITMAP next = gdi::CreateDIBSection(gdi::NullDC, &info, gdi::DIB_RGB_COLORS, &bits);
    gdi::HDC dc = gdi::CreateCompatibleDC(gdi::NullDC);
    gdi::HGDIOBJ old = gdi::SelectObject(dc, next);
    gdi::PatBlt(dc, 0, 0, std::max(1, width), std::max(1, height), gdi::WHITENESS);
    // The overlap is copied from the old DC before Release deletes it, so this step must stay
    // ahead of Release.
    if (bitmap_ != gdi::HBITMAP{})
        gdi::BitBlt(dc, 0, 0, std::min(width, width_), std::min(height, height_), dc_, 0, 0,
                    gdi::SRCCOPY);
    Release();
    bitmap_ = next;
    dc_ = dc;
    old_ = old;
    width_ = width;
    height_ = height;
    canvas_.SetHandle(dc_);
    canvas_.Refresh();
    if (OnChange) OnChange();
}

gdi::TCanvas& TBitmap::Canvas() {
    // A bitmap with no section gets one of at least 1x1 before its canvas is handed out. A
    // never-sized bitmap therefore becomes 1x1 and is no longer empty.
    if (bitmap_ == gdi::HBITMAP{}) SetSize(std::max(1, width_), std::max(1, height_));
    return canvas_;
}

void TBitmap::LoadFromFile(const std::string& path) {
    gdi::HBITMAP image = win::LoadImage(path, win::IMAGE_BITMAP, 0, 0, win::LR_LOADFROMFILE);
    if (image == gdi::HBITMAP{}) throw core::Exception("Bitmap image is not valid");
    // The loaded image is copied pixel by pixel into a fresh section of the same size, and the
    // loaded handle is then deleted.
    const gdi::Surface& pixels = *gdi::BitmapSurface(image);
    Release();
    // SetSize returns early when the size is unchanged. Without zeroing, loading an image of the
    // current size would leave no section after Release.
    width_ = height_ = 0;
    SetSize(pixels.Width(), pixels.Height());
    gdi::Surface* surface = gdi::BitmapSurface(bitmap_);
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            surface->SetPixel(x, y, pixels.Pixel(x, y));
    gdi::DeleteObject(image);
    if (OnChange) OnChange();
}

void TBitmap::SaveToStream(core::TStream& stream) const {
    if (Empty()) return;
    const gdi::Surface& pixels = *gdi::BitmapSurface(bitmap_);
    // Four bytes per pixel keep every row a multiple of four, so no row padding is written. For
    // example, a 2x3 bitmap gives imageSize 24 and a file size of 54 + 24 = 78.
    const std::uint32_t imageSize = static_cast<std::uint32_t>(width_) * height_ * 4;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(FileHeaderSize + InfoHeaderSize + imageSize);
    bytes.push_back('B');
    bytes.push_back('M');
    PutLE(bytes, static_cast<std::uint32_t>(FileHeaderSize + InfoHeaderSize) + imageSize, 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, FileHeaderSize + InfoHeaderSize, 4);
    PutLE(bytes, InfoHeaderSize, 4);
    PutLE(bytes, static_cast<std::uint32_t>(width_), 4);
    // A positive height in the info header marks the rows as stored bottom-up, which is why the
    // loop below starts at the last row.
    PutLE(bytes, static_cast<std::uint32_t>(height_), 4);
    PutLE(bytes, 1, 2);  // planes
    PutLE(bytes, 32, 2); // bits per pixel
    PutLE(bytes, 0, 4);  // no compression
    PutLE(bytes, imageSize, 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, 0, 4);
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = 0; x < width_; ++x)
            PutLE(bytes, pixels.Pixel(x, y), 4);
    stream.WriteBuffer(bytes.data(), bytes.size());
}

void TBitmap::LoadFromStream(core::TStream& stream) {
    if (stream.Remaining() == 0) {
        Release();
        width_ = height_ = 0;
        if (OnChange) OnChange();
        return;
    }
    // The file header is 14 bytes. Within the info header, the width is at offset 4, the height at
    // 8, the bit count at 14 and the compression at 16. The pixel data offset is at byte 10 of the
    // file.
    std::array<std::uint8_t, FileHeaderSize + InfoHeaderSize> head{};
    if (stream.Remaining() < head.size()) InvalidBitmap();
    stream.ReadBuffer(head.data(), head.size());
    const std::uint8_t* info = head.data() + FileHeaderSize;
    const auto width = static_cast<std::int32_t>(GetLE(info + 4, 4));
    const auto height = static_cast<std::int32_t>(GetLE(info + 8, 4));
    const std::uint32_t bits = GetLE(info + 14, 2);
    const std::uint32_t offset = GetLE(head.data() + 10, 4);
    // The checks reject any info header shorter than 40 bytes, any compression, any depth other
    // than 24 or 32 bits, and sides outside 1 to MaxSide. A negative height is allowed and means
    // rows stored top-down.
    if (head[0] != 'B' || head[1] != 'M' || GetLE(info, 4) < InfoHeaderSize ||
        GetLE(info + 16, 4) != 0 || (bits != 24 && bits != 32) || width < 1 || width > MaxSide ||
        height == 0 || height < -MaxSide || height > MaxSide || offset < head.size())
        InvalidBitmap();
    const bool bottomUp = height > 0;
    const int rows = bottomUp ? height : -height;
    // Rows are padded to four bytes. For example, a 24-bit row 3 pixels wide holds 9 bytes and
    // takes 12.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(width) * (bits / 8) + 3) & ~std::size_t{3};
    const std::size_t skip = offset - head.size();
    // Dividing the remaining bytes by rowBytes, rather than multiplying rowBytes by rows, keeps
    // the size check from overflowing on large headers.
    if (stream.Remaining() < skip ||
        (stream.Remaining() - skip) / rowBytes < static_cast<std::size_t>(rows))
        InvalidBitmap();
    // The skip bytes, which lie between the headers and the pixel data, are read with the rows and
    // then ignored.
    std::vector<std::uint8_t> data(skip + rowBytes * static_cast<std::size_t>(rows));
    stream.ReadBuffer(data.data(), data.size());
    Release();
    width_ = height_ = 0;
    // The handler is detached while SetSize runs, so listeners hear about the new image only once,
    // after its pixels are written.
    auto handler = std::move(OnChange);
    OnChange = nullptr;
    SetSize(width, rows);
    OnChange = std::move(handler);
    gdi::Surface& surface = *gdi::BitmapSurface(bitmap_);
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* from = data.data() + skip + rowBytes * static_cast<std::size_t>(row);
        // In a bottom-up file, the first row read is the bottom row: with 4 rows, row 0 lands at y
        // 3.
        const int y = bottomUp ? rows - 1 - row : row;
        for (int x = 0; x < width; ++x, from += bits / 8)
            surface.SetPixel(x, y, GetLE(from, static_cast<int>(bits / 8)));
    }
    if (OnChange) OnChange();
}

void TBitmap::Assign(const TBitmap& source) {
    // Releasing first would take the pixels a copy of itself is to be made from.
    if (&source == this) return;
    Release();
    // The size is zeroed so SetSize rebuilds even when the sizes match. An empty source gives
    // SetSize(0, 0) on a zeroed bitmap, which returns at once, so no section is made and only the
    // final OnChange fires.
    width_ = height_ = 0;
    SetSize(source.width_, source.height_);
    if (!source.Empty()) gdi::BitBlt(dc_, 0, 0, width_, height_, source.dc_, 0, 0, gdi::SRCCOPY);
    if (OnChange) OnChange();
}

gdi::TColor TBitmap::TransparentColor() const {
    if (Empty()) return gdi::clNone;
    // Rows in the DC run top-down, so (0, height_ - 1) is the bottom-left pixel.
    return static_cast<gdi::TColor>(gdi::GetPixel(dc_, 0, height_ - 1));
}

void TBitmap::Draw(gdi::HDC dc, const gdi::TRect& dest) const {
    if (Empty()) return;
    // Only a destination that differs in size from the bitmap is stretched.
    if (dest.Width() == width_ && dest.Height() == height_)
        gdi::BitBlt(dc, dest.Left, dest.Top, width_, height_, dc_, 0, 0, gdi::SRCCOPY);
    else
        gdi::StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), dc_, 0, 0, width_,
                        height_, gdi::SRCCOPY);
}

void TBitmap::DrawPart(gdi::HDC dc, int x, int y, const gdi::TRect& source,
                       bool transparent) const {
    if (Empty()) return;
    if (!transparent) {
        gdi::BitBlt(dc, x, y, source.Width(), source.Height(), dc_, source.Left, source.Top,
                    gdi::SRCCOPY);
        return;
    }
    // The key is read from the bottom-left pixel, as TransparentColor reads it. Pixels are copied
    // one at a time, and those equal to the key are skipped.
    const gdi::COLORREF key = gdi::GetPixel(dc_, 0, height_ - 1);
    for (int j = 0; j < source.Height(); ++j)
        for (int i = 0; i < source.Width(); ++i) {
            gdi::COLORREF c = gdi::GetPixel(dc_, source.Left + i, source.Top + j);
            if (c != key) gdi::SetPixelV(dc, x + i, y + j, c);
        }
}

void DefineBitmapProperty(core::TFiler& filer, const std::string& name, TBitmap& bitmap,
                          bool stored) {
    // An empty bitmap is never stored. Reading an empty data block goes to LoadFromStream's
    // empty-stream case, which clears the bitmap.
    filer.DefineBinaryProperty(
        name + ".Data", [&bitmap](core::TStream& stream) { bitmap.LoadFromStream(stream); },
        [&bitmap](core::TStream& stream) { bitmap.SaveToStream(stream); },
        stored && !bitmap.Empty());
}

void DefineFontProperties(core::TFiler& filer, const std::string& name, gdi::TFont& font,
                          bool stored) {
    filer.DefineProperty(
        name + ".Charset",
        [&font](core::TReader& reader) {
            font.SetCharset(static_cast<std::uint8_t>(reader.ReadInteger()));
        },
        [&font](core::TWriter& writer) { writer.WriteInteger(font.Charset()); }, stored);
    filer.DefineProperty(
        name + ".Color",
        [&font](core::TReader& reader) {
            font.SetColor(static_cast<gdi::TColor>(reader.ReadInteger()));
        },
        [&font](core::TWriter& writer) {
            writer.WriteInteger(static_cast<std::int32_t>(font.Color()));
        },
        stored);
    filer.DefineProperty(
        name + ".Height", [&font](core::TReader& reader) { font.SetHeight(reader.ReadInteger()); },
        [&font](core::TWriter& writer) { writer.WriteInteger(font.Height()); }, stored);
    filer.DefineProperty(
        name + ".Name", [&font](core::TReader& reader) { font.SetName(reader.ReadString()); },
        [&font](core::TWriter& writer) { writer.WriteString(font.Name()); }, stored);
    // Names are matched to values by index, so their order must follow the order of TFontPitch's
    // values.
    static constexpr std::array<const char*, 3> pitches{"fpDefault", "fpVariable", "fpFixed"};
    filer.DefineProperty(
        name + ".Pitch",
        [&font](core::TReader& reader) {
            font.SetPitch(static_cast<gdi::TFontPitch>(reader.ReadEnum(pitches)));
        },
        [&font](core::TWriter& writer) {
            writer.WriteEnum(static_cast<int>(font.Pitch()), pitches);
        },
        stored && font.Pitch() != gdi::TFontPitch::fpDefault);
    // Each name stands for the style at its index in the set, so this order must follow the font
    // style values.
    static constexpr std::array<const char*, 4> styles{"fsBold", "fsItalic", "fsUnderline",
                                                       "fsStrikeOut"};
    filer.DefineProperty(
        name + ".Style", [&font](core::TReader& reader) { font.SetStyle(reader.ReadSet(styles)); },
        [&font](core::TWriter& writer) { writer.WriteSet(font.Style(), styles); }, stored);
}

// ---- TIcon ----

TIcon::~TIcon() {
    if (icon_ != win::NullIcon) win::DestroyIcon(icon_);
}

void TIcon::SetHandle(win::HICON value) {
    // Setting the handle already held returns early, so that icon is not destroyed while it is
    // still held.
    if (value == icon_) return;
    if (icon_ != win::NullIcon) win::DestroyIcon(icon_);
    icon_ = value;
    if (OnChange) OnChange();
}

// No OnChange fires here, and nothing is destroyed.
win::HICON TIcon::ReleaseHandle() {
    const win::HICON icon = icon_;
    icon_ = win::NullIcon;
    return icon;
}

void TIcon::Assign(const TIcon& source) {
    // CopyImage gives this object its own handle, so each object destroys only its own icon. An
    // empty source destroys the current icon.
    SetHandle(source.Empty() ? win::NullIcon
                             : win::CopyImage(source.icon_, win::IMAGE_ICON, 0, 0, 0));
}

} // namespace platform::forms
