/*
 * Builds each menu picture as a new canvas and returns it. Panels start from a shared empty
 * background and fill slots that menuItem() computes from the board layout, so a slot index means
 * the same place on each panel. A slot is layered from the button up: button, then icon, then
 * label. The faces and the sound switch are separate canvases with their own origin, painted with
 * the same helpers, and the settings panel leaves two sockets for them. Each painter ends with the
 * steadying pass for the highlight tint, after the last drawing step.
 */
#include "MenuArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "IconArt.h"
#include "Widgets.h"

#include "board/DifficultyNames.h"
#include "board/Geometry.h"
#include "board/Layout.h"

#include <string>
#include <vector>

namespace art {

namespace {

constexpr float IconSize = 26.0f;
constexpr float IconRise = 22.0f;  // icon centre below the item's top
constexpr int LabelTop = 40;       // label line below the item's top
constexpr int LabelMargin = 3;
constexpr int LargestLabel = 9;
constexpr int SmallestLabel = 7;

// Fills the panel canvas before paintPanel draws over it.
const Rgb MatteBehindPanel = palette::Void;

Bounds menuItem(int index) { return Bounds{MenuItemLeft[index], MenuItemTop, MenuItemSize, MenuItemSize}; }

// Uses half the width as a float, so a 55 pixel item gets its icon centre at 27.5, between two
// pixel columns' edges.
Point iconCentre(const Bounds& item) { return Point{item.x + item.w * 0.5f, item.y + IconRise}; }

// The largest label size that fits the item, so that every label is as
// legible as its length allows.
TextStyle labelStyleFor(const std::string& text, int width) {
    // Tries 9, then 8, and takes the first that leaves LabelMargin free on both sides; an item 55
    // wide allows 49 pixels of text.
    for (int size = LargestLabel; size > SmallestLabel; --size) {
        if (textWidth(TextStyle{Face::CondensedBold, size}, text) <= width - 2 * LabelMargin) {
            return TextStyle{Face::CondensedBold, size};
        }
    }
    // The smallest size is returned without being measured, so a new long label has to be checked
    // by eye.
    return TextStyle{Face::CondensedBold, SmallestLabel};
}

void paintItemLabel(Canvas& canvas, const Bounds& item, const std::string& text, Rgb colour) {
    const TextStyle style = labelStyleFor(text, item.w);
    paintLabel(canvas, centredTextMask(style, text, item.x + item.w / 2, item.y + LabelTop), colour);
}

struct MenuItemLook {
    const char* label;
    Rgb accent;
    // A plain function pointer, so the shape is built only in paintItem, once the item's centre is
    // known.
    Sdf (*shape)(Point, float);
};

void paintItem(Canvas& canvas, const Bounds& item, const MenuItemLook& look) {
    paintButton(canvas, item, look.accent);
    paintIcon(canvas, rasterize(look.shape(iconCentre(item), IconSize), item), palette::Ink);
    paintItemLabel(canvas, item, look.label, palette::Ink);
}

Canvas emptyPanel(int height) {
    Canvas panel(MenuPanelWidth, height, MatteBehindPanel, false);
    paintPanel(panel, Bounds{0, 0, MenuPanelWidth, height});
    return panel;
}

// Has to run after the items are painted, because it works on the panel's existing pixels;
// anything drawn later would miss it.
void steadyItemsUnderHighlight(Canvas& panel) {
    for (int i = 0; i < MenuItemCount; ++i) steadyAreaUnderTint(panel, menuItem(i), MenuItemTint);
}

// An item that cannot be chosen on this page: sunk, grey, with a padlock.
void paintDisabledItem(Canvas& canvas, const Bounds& item) {
    paintDisabledButton(canvas, item);
    fill(canvas, rasterize(icon::padlock(iconCentre(item), IconSize * 0.8f), item), solid(palette::SteelDark));
    paintItemLabel(canvas, item, "LOCKED", palette::SteelDark);
}

// A socket for the picture the menu draws into the item.
void paintItemSocket(Canvas& canvas, const Bounds& item) { paintDisabledButton(canvas, item); }

// ---- faces ---------------------------------------------------------------------

constexpr int FaceSize = 55;
// With the centre at 23 the head spans 7.5 to 38.5 down the canvas, which keeps it clear of the
// label line at 40.
constexpr float FaceRadius = 15.5f;
constexpr Point FaceCentre{27.5f, 23.0f};

// Indexed by level, from green for calm to red for furious.
const Rgb FaceColours[DifficultyCount] = {rgb(110, 228, 160), rgb(180, 230, 96), rgb(246, 214, 70),
                                          rgb(255, 160, 50),  rgb(246, 100, 50), rgb(226, 46, 60)};
// paintDifficultyFace uses one level for both the colour and the name, so the two counts must
// change together.
static_assert(DifficultyLevels == DifficultyCount, "a name for each face");

Point faceAt(float dx, float dy) { return Point{FaceCentre.x + dx, FaceCentre.y + dy}; }

// The mouth: a smile for the calm levels, flat in the middle, a frown and
// an open shout for the furious end.
Sdf mouthOf(int level) {
    constexpr float Stroke = 1.4f;
    // Angles run clockwise on screen because y grows downwards: 90 degrees is the bottom of a
    // circle and 270 the top. Smiles are therefore arcs around 90 and frowns arcs around 270. The
    // frown centres lie below the mouth: at level 3 the top of the arc is 14 - 7 = 7 below the
    // face centre, the same height as the flat mouth of level 2.
    switch (level) {
        case 0: return arc(faceAt(0.0f, 1.0f), 8.0f, Stroke, 20.0f, 160.0f);
        case 1: return arc(faceAt(0.0f, 0.0f), 7.0f, Stroke, 45.0f, 135.0f);
        case 2: return segment(faceAt(-5.5f, 7.0f), faceAt(5.5f, 7.0f), Stroke);
        case 3: return arc(faceAt(0.0f, 14.0f), 7.0f, Stroke, 240.0f, 300.0f);
        case 4: return arc(faceAt(0.0f, 15.0f), 8.0f, Stroke, 215.0f, 325.0f);
        default:
            return roundedBox(FaceCentre.x - 6.5f, FaceCentre.y + 3.5f, FaceCentre.x + 6.5f, FaceCentre.y + 10.0f,
                              3.0f);
    }
}

Sdf eyesOf(int level) {
    constexpr float EyeRadius = 2.1f;
    if (level == 0) {
        // Eyes closed in content.
        return unite(arc(faceAt(-5.5f, -2.0f), 2.6f, 1.0f, 190.0f, 350.0f),
                     arc(faceAt(5.5f, -2.0f), 2.6f, 1.0f, 190.0f, 350.0f));
    }
    return unite(circle(faceAt(-5.5f, -3.0f), EyeRadius), circle(faceAt(5.5f, -3.0f), EyeRadius));
}

// Brows slant down towards the nose more and more as the face gets angry.
Sdf browsOf(int level) {
    constexpr int FirstFrown = 3;
    // A huge constant distance puts every pixel far outside the shape, so uniting it with the
    // mouth and eyes adds nothing.
    if (level < FirstFrown) return [](float, float) { return 1e9f; };
    // Gives 1.2, 2.4 and 3.6 for levels 3 to 5. The outer ends rise by the full slant and the
    // inner ends drop by half of it, so at level 5 a brow runs from 11.6 to 5.2 above the face
    // centre.
    const float slant = 1.2f * static_cast<float>(level - FirstFrown + 1);
    constexpr float Stroke = 1.1f;
    return unite(segment(faceAt(-9.0f, -8.0f - slant), faceAt(-2.5f, -7.0f + slant * 0.5f), Stroke),
                 segment(faceAt(9.0f, -8.0f - slant), faceAt(2.5f, -7.0f + slant * 0.5f), Stroke));
}

void paintFaceFeatures(Canvas& face, int level, const Bounds& whole) {
    const Rgb ink = rgb(40, 16, 24);
    // Mouth, eyes and brows are united into one mask and filled once, in a single ink.
    fill(face, rasterize(unite(unite(mouthOf(level), eyesOf(level)), browsOf(level)), whole), solid(ink));
    constexpr int Furious = DifficultyCount - 1;
    // The teeth lie inside the open mouth's box and must be filled after the ink, which would
    // otherwise cover them.
    if (level == Furious) {
        // Teeth bared in the shout.
        fill(face,
             rasterize(
                 roundedBox(FaceCentre.x - 5.0f, FaceCentre.y + 4.5f, FaceCentre.x + 5.0f, FaceCentre.y + 6.2f, 0.5f),
                 whole),
             solid(rgb(250, 240, 230)));
    }
}

}  // namespace

Canvas paintMenuPanel() {
    // The position in this array is the slot on the panel.
    const MenuItemLook items[MenuItemCount] = {
        {"NEW GAME", palette::Neon, icon::play}, {"SETTINGS", palette::SteelLight, icon::gear},
        {"AWARDS", palette::Warm, icon::star},   {"CREDITS", palette::Cool, icon::info},
        {"QUIT", palette::Alarm, icon::power},
    };
    Canvas panel = emptyPanel(MenuPanelHeight);
    for (int i = 0; i < MenuItemCount; ++i) paintItem(panel, menuItem(i), items[i]);
    steadyItemsUnderHighlight(panel);
    return panel;
}

Canvas paintSettingsPanel() {
    Canvas panel = emptyPanel(MenuPanelHeight);
    paintItemSocket(panel, menuItem(0));  // the difficulty face goes here
    paintItemSocket(panel, menuItem(1));  // and the sound switch here
    paintDisabledItem(panel, menuItem(2));
    paintDisabledItem(panel, menuItem(3));
    // BACK takes the slot that holds QUIT on the main panel, as it does on the credits panel.
    paintItem(panel, menuItem(4), MenuItemLook{"BACK", palette::SteelLight, icon::back});
    steadyItemsUnderHighlight(panel);
    return panel;
}

Canvas paintCreditsPanel() {
    Canvas panel = emptyPanel(CreditsPanelHeight);
    constexpr int TextLeft = 16;
    constexpr int TitleTop = 9;
    paintNeon(panel, textMask(TextStyle{Face::SansBold, 20}, "VORN", TextLeft, TitleTop), palette::Neon);
    const TextStyle body{Face::Sans, 10};
    const std::vector<std::string> lines = {
        "An arcade puzzle of sliding tracks and",
        "falling balls: plus balls to the left bin,",
        "minus balls to the right.",
        "Every picture and sound of the game is",
        "made at build time by its own generator.",
    };
    constexpr int BodyTop = 38;
    constexpr int LineStep = 12;
    // The line tops run from 38 to 86 in steps of 12; another line or a larger step has to be
    // weighed against CreditsPanelHeight.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        paintLabel(panel, textMask(body, lines[i], TextLeft, BodyTop + static_cast<int>(i) * LineStep),
                   palette::InkDim);
    }
    const Bounds back = menuItem(MenuItemCount - 1);
    paintItem(panel, back, MenuItemLook{"BACK", palette::SteelLight, icon::back});
    // This page has a single item, so only its area is steadied, not all the slots.
    steadyAreaUnderTint(panel, back, MenuItemTint);
    return panel;
}

Canvas paintDifficultyFace(int level) {
    const Bounds whole{0, 0, FaceSize, FaceSize};
    Canvas face(FaceSize, FaceSize, palette::Night, true);
    paintButton(face, whole, FaceColours[level]);
    const Mask head = rasterize(circle(FaceCentre, FaceRadius), whole);
    // The shadow goes down before the head, which then covers all but its offset edge.
    dropShadow(face, head, 1, 2, 1, 0.6f);
    // The gradient starts up and left of the centre, with a lightened tone fading to a darkened
    // one, so the disc reads as a ball lit from the top left.
    fill(face, head,
         radialGradient(faceAt(-5.0f, -6.0f), FaceRadius * 1.6f, mix(FaceColours[level], rgb(255, 255, 255), 0.45f),
                        mix(FaceColours[level], rgb(0, 0, 0), 0.35f)));
    paintFaceFeatures(face, level, whole);
    paintItemLabel(face, whole, difficultyName(level), palette::Ink);
    steadyAreaUnderTint(face, whole, MenuItemTint);
    return face;
}

Canvas paintSoundSwitch(bool on) {
    const Bounds whole{0, 0, FaceSize, FaceSize};
    Canvas button(FaceSize, FaceSize, palette::Night, true);
    paintButton(button, whole, on ? palette::Mint : palette::Alarm);
    // The speaker sits 2 pixels right of the middle, at 29.5.
    const Point centre{FaceSize * 0.5f + 2.0f, IconRise};
    paintIcon(button, rasterize(icon::speaker(centre, IconSize), whole), palette::Ink);
    // Used for the off state: the cross is half the icon's size and centred 5.72 pixels right of
    // the speaker's centre, while the waves take the full size and nearly share that centre.
    const Point marks{centre.x + IconSize * 0.22f, centre.y};
    const Sdf sign =
        on ? icon::soundWaves(Point{centre.x + 2.0f, centre.y}, IconSize) : icon::cross(marks, IconSize * 0.5f);
    paintIcon(button, rasterize(sign, whole), on ? palette::Mint : palette::Alarm);
    paintItemLabel(button, whole, on ? "SOUND ON" : "SOUND OFF", palette::Ink);
    steadyAreaUnderTint(button, whole, MenuItemTint);
    return button;
}

}  // namespace art
