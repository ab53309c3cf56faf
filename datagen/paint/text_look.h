#pragma once

#include "datagen/base/color.h"
#include "datagen/paint/text_painter.h"

namespace datagen {

// How a line of text looks. A colour whose alpha is 0 leaves that part out.
//
// A look is built in one expression, starting from its face and size and adding what it has
// (each step returns a changed copy), so the pictures name their looks once and say which one a
// line is set in:
//   constexpr TextLook kPlateLook = TextLook::Bold(10).Spaced(3).Shaded(gold, amber);
struct TextLook {
  FontFace face = FontFace::kRegular;
  int size = 16;                        // points
  Color top = Color::Hex(0xFFFFFF);     // fill at the top of the line...
  Color bottom = Color::Hex(0xFFFFFF);  // ...shading to this at the bottom
  Color halo = kTransparent;            // soft light around the letters
  int halo_radius = 3;                  // pixels
  Color shadow = kTransparent;          // a hard drop shadow, down and to the right
  int shadow_offset = 2;                // pixels
  int letter_spacing = 0;               // extra pixels between characters

  // White letters of the regular or the bold face, `size` points, with nothing round them.
  static constexpr TextLook Regular(int size) { return Face(FontFace::kRegular, size); }
  static constexpr TextLook Bold(int size) { return Face(FontFace::kBold, size); }

  // Letters of one colour.
  constexpr TextLook Coloured(const Color& color) const { return Shaded(color, color); }
  // Letters shading from `top_color` at the top of the line to `bottom_color` at its foot.
  constexpr TextLook Shaded(const Color& top_color, const Color& bottom_color) const {
    TextLook look = *this;
    look.top = top_color;
    look.bottom = bottom_color;
    return look;
  }
  // `pixels` more between characters, for wide lettering.
  constexpr TextLook Spaced(int pixels) const {
    TextLook look = *this;
    look.letter_spacing = pixels;
    return look;
  }
  // Soft light of `color` round the letters, blurred `radius` pixels.
  constexpr TextLook WithHalo(const Color& color, int radius) const {
    TextLook look = *this;
    look.halo = color;
    look.halo_radius = radius;
    return look;
  }
  // A hard copy of the letters in `color`, `offset` pixels down and to the right.
  constexpr TextLook WithShadow(const Color& color, int offset) const {
    TextLook look = *this;
    look.shadow = color;
    look.shadow_offset = offset;
    return look;
  }
  // Only the halo and the shadow, not the letters themselves: a glow laid on a layer of its own.
  constexpr TextLook WithoutLetters() const { return Coloured(kTransparent); }

 private:
  static constexpr TextLook Face(FontFace font_face, int points) {
    TextLook look;
    look.face = font_face;
    look.size = points;
    return look;
  }
};

}  // namespace datagen
