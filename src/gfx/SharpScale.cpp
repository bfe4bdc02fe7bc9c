#include "gfx/SharpScale.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VORN_PERMUTES_VECTORS 1
#endif

AxisShares axisShares(int gameLength, int shownLength) {
    AxisShares axis;
    const auto n = static_cast<std::size_t>(shownLength);
    axis.first.resize(n);
    axis.share.resize(n);
    axis.shownFrom.assign(static_cast<std::size_t>(gameLength), shownLength);
    axis.shownTo.assign(static_cast<std::size_t>(gameLength), 0);
    const long long game = gameLength;
    const long long shown = shownLength;
    for (int v = 0; v < shownLength; ++v) {
        // In the frame's pixels times shownLength, window pixel v covers
        // [v * game, (v + 1) * game); game pixel x covers [x * shown, (x + 1) * shown).
        const long long start = v * game;
        int x = static_cast<int>(start / shown);
        const long long end = std::min((v + 1) * game, (x + 1) * shown);
        int share = std::min(static_cast<int>(((end - start) * FullShare + game / 2) / game), FullShare);
        // A sliver too thin to show leaves the window pixel to the next game pixel.
        if (share == 0) {
            ++x;
            share = FullShare;
        }
        const auto at = static_cast<std::size_t>(v);
        const int last = share < FullShare ? x + 1 : x;
        axis.first[at] = x;
        axis.share[at] = share;
        for (int shownPixel = x; shownPixel <= last; ++shownPixel) {
            const auto g = static_cast<std::size_t>(shownPixel);
            axis.shownFrom[g] = std::min(axis.shownFrom[g], v);
            axis.shownTo[g] = std::max(axis.shownTo[g], v + 1);
        }
    }
    return axis;
}

SharpScale::SharpScale(int frameWidth, int frameHeight, int shownWidth, int shownHeight)
    : frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      columns_(axisShares(frameWidth, shownWidth)),
      rows_(axisShares(frameHeight, shownHeight)) {
    const int blocks = (shownWidth + PickBlockWidth - 1) / PickBlockWidth;
    for (std::vector<std::uint32_t>& row : across_) row.resize(static_cast<std::size_t>(shownWidth));
    const auto width = static_cast<std::size_t>(frameWidth);
    pickable_.resize(2 * width + PickBlockWidth);
    // Each edge's share, once for each byte of the pixel left of it: the
    // share of that pixel in the window column straddling the edge.
    // An edge no window column straddles gets half: its mix is never shown.
    edgeShares_.assign(width * sizeof(std::uint32_t), FullShare / 2);
    pickedPixel_.resize(columns_.first.size());
    for (std::size_t v = 0; v < columns_.first.size(); ++v) {
        const int x = columns_.first[v];
        const bool mixed = columns_.share[v] < FullShare;
        pickedPixel_[v] = mixed ? frameWidth + x : x;
        if (!mixed) continue;
        for (std::size_t k = 0; k < sizeof(std::uint32_t); ++k)
            edgeShares_[static_cast<std::size_t>(x) * sizeof(std::uint32_t) + k] =
                static_cast<std::uint8_t>(columns_.share[v]);
    }
    pickBlocks_.resize(static_cast<std::size_t>(blocks));
    for (int b = 0; b < blocks; ++b) {
        PickBlock& block = pickBlocks_[static_cast<std::size_t>(b)];
        block.base = columns_.first[static_cast<std::size_t>(b * PickBlockWidth)];
        for (int k = 0; k < PickBlockWidth; ++k) {
            const auto v = static_cast<std::size_t>(std::min(b * PickBlockWidth + k, shownWidth - 1));
            const int index = columns_.first[v] - block.base;
            // Only a picture at least as large as the frame keeps a block's
            // pixels within eight; any other is picked column by column.
            if (index >= PickBlockWidth) {
                pickBlocks_.clear();
                return;
            }
            block.index[k] = static_cast<std::uint8_t>(index);
            block.edge[k] = columns_.share[v] < FullShare ? -1 : 0;
        }
    }
}

bool SharpScale::scales(int frameWidth, int frameHeight, int shownWidth, int shownHeight) const {
    return frameWidth == frameWidth_ && frameHeight == frameHeight_ &&
           static_cast<std::size_t>(shownWidth) == columns_.first.size() &&
           static_cast<std::size_t>(shownHeight) == rows_.first.size();
}

PixelBand SharpScale::shownBand(PixelBand frameBand) const {
    if (frameBand.empty()) return PixelBand{};
    const auto left = static_cast<std::size_t>(frameBand.left);
    const auto top = static_cast<std::size_t>(frameBand.top);
    const auto right = static_cast<std::size_t>(frameBand.right - 1);
    const auto bottom = static_cast<std::size_t>(frameBand.bottom - 1);
    return PixelBand{columns_.shownFrom[left], rows_.shownFrom[top], columns_.shownTo[right], rows_.shownTo[bottom]};
}

namespace {

// The mixes run as vectors of the widest kind the processor has: the
// compiler makes each loop once for AVX2 and once for any x86-64, and the
// loader picks one at start-up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__EMSCRIPTEN__)
#define VORN_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define VORN_WIDE_VECTORS
#endif

// Each byte of the window row mixed from the two rows' bytes, the whole row
// at one share: a loop of bytes that the compiler makes one of vectors.
VORN_WIDE_VECTORS void mixRows(const std::uint8_t* __restrict upper, const std::uint8_t* __restrict lower,
                               std::uint8_t* __restrict to, std::size_t bytes, int upperShare) {
    const auto share = static_cast<std::int16_t>(upperShare);
    constexpr std::int16_t Half = FullShare / 2;
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto difference = static_cast<std::int16_t>(upper[i] - lower[i]);
        to[i] =
            static_cast<std::uint8_t>(lower[i] + static_cast<std::int16_t>((difference * share + Half) >> ShareBits));
    }
}

// Each byte of the edges' mixes: a pixel's bytes with the next pixel's, each
// at its edge's share; a loop of bytes the compiler makes one of vectors.
VORN_WIDE_VECTORS void mixEdges(const std::uint8_t* __restrict pixels, const std::uint8_t* __restrict shares,
                                std::uint8_t* __restrict to, std::size_t bytes) {
    constexpr std::int16_t Half = FullShare / 2;
    constexpr std::size_t Next = sizeof(std::uint32_t);
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto difference = static_cast<std::int16_t>(pixels[i] - pixels[i + Next]);
        const auto share = static_cast<std::int16_t>(shares[i]);
        to[i] = static_cast<std::uint8_t>(pixels[i + Next] +
                                          static_cast<std::int16_t>((difference * share + Half) >> ShareBits));
    }
}

// The pixels of `from` that `picked` names, in order: gathered as vectors
// where the processor can.
VORN_WIDE_VECTORS void pickPixels(const std::uint32_t* __restrict from, const int* __restrict picked,
                                  std::uint32_t* __restrict to, int count) {
    for (int i = 0; i < count; ++i) to[i] = from[picked[i]];
}

// Each 16-bit value of the frame's row in the window's format: shifts and
// masks, which run as vectors where a table's look-ups could not.
VORN_WIDE_VECTORS void convertPixels(const std::uint16_t* __restrict from, ComponentPlaces places,
                                     std::uint32_t* __restrict to, int count) {
    for (int i = 0; i < count; ++i) to[i] = placedPixel(from[i], places);
}

#ifdef VORN_PERMUTES_VECTORS
// The blocks' pixels picked eight at a time: the frame's eight and the
// edges' eight from each block's base permuted, and each column taking one.
__attribute__((target("avx2"))) void pickBlocks(const std::uint32_t* pixels, int frameWidth, const PickBlock* blocks,
                                                int count, std::uint32_t* to) {
    for (int b = 0; b < count; ++b) {
        const PickBlock& block = blocks[b];
        const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + block.base));
        const __m256i edges = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + frameWidth + block.base));
        const __m256i index = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(block.index)));
        const __m256i edge = _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(block.edge)));
        const __m256i picked = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(own, index),
                                                  _mm256_permutevar8x32_epi32(edges, index), edge);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + b * PickBlockWidth), picked);
    }
}

// Two rows' bytes, interleaved, times their shares interleaved, summed in
// pairs (upper * share + lower * (128 - share)), rounded back to bytes: the
// same as mixRows's, from one multiply-add for 32 bytes.
__attribute__((target("avx2"))) inline __m256i mixedBytes(__m256i upper, __m256i lower, __m256i sharesLow,
                                                          __m256i sharesHigh) {
    const __m256i half = _mm256_set1_epi16(FullShare / 2);
    const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(upper, lower), sharesLow);
    const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(upper, lower), sharesHigh);
    return _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(low, half), ShareBits),
                               _mm256_srli_epi16(_mm256_add_epi16(high, half), ShareBits));
}

// mixRows by AVX2's multiply-add; the share lies strictly between 0 and 128.
__attribute__((target("avx2"))) void mixRowsByPairs(const std::uint8_t* upper, const std::uint8_t* lower,
                                                    std::uint8_t* to, std::size_t bytes, int upperShare) {
    constexpr std::size_t Vector = sizeof(__m256i);
    const __m256i shares = _mm256_set1_epi16(static_cast<std::int16_t>((FullShare - upperShare) << 8 | upperShare));
    std::size_t i = 0;
    for (; i + Vector <= bytes; i += Vector) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), mixedBytes(a, b, shares, shares));
    }
    mixRows(upper + i, lower + i, to + i, bytes - i, upperShare);
}

// mixEdges by AVX2's multiply-add; every share lies strictly between 0 and 128.
__attribute__((target("avx2"))) void mixEdgesByPairs(const std::uint8_t* pixels, const std::uint8_t* shares,
                                                     std::uint8_t* to, std::size_t bytes) {
    constexpr std::size_t Vector = sizeof(__m256i);
    constexpr std::size_t Next = sizeof(std::uint32_t);
    const __m256i full = _mm256_set1_epi8(static_cast<char>(FullShare));
    std::size_t i = 0;
    for (; i + Vector <= bytes; i += Vector) {
        const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shares + i));
        const __m256i other = _mm256_sub_epi8(full, own);
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i + Next));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                            mixedBytes(a, b, _mm256_unpacklo_epi8(own, other), _mm256_unpackhi_epi8(own, other)));
    }
    mixEdges(pixels + i, shares + i, to + i, bytes - i);
}

bool vectorsAllowed = true;

bool permutesVectors() {
    static const bool permutes = __builtin_cpu_supports("avx2") != 0;
    return permutes && vectorsAllowed;
}
#endif

// The mixes by the widest way the processor has.
void mixRowsOf(const std::uint8_t* upper, const std::uint8_t* lower, std::uint8_t* to, std::size_t bytes,
               int upperShare) {
#ifdef VORN_PERMUTES_VECTORS
    if (permutesVectors()) {
        mixRowsByPairs(upper, lower, to, bytes, upperShare);
        return;
    }
#endif
    mixRows(upper, lower, to, bytes, upperShare);
}

void mixEdgesOf(const std::uint8_t* pixels, const std::uint8_t* shares, std::uint8_t* to, std::size_t bytes) {
#ifdef VORN_PERMUTES_VECTORS
    if (permutesVectors()) {
        mixEdgesByPairs(pixels, shares, to, bytes);
        return;
    }
#endif
    mixEdges(pixels, shares, to, bytes);
}

}  // namespace

bool allowVectorLoops(bool allowed) {
#ifdef VORN_PERMUTES_VECTORS
    vectorsAllowed = allowed;
    return permutesVectors() || !allowed;
#else
    static_cast<void>(allowed);
    return !allowed;
#endif
}

void SharpScale::makeRowAcross(const std::uint16_t* frame, int framePitch, int y, PixelBand shown,
                               const ComponentPlaces& places, std::uint32_t* to) {
    // The frame's pixels this band of window columns shows, converted once,
    // then the mix at each edge between them: every window pixel of the row
    // is one or the other, picked by its column's index (pickedPixel).
    const int firstPixel = columns_.first[static_cast<std::size_t>(shown.left)];
    const int lastPixel = std::min(columns_.first[static_cast<std::size_t>(shown.right - 1)] + 1, frameWidth_ - 1);
    const std::uint16_t* from = frame + static_cast<std::ptrdiff_t>(y) * framePitch;
    std::uint32_t* const pixels = pickable_.data();
    convertPixels(from + firstPixel, places, pixels + firstPixel, lastPixel - firstPixel + 1);
    const auto edges = static_cast<std::size_t>(lastPixel - firstPixel);
    mixEdgesOf(reinterpret_cast<const std::uint8_t*>(pixels + firstPixel),
               edgeShares_.data() + static_cast<std::size_t>(firstPixel) * sizeof(std::uint32_t),
               reinterpret_cast<std::uint8_t*>(pixels + frameWidth_ + firstPixel), edges * sizeof(std::uint32_t));
    // Whole blocks by vectors where the processor has them; the columns
    // before the first and after the last one by one.
    int blocksFrom = shown.right;
    int blocksTo = shown.right;
#ifdef VORN_PERMUTES_VECTORS
    if (permutesVectors() && !pickBlocks_.empty()) {
        const int firstBlock = (shown.left + PickBlockWidth - 1) / PickBlockWidth;
        const int endBlock = shown.right / PickBlockWidth;
        if (firstBlock < endBlock) {
            blocksFrom = firstBlock * PickBlockWidth;
            blocksTo = endBlock * PickBlockWidth;
            pickBlocks(pixels, frameWidth_, pickBlocks_.data() + firstBlock, endBlock - firstBlock,
                       to + (blocksFrom - shown.left));
        }
    }
#endif
    const int* picked = pickedPixel_.data();
    pickPixels(pixels, picked + shown.left, to, blocksFrom - shown.left);
    pickPixels(pixels, picked + blocksTo, to + (blocksTo - shown.left), shown.right - blocksTo);
}

const std::uint32_t* SharpScale::rowAcross(const std::uint16_t* frame, int framePitch, int y, PixelBand shown,
                                           const ComponentPlaces& places, std::uint32_t* place) {
    HeldRow& held = held_[y & 1];
    if (held.y == y) return held.pixels;
    makeRowAcross(frame, framePitch, y, shown, places, place != nullptr ? place : across_[y & 1].data());
    held = HeldRow{y, place != nullptr ? place : across_[y & 1].data()};
    return held.pixels;
}

void SharpScale::scale(const std::uint16_t* frame, int framePitch, PixelBand shown, const ComponentPlaces& places,
                       PictureRows& rows) {
    // The rows held are of the last call's columns.
    held_[0] = held_[1] = HeldRow{};
    const std::size_t bytes = static_cast<std::size_t>(shown.width()) * sizeof(std::uint32_t);
    const bool keeps = rows.keepsRows();
    for (int v = shown.top; v < shown.bottom; ++v) {
        const auto at = static_cast<std::size_t>(v);
        const int y = rows_.first[at];
        std::uint32_t* to = rows.row(v);
        if (rows_.share[at] == FullShare) {
            // Made in its place unless a mixed row before needed it already.
            const std::uint32_t* own = rowAcross(frame, framePitch, y, shown, places, keeps ? to : nullptr);
            if (own != to) std::memcpy(to, own, bytes);
        } else {
            const std::uint32_t* upper = rowAcross(frame, framePitch, y, shown, places, nullptr);
            // The lower row straight into the next window row when that
            // shows it alone, as it mostly does: the copy there is saved.
            const bool nextShowsIt =
                keeps && v + 1 < shown.bottom && rows_.first[at + 1] == y + 1 && rows_.share[at + 1] == FullShare;
            const std::uint32_t* lower =
                rowAcross(frame, framePitch, y + 1, shown, places, nextShowsIt ? rows.row(v + 1) : nullptr);
            mixRowsOf(reinterpret_cast<const std::uint8_t*>(upper), reinterpret_cast<const std::uint8_t*>(lower),
                      reinterpret_cast<std::uint8_t*>(to), bytes, rows_.share[at]);
        }
        rows.finish(v);
    }
}
