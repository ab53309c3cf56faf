// Every data file loads through the library the game loads it with, at the size the game draws
// it at, from the folder the game runs in.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/datagen/data_files.h"
#include "tests/datagen/wav_file.h"

namespace datagen_test {
namespace {

class DataLoadingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The mixer format the game opens.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048), 0) << Mix_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    Mix_CloseAudio();
    SDL_Quit();
  }
};

// Distinct colours in a surface, up to `enough` of them.
std::size_t DistinctColours(SDL_Surface* surface, std::size_t enough) {
  std::set<Uint32> seen;
  const int bytes = surface->format->BytesPerPixel;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h && seen.size() < enough; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
      Uint32 value = 0;
      for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
      seen.insert(value);
    }
  }
  SDL_UnlockSurface(surface);
  return seen.size();
}

TEST_F(DataLoadingTest, EveryPictureLoadsAtItsSizeAndShowsSomething) {
  constexpr std::size_t kDrawnColours = 16;  // far more than a blank or flat picture has
  for (const PictureCase& picture : Pictures()) {
    SCOPED_TRACE(picture.name);
    SDL_Surface* surface = IMG_Load(picture.name);
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_EQ(surface->w, picture.width);
    EXPECT_EQ(surface->h, picture.height);
    EXPECT_GE(DistinctColours(surface, kDrawnColours), kDrawnColours);
    SDL_FreeSurface(surface);
  }
}

TEST_F(DataLoadingTest, EverySoundLoadsIntoTheMixerWithoutConversion) {
  for (const SoundCase& sound : Sounds()) {
    SCOPED_TRACE(sound.name);
    const auto wav = ReadWav(sound.name);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->format, 1);  // PCM
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sample_rate, 44100);
    EXPECT_EQ(wav->bits_per_sample, 16);
    SDL_RWops* stream = SDL_RWFromFile(sound.name, "rb");
    ASSERT_NE(stream, nullptr);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // The mixer keeps the samples as they are only when the file already has its format.
    EXPECT_EQ(chunk->alen, wav->data_bytes);
    Mix_FreeChunk(chunk);
  }
}

TEST_F(DataLoadingTest, GameFontOpensAtBothSizesTheGameUses) {
  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    TTF_Font* font = TTF_OpenFont("verdana.ttf", size);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    SDL_Color white = {255, 255, 255, 0};
    SDL_Surface* text = TTF_RenderText_Solid(font, "GAME OVER", white);
    EXPECT_NE(text, nullptr);
    if (text) SDL_FreeSurface(text);
    TTF_CloseFont(font);
  }
}

}  // namespace
}  // namespace datagen_test
