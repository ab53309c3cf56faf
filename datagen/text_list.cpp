/*
 * Writes painted text lines as a tab-separated listing, one row per line with the picture name
 * first.
 */
#include "datagen/text_list.h"

#include <fstream>
#include <stdexcept>

namespace datagen {

void WriteTextList(const std::string& path, const std::vector<PictureText>& texts) {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write " + path);
  for (const PictureText& entry : texts) {
    const PaintedLine& line = entry.line;
    out << entry.picture << '\t' << (line.face == FontFace::kBold ? "bold" : "regular") << '\t'
        << line.size << '\t' << line.letter_spacing << '\t' << line.left << '\t' << line.top << '\t'
        << line.width << '\t' << line.height << '\t' << line.text << '\n';
  }
  // A failed write anywhere in the loop leaves the stream failed, so this one check after it
  // catches it.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace datagen
