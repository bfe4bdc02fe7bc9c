// Writes the sound tree: "sound/*.wav", "sound/intro.xm" and the packed
// clip of the fourth achievement story.
#include "SoundAssets.h"

#include "board/StoryPages.h"

void writeSoundAssets(const std::string& dataDir) {
    using namespace soundgen;
    const std::string soundDir = dataDir + "/sound/";
    for (const EffectAsset& effect : soundEffects())
        writeFile(soundDir + effect.fileName, encodeWav(effect.make(), EffectRate));
    writeFile(soundDir + "intro.xm", encodeXm(composeTitleTune()));
    // Packed like the story pictures; the game unpacks it beside itself.
    writeGzipFile(dataDir + "/" + StoryClipPath, encodeWav(makeTriumphClip(), EffectRate));
}
