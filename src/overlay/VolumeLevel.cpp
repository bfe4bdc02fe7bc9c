/*
 * Draws a small panel with the music or effects level, in words and as a bar, for a moment after a
 * volume key. noteVolumeChange overwrites the one notice kept here with the kind and the real
 * clock's time; shown and untilChange work from that notice's age. The notice holds no level:
 * paint asks the sound bank at each drawing. Nothing clears the notice, it just grows too old to
 * show.
 */
#include "overlay/VolumeLevel.h"

#include "audio/SoundBank.h"
#include "base/Singletons.h"
#include "board/Geometry.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <SDL.h>

namespace {

constexpr int LargestLevel = 10;
// The panel sits high on the board, clear of the bins and the bonus bar.
constexpr int PanelTop = 96;
constexpr int PanelWidth = 188;
constexpr int Padding = 10;
constexpr int CentreX = ScreenWidth / 2;
// The bar: one cell per step of the level.
constexpr int CellWidth = 14;
constexpr int CellGap = 2;
constexpr int CellHeight = 8;
constexpr int BarGap = 6;
// Ten cells and the nine gaps between them: 10 * 14 + 9 * 2 = 158 pixels, which leaves 15 on each
// side of the 188 wide panel.
constexpr int BarWidth = LargestLevel * CellWidth + (LargestLevel - 1) * CellGap;

std::optional<VolumeNotice> notice;

void fillCell(SDL_Surface* target, int x, int y, std::uint16_t colour) {
    SDL_Rect cell{static_cast<Sint16>(x), static_cast<Sint16>(y), CellWidth, CellHeight};
    SDL_FillRect(target, &cell, colour);
}

void drawBar(SDL_Surface* target, int top, int level, bool muted) {
    const std::uint16_t lit = muted ? overlaycolour::TextDim : overlaycolour::Lit;
    int x = CentreX - BarWidth / 2;
    for (int step = 0; step < LargestLevel; ++step) {
        // At level 7 steps 0 to 6 are lit and the last three stay deep; level 0 lights none.
        fillCell(target, x, top, step < level ? lit : overlaycolour::FrameDeep);
        x += CellWidth + CellGap;
    }
}

}  // namespace

std::optional<VolumeNotice> lastVolumeNotice() { return notice; }

void noteVolumeChange(VolumeKind kind) { notice = VolumeNotice{kind, untappedTicks()}; }

std::string volumeLevelText(VolumeKind kind, int level, bool muted) {
    const std::string name = kind == VolumeKind::Music ? "MUSIC" : "EFFECTS";
    if (muted) return name + " MUTED";
    return name + " " + std::to_string(level) + "/" + std::to_string(LargestLevel);
}

std::optional<Ticks> VolumeLevel::sinceNotice() {
    if (!notice) return std::nullopt;
    return static_cast<Ticks>(ticksAfter(untappedTicks(), notice->at));
}

bool VolumeLevel::shown() const {
    const std::optional<Ticks> since = sinceNotice();
    return since && *since < VolumeLevelShownMs;
}

std::optional<Ticks> VolumeLevel::untilChange() const {
    const std::optional<Ticks> since = sinceNotice();
    // The same bound as in shown: 400 ms after a press 1100 remain, and from 1500 on no change is
    // ahead.
    if (!since || *since >= VolumeLevelShownMs) return std::nullopt;
    return VolumeLevelShownMs - *since;
}

void VolumeLevel::paint(SDL_Surface* presented) const {
    if (!notice) return;
    const SoundBank& bank = soundBank();
    const bool music = notice->kind == VolumeKind::Music;
    // Effects never count as muted here. A muted music bar keeps its length, dimmed, while the
    // text drops the number.
    const bool muted = music && bank.musicMuted();
    const int level = music ? bank.musicLevel() : bank.effectsLevel();
    const int textHeight = overlayLineHeight(FontStyle::Bold);
    const int height = 2 * Padding + textHeight + BarGap + CellHeight;
    drawOverlayPanel(presented, makeRect(CentreX - PanelWidth / 2, PanelTop, PanelWidth, height));
    drawCentredOverlayText(presented, CentreX, PanelTop + Padding, volumeLevelText(notice->kind, level, muted),
                           overlaycolour::Lit, FontStyle::Bold);
    drawBar(presented, PanelTop + Padding + textHeight + BarGap, level, muted);
}

VolumeLevel& volumeLevel() {
    static VolumeLevel level;
    return level;
}
