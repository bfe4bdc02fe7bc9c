/*
 * Paints one ball in layers: a disc in the rim colour, a slightly smaller shaded disc that leaves
 * the rim showing, and a pixel sign with its digit. The minus flag picks the colours and the sign,
 * the value picks the digit. The order matters, as later fills go over earlier ones.
 */
#include "BallArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"

#include <vector>

namespace art {

namespace {

constexpr float Middle = BallSize * 0.5f;
constexpr float Radius = 8.4f;
// The matte under the soft edge: balls run over dark channels.
const Rgb Matte = rgb(10, 6, 20);

// Tiny pixel glyphs, drawn crisp at 1:1: a sign five wide, a digit four wide.
const std::vector<const char*> PlusSign = {"..#..", "..#..", "#####", "..#..", "..#.."};
const std::vector<const char*> MinusSign = {".....", ".....", "#####", ".....", "....."};
const std::vector<const char*> Digits[BallValueCount] = {
    {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"},
    {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},
    {"###.", "...#", "...#", ".##.", "...#", "...#", "###."},
    {"...#", "..##", ".#.#", "#..#", "####", "...#", "...#"},
};
// The sign covers columns 3 to 7 and the digit 9 to 12, leaving column 8 free between them. Rows 6
// to 10 and 5 to 11 are both centred on row 8.
constexpr int SignLeft = 3;
constexpr int SignTop = 6;
constexpr int DigitLeft = 9;
constexpr int DigitTop = 5;

struct BallColours {
    Rgb shine;
    Rgb body;
    Rgb deep;
    Rgb rim;
    Rgb glyph;
};

BallColours coloursOf(bool minus) {
    if (minus) return BallColours{palette::CoolCore, palette::Cool, palette::CoolDeep, rgb(6, 18, 56), rgb(4, 16, 52)};
    return BallColours{palette::WarmCore, palette::Warm, palette::WarmDeep, rgb(60, 14, 4), rgb(56, 12, 2)};
}

}  // namespace

Canvas paintBall(bool minus, int value) {
    const BallColours colours = coloursOf(minus);
    const Bounds whole{0, 0, BallSize, BallSize};
    Canvas ball(BallSize, BallSize, Matte, false);
    const Point centre{Middle, Middle};
    const Mask body = rasterize(circle(centre, Radius), whole);
    fill(ball, body, solid(colours.rim));
    // A sphere lit from the top left.
    const Mask inner = rasterize(circle(centre, Radius - 1.0f), whole);
    const Point lit{Middle - 3.0f, Middle - 3.5f};
    // Two gradients share the centre lit. Within 6 pixels of it (36 is 6 squared) the one from
    // shine to body applies, and beyond that the one from body to deep.
    fill(ball, inner, [&](float x, float y) {
        const Paint near = radialGradient(lit, 6.0f, colours.shine, colours.body);
        const Paint far = radialGradient(lit, 15.0f, colours.body, colours.deep);
        const float dx = x - lit.x;
        const float dy = y - lit.y;
        return dx * dx + dy * dy < 36.0f ? near(x, y) : far(x, y);
    });
    const Mask sign = bitmapMask(minus ? MinusSign : PlusSign, SignLeft, SignTop, 1);
    // The table starts at 0, so value 3 reads Digits[2]; a value outside 1..4 would read past the
    // table.
    const Mask digit = bitmapMask(Digits[value - 1], DigitLeft, DigitTop, 1);
    const Mask glyphs = united(sign, digit);
    // The pale copy, one pixel down and right, goes first; the dark glyphs then cover most of it
    // and leave a light lower edge.
    fill(ball, shifted(glyphs, 1, 1), solid(colours.shine), 0.45f);
    fill(ball, glyphs, solid(colours.glyph));
    return ball;
}

}  // namespace art
