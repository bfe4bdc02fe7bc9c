// SDL 1.2's audio entry points, for the page: the classic library's own
// need a thread to call the mixer, which the browser build has not. Here
// the page's Web Audio asks for each block of sound when it needs one, and
// SDL_mixer's callback fills it on the main thread, between the passes of
// the game. These replace SDL's audio core whole (the linker takes no part
// of it), so the mixer, the music and the game open the sound as anywhere.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <cstring>

namespace {

// Web Audio asks for this many frames at a time: the mixer's callback fills
// them in blocks of the size it asked for.
constexpr int PageBlockFrames = 1024;
constexpr int BytesPerSample = 2;
constexpr const char* DriverName = "webaudio";

struct OpenDevice {
    bool open = false;
    bool paused = true;
    SDL_AudioSpec spec{};
};

OpenDevice device;

}  // namespace

// clang-format off
EM_JS(int, openPageAudio, (int frequency, int channels, int blockFrames), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const context = new Context({ sampleRate: frequency });
    const node = context.createScriptProcessor(blockFrames, 0, channels);
    const bytes = blockFrames * channels * 2;
    const buffer = _malloc(bytes);
    node.onaudioprocess = (event) => {
        _vornPageAudioFill(buffer, bytes);
        const samples = new Int16Array(HEAPU8.buffer, buffer, bytes >> 1);
        let peak = 0;
        for (let c = 0; c < channels; ++c) {
            const out = event.outputBuffer.getChannelData(c);
            for (let i = 0; i < blockFrames; ++i) {
                const sample = samples[i * channels + c];
                out[i] = sample / 32768;
                peak = Math.max(peak, Math.abs(sample));
            }
        }
        // The loudest sample played yet, for the page's tests to hear.
        window.vornAudio.peak = Math.max(window.vornAudio.peak, peak);
    };
    node.connect(context.destination);
    window.vornAudio = { context, node, buffer, peak: 0 };
    // Browsers let sound start only after the player's first click, key or
    // touch (a touch counts once the finger lifts).
    const resume = () => { if (context.state !== "running") context.resume(); };
    window.addEventListener("keydown", resume);
    window.addEventListener("mousedown", resume);
    window.addEventListener("touchend", resume);
    window.addEventListener("click", resume);
    return 1;
});

EM_JS(void, closePageAudio, (), {
    const audio = window.vornAudio;
    if (!audio) return;
    audio.node.disconnect();
    audio.context.close();
    _free(audio.buffer);
    window.vornAudio = null;
});
// clang-format on

extern "C" {

// Where the mixer sees the device it mixes for; none, so SDL_MixAudio
// takes the signed 16-bit samples the game asks for.
void* current_audio = nullptr;

EMSCRIPTEN_KEEPALIVE void vornPageAudioFill(std::uint8_t* stream, int bytes) {
    std::memset(stream, device.spec.silence, static_cast<std::size_t>(bytes));
    if (!device.open || device.paused || device.spec.callback == nullptr) return;
    const int block = static_cast<int>(device.spec.size);
    for (int at = 0; at + block <= bytes; at += block) device.spec.callback(device.spec.userdata, stream + at, block);
}

int SDL_AudioInit(const char*) { return 0; }

void SDL_AudioQuit() { SDL_CloseAudio(); }

char* SDL_AudioDriverName(char* name, int length) {
    if (length <= 0) return nullptr;
    std::strncpy(name, DriverName, static_cast<std::size_t>(length) - 1);
    name[length - 1] = '\0';
    return name;
}

void SDL_Audio_SetCaption(const char*) {}

void SDL_CalculateAudioSpec(SDL_AudioSpec* spec) {
    spec->silence = spec->format == AUDIO_U8 ? 0x80 : 0x00;
    spec->size = static_cast<Uint32>(spec->samples) * spec->channels * ((spec->format & 0xff) / 8);
}

// The page plays signed 16-bit samples at the rate asked for.
int SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained) {
    if (device.open) {
        SDL_SetError("Audio device is already opened");
        return -1;
    }
    if (desired->format != AUDIO_S16LSB || desired->channels < 1 || desired->channels > 2 ||
        PageBlockFrames % desired->samples != 0) {
        SDL_SetError("The page plays 16-bit sound in blocks that divide %d frames", PageBlockFrames);
        return -1;
    }
    device.spec = *desired;
    SDL_CalculateAudioSpec(&device.spec);
    if (openPageAudio(desired->freq, desired->channels, PageBlockFrames) == 0) {
        SDL_SetError("The page has no Web Audio");
        return -1;
    }
    device.open = true;
    device.paused = true;
    if (obtained != nullptr) *obtained = device.spec;
    return 0;
}

SDL_audiostatus SDL_GetAudioStatus() {
    if (!device.open) return SDL_AUDIO_STOPPED;
    return device.paused ? SDL_AUDIO_PAUSED : SDL_AUDIO_PLAYING;
}

void SDL_PauseAudio(int pauseOn) { device.paused = pauseOn != 0; }

// One thread: the callback never runs while the game holds the lock.
void SDL_LockAudio() {}

void SDL_UnlockAudio() {}

void SDL_CloseAudio() {
    if (!device.open) return;
    closePageAudio();
    device = OpenDevice{};
}

// Only SDL's audio core walks the formats; the page plays one.
Uint16 SDL_FirstAudioFormat(Uint16 format) { return format; }

Uint16 SDL_NextAudioFormat() { return 0; }
}
