/*
 * Turns small text pictures, held in the code, into the program's icon and two cursors, and builds
 * its table of key shortcuts. Draw expands each character of a picture into a square of pixels,
 * taking its colour from PaletteColour, and lists the pixels row by row from the top. Draw takes
 * the picture's width from its first row only, so RowsAlike is checked at compile time to make
 * sure every row has that same width. A cursor id with no picture gives no image.
 */
#include "resources/ProgramResources.h"

#include <array>
#include <string_view>

#include "platform/window/VirtualKey.h"

namespace kestrovan {
namespace {

using platform::AccelFlag::Alt;
using platform::AccelFlag::FirstPressOnly;
using platform::AccelFlag::VirtKey;

// Pictures are drawn one character per pixel: '.' is transparent, the letters are colours.
uint32_t PaletteColour(char c) {
    // Every listed letter's colour has 0xFF in its top byte. Any other character, '.' included,
    // gives 0, the transparent value.
    switch (c) {
        case 'K':
            return 0xFF000000;  // black
        case 'W':
            return 0xFFFFFFFF;  // white
        case 'w':
            return 0xFFC8C8C8;  // light grey
        case 'G':
            return 0xFF1E7A3C;  // cloth green
        case 'g':
            return 0xFF145A2A;  // cloth shadow
        case 'R':
            return 0xFFD02020;  // ball red
        case 'r':
            return 0xFF901010;  // ball shadow
        case 'Y':
            return 0xFFF0C020;  // pen body
        case 'B':
            return 0xFF6A4A2A;  // pen tip
        default:
            return 0x00000000;
    }
}

template <size_t Rows>
constexpr bool RowsAlike(const std::array<std::string_view, Rows>& rows) {
    for (const std::string_view row : rows) {
        if (row.size() != rows[0].size()) {
            return false;
        }
    }
    return true;
}

template <size_t Rows>
platform::PixelImage Draw(const std::array<std::string_view, Rows>& rows, int scale) {
    platform::PixelImage image;
    // The width comes from row 0 alone, which RowsAlike makes valid. For example, the 16 x 16 icon
    // at scale 2 gives 32 x 32, so 1024 pixels are reserved at once.
    image.width = static_cast<int>(rows[0].size()) * scale;
    image.height = static_cast<int>(Rows) * scale;
    image.pixels.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (const std::string_view row : rows) {
        // Each source row is written scale times, and each character in it scale times. At scale 2
        // the row "GR" gives GGRR and then GGRR again.
        for (int repeat = 0; repeat < scale; ++repeat) {
            for (const char c : row) {
                image.pixels.insert(image.pixels.end(), static_cast<size_t>(scale), PaletteColour(c));
            }
        }
    }
    return image;
}

// A red ball with its highlight on the cloth, drawn at 16 x 16 and shown at 32 x 32.
constexpr std::array<std::string_view, 16> kIcon{
    "GGGGGGGGGGGGGGGG", "GGGGGGGGGGGGGGGG", "GGGGGRRRRRRGGGGG", "GGGGRRRRRRRRGGGG",
    "GGGRRWWRRRRRRGGG", "GGRRRWWRRRRRRrGG", "GGRRRRRRRRRRRrGG", "GGRRRRRRRRRRRrGG",
    "GGRRRRRRRRRRRrGG", "GGRRRRRRRRRRrrGG", "GGGRRRRRRRRrrGGG", "GGGGRRRRRrrrGGGG",
    "GGGGGrrrrrrGGggg", "GGGGGGGGGGGggggg", "GGGGGGGGGggggggg", "GGGGGGGggggggggg",
};

// The normal pointer: a white arrow with a black outline, pointing with its top-left pixel.
constexpr std::array<std::string_view, 19> kNormalCursor{
    "K...........", "KK..........", "KWK.........", "KWWK........", "KWWWK.......",
    "KWWWWK......", "KWWWWWK.....", "KWWWWWWK....", "KWWWWWWWK...", "KWWWWWWWWK..",
    "KWWWWWWWWWK.", "KWWWWWWKKKKK", "KWWWKWWK....", "KWWKKWWK....", "KWK..KWWK...",
    "KK...KWWK...", "K.....KWWK..", "......KWWK..", ".......KK...",
};

// The pen of the table's drawing mode, writing with its lower-left tip.
constexpr std::array<std::string_view, 16> kPenCursor{
    "...........KKK..", "..........KwwwK.", ".........KYwwwK.", "........KYYYwK..",
    ".......KYYYYK...", "......KYYYYK....", ".....KYYYYK.....", "....KYYYYK......",
    "...KYYYYK.......", "..KBYYYK........", "..KBBYK.........", ".KBBBK..........",
    ".KBBK...........", "KKK.............", "KK..............", "................",
};

// A picture with one row shorter or longer than the others fails the build here instead of drawing
// skewed.
static_assert(RowsAlike(kIcon) && RowsAlike(kNormalCursor) && RowsAlike(kPenCursor));

}  // namespace

// The icon is 16 x 16 in text, so it comes out at 32 x 32.
platform::PixelImage LoadIconResource() { return Draw(kIcon, 2); }

std::optional<platform::CursorImage> LoadCursorResource(uint32_t id) {
    if (id == ResourceId::CursorNormal) {
        return platform::CursorImage{Draw(kNormalCursor, 1), 0, 0};
    }
    if (id == ResourceId::CursorPen) {
        // Column 0, row 14 (counting from 0) is the last row of the pen's lower-left tip.
        return platform::CursorImage{Draw(kPenCursor, 1), 0, 14};
    }
    // Any other id gives no image; the caller decides what to show instead.
    return std::nullopt;
}

platform::AcceleratorTable LoadAcceleratorResource() {
    // The '`' entry lacks VirtKey, so its key is named by its character. F10 and F12 lead to two
    // separate screenshot commands.
    return platform::AcceleratorTable({
        {VirtKey | Alt, '1', Command::ChatSlot1},
        {VirtKey | Alt, '2', Command::ChatSlot2},
        {VirtKey | Alt, '3', Command::ChatSlot3},
        {VirtKey | Alt, '4', Command::ChatSlot4},
        {VirtKey | Alt, '5', Command::ChatSlot5},
        {Alt, '`', Command::ChatSlot0},
        {VirtKey | Alt, platform::Vk::F4, Command::Quit},
        {VirtKey | Alt | FirstPressOnly, platform::Vk::Return, Command::FullScreen},
        {VirtKey, platform::Vk::F10, Command::Screenshot},
        {VirtKey, platform::Vk::F12, Command::Screenshot2},
    });
}

}  // namespace kestrovan
