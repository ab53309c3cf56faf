// voidfall_datagen: draws every picture and synthesises every sound the game reads, into one
// folder, the same bytes on every run.
//
//   voidfall_datagen OUTPUT_DIR                  all data files into OUTPUT_DIR
//   voidfall_datagen --contact-sheet FILE.png    an overview of the pictures
//   voidfall_datagen --text-list FILE.tsv        every line of text painted into each picture
//   voidfall_datagen --icon-dir DIR              the game's icon, laid out as an icon theme:
//                                                DIR/SIZExSIZE/apps/voidfall.png
//
// Any of them may be given together. Fonts for the text in pictures come from VOIDFALL_FONT_DIR
// (set by the build), or from --font-dir DIR.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "datagen/art/icon_art.h"
#include "datagen/contact_sheet.h"
#include "datagen/data_catalog.h"
#include "datagen/paint/text_painter.h"
#include "datagen/png_writer.h"
#include "datagen/rgba_png_writer.h"
#include "datagen/text_list.h"
#include "datagen/wav_writer.h"

#ifndef VOIDFALL_FONT_DIR
#define VOIDFALL_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {

struct Options {
  std::string output_dir;
  std::string contact_sheet;
  std::string text_list;
  std::string icon_dir;
  std::string font_dir = VOIDFALL_FONT_DIR;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--contact-sheet" || arg == "--font-dir") && i + 1 < argc) {
      (arg == "--contact-sheet" ? options.contact_sheet : options.font_dir) = argv[++i];
    } else if (arg == "--text-list" && i + 1 < argc) {
      options.text_list = argv[++i];
    } else if (arg == "--icon-dir" && i + 1 < argc) {
      options.icon_dir = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && options.output_dir.empty()) {
      options.output_dir = arg;
    } else {
      return false;
    }
  }
  return !options.output_dir.empty() || !options.contact_sheet.empty() ||
         !options.text_list.empty() || !options.icon_dir.empty();
}

int Run(const Options& options) {
  using namespace datagen;
  if (!options.icon_dir.empty()) {
    for (int size : kIconSizes) {
      const std::string side = std::to_string(size);
      const std::string folder = options.icon_dir + "/" + side + "x" + side + "/apps";
      std::filesystem::create_directories(folder);
      WriteRgbaPng(folder + "/voidfall.png", DrawIcon(size));
    }
    // The icon needs no font: icons alone are quick to make.
    if (options.output_dir.empty() && options.contact_sheet.empty() && options.text_list.empty()) {
      return 0;
    }
  }
  TextPainter text(options.font_dir);
  std::vector<ContactSheet::Entry> drawn;
  std::vector<PictureText> texts;
  for (const PictureFile& file : PictureFiles()) {
    Picture picture = file.draw(text);
    if (!options.output_dir.empty()) WritePng(options.output_dir + "/" + file.name, picture.image);
    drawn.push_back({file.name, picture.key, std::move(picture.image)});
    for (PaintedLine& line : text.TakePainted()) texts.push_back({file.name, std::move(line)});
  }
  if (!options.text_list.empty()) WriteTextList(options.text_list, texts);
  if (!options.contact_sheet.empty()) {
    WritePng(options.contact_sheet, ContactSheet(text).Compose(drawn));
  }
  if (!options.output_dir.empty()) {
    for (const SoundFile& file : SoundFiles()) {
      WriteWav(options.output_dir + "/" + file.name, file.make());
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [OUTPUT_DIR] [--contact-sheet FILE.png] [--text-list FILE.tsv]\n"
                 "          [--icon-dir DIR] [--font-dir DIR]\n"
                 "At least one of OUTPUT_DIR, --contact-sheet, --text-list and --icon-dir is "
                 "needed.\n",
                 argv[0]);
    return 2;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "voidfall_datagen: %s\n", error.what());
    return 1;
  }
}
