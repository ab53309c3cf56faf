/*
 * Builds the window-sized full-screen pictures: the title screen, the two mission briefings and
 * the ending. Each starts as an opaque black Canvas, gets a SpaceScenery backdrop seeded for that
 * screen, then its art and its text through UiKit in the TextLook styles below, and is flattened
 * onto black into an Image. The two briefings share DrawBriefing, which draws everything but the
 * illustration and returns the canvas, so the caller paints its picture into the empty box before
 * flattening. The radar illustration reuses the radar colours declared with the panel art, so it
 * matches that picture.
 */
#include "datagen/art/screen_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datagen/art/panel_art.h"
#include "datagen/art/space_scenery.h"
#include "datagen/art/sprite_art.h"
#include "datagen/base/angles.h"
#include "datagen/base/game_window.h"
#include "datagen/paint/canvas.h"
#include "datagen/paint/text_look.h"
#include "datagen/paint/ui_kit.h"

namespace datagen {
namespace {

// Every layout number below is measured against the game window's size, so the screens always
// cover the whole window.
constexpr int kWidth = kWindowWidth;
constexpr int kHeight = kWindowHeight;
// Both the starting colour of every canvas and the background each one is flattened onto, so the
// finished images are opaque.
const Color kOpaqueBlack = Color::Hex(0x000000);

// Each screen has its own sky.
constexpr std::uint64_t kTitleSky = 0x7171E;
// Each seed feeds SpaceScenery's noise and star placement, so the same seed always redraws the
// same sky. Changing a value changes only that screen's clouds and stars.
constexpr std::uint64_t kMission1Sky = 0x3155101;
constexpr std::uint64_t kMission2Sky = 0x3155102;
constexpr std::uint64_t kEndingSky = 0xE4D146;

constexpr Color kAccent = Color::Hex(0x5CD8FF);  // headings and highlights on the briefings
constexpr Color kBodyText = Color::Hex(0xD6E2EE);

// The screens' text, by the part it plays.
// The line at a screen's foot that says which key the game answers there, cool blue on the title
// and the briefings...
constexpr TextLook kKeyHintLook = TextLook::Bold(18)
                                      .Spaced(4)
                                      .Shaded(Color::Hex(0xFFFFFF), Color::Hex(0xB8E8FF))
                                      .WithHalo(Color::Hex(0x40B8FF, 0.7f), 4);
// ...and warm on the ending.
constexpr TextLook kEndingKeyHintLook =
    kKeyHintLook.Shaded(Color::Hex(0xFFFFFF), Color::Hex(0xFFE0C0))
        .WithHalo(Color::Hex(0xFF9040, 0.6f), 4);
// The title screen: the game's name and the line under it.
constexpr TextLook kGameNameLook = TextLook::Bold(76)
                                       .Spaced(10)
                                       .Shaded(Color::Hex(0xFFFFFF), Color::Hex(0x6AA8E0))
                                       .WithHalo(Color::Hex(0x2A8CFF, 0.6f), 8)
                                       .WithShadow(Color::Hex(0x000010, 0.8f), 3);
constexpr TextLook kTaglineLook =
    TextLook::Regular(15).Spaced(3).Shaded(Color::Hex(0xB8D4F0), Color::Hex(0x88A8D0));
// The briefings: the mission's number over its task, running text with the sentences that matter
// most picked out, the controls' heading, and captions and letters in the illustrations.
constexpr TextLook kMissionLook = TextLook::Bold(14).Spaced(5).Coloured(kAccent);
constexpr TextLook kTaskLook = TextLook::Bold(28)
                                   .Shaded(Color::Hex(0xFFFFFF), Color::Hex(0xA8C8E8))
                                   .WithShadow(Color::Hex(0x000000, 0.7f), 2)
                                   .WithHalo(Color::Hex(0x3080FF, 0.35f), 5);
constexpr TextLook kBodyLook = TextLook::Regular(14).Coloured(kBodyText);
constexpr TextLook kHighlightLook = TextLook::Bold(14).Coloured(Color::Hex(0x9CEBFF));
constexpr TextLook kHeadingLook = TextLook::Bold(12).Spaced(3).Coloured(kAccent);
constexpr TextLook kCaptionLook = TextLook::Regular(11).Coloured(Color::Hex(0xA8BCD0));
constexpr TextLook kEarLetterLook = TextLook::Bold(13);
// The ending: its title and the lines under it.
constexpr TextLook kEndingTitleLook = TextLook::Bold(56)
                                          .Spaced(8)
                                          .Shaded(Color::Hex(0xFFFFFF), Color::Hex(0xFFC060))
                                          .WithHalo(Color::Hex(0xFF8A20, 0.55f), 7)
                                          .WithShadow(Color::Hex(0x000000, 0.8f), 3);
constexpr TextLook kEndingLineLook = TextLook::Regular(17)
                                         .Shaded(Color::Hex(0xF0E6DA), Color::Hex(0xD8C8B8))
                                         .WithShadow(Color::Hex(0x000000, 0.8f), 1);

// Space moves the title and the briefings on.
void PressSpace(Canvas& canvas, UiKit& ui, int top) {
  // The x is the centre of the line because of Align::kCentre. The caller passes the top edge: 420
  // on the title and 422 on the briefings.
  ui.Text(canvas, "PRESS SPACE", kKeyHintLook, kWidth / 2, top, Align::kCentre);
}

// --- the briefings -----------------------------------------------------------------------------

constexpr int kPanelLeft = 28;
constexpr int kPanelTop = 22;
constexpr int kPanelRight = kWidth - 28;
constexpr int kPanelBottom = kHeight - 22;
constexpr int kTextLeft = 58;
// The column runs from 58 to 410, leaving 18 px before the picture box at kPictureLeft 428.
constexpr int kTextWidth = 352;  // the column left of the picture box
constexpr int kBodyLineHeight = 19;
constexpr int kParagraphGap = 6;
constexpr int kPictureLeft = 428;  // the illustration's box
constexpr int kPictureTop = 124;
constexpr int kPictureRight = 584;
constexpr int kPictureBottom = 282;
// The controls start 22 px below the picture box's bottom at 282. Nothing checks that the
// paragraphs above end before this line.
constexpr int kControlsTop = 304;

// highlighted needs at least as many entries as paragraphs, because DrawBriefing indexes it by
// paragraph without a check.
struct BriefingText {
  std::string mission;  // "MISSION 1"
  std::string title;    // the task in a few words
  std::vector<std::string> paragraphs;
  std::vector<bool> highlighted;  // per paragraph: in the accent colour
};

// Lays out two columns of three rows. In each row the key caps go left to right, x advancing by
// each cap's returned width plus kGap, and the action's label follows the last cap.
void DrawControls(Canvas& canvas, UiKit& ui) {
  ui.Text(canvas, "CONTROLS", kHeadingLook, kTextLeft, kControlsTop);
  // The rule starts 96 px right of the heading's left edge, so it runs on after the word CONTROLS.
  ui.Divider(canvas, kTextLeft + 96, kPanelRight - 30, kControlsTop + 8, kAccent.WithAlpha(0.5f));

  constexpr int kRowHeight = 29;
  constexpr int kGap = 4;        // between key caps
  constexpr int kLabelGap = 10;  // between the last cap and its label
  constexpr int kSecondColumn = 340;
  struct Row {
    std::vector<std::string> keys;
    std::string action;
  };
  const std::vector<Row> left_rows = {
      {{"W", "A", "S", "D"}, "Thrust"},
      {{"Mouse"}, "Aim"},
      {{"Any mouse button"}, "Fire"},
  };
  const std::vector<Row> right_rows = {
      {{"1"}, "Freeze gun"},
      {{"2"}, "Plasma gun"},
      {{"Esc", "Q"}, "Quit"},
  };
  // With 29 px rows, the third row's top is 328 + 58 = 386, still above the key hint at 422.
  const int rows_top = kControlsTop + 24;
  for (int column = 0; column < 2; ++column) {
    const auto& rows = column == 0 ? left_rows : right_rows;
    const int left = column == 0 ? kTextLeft : kSecondColumn;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const int top = rows_top + static_cast<int>(r) * kRowHeight;
      int x = left;
      for (std::size_t k = 0; k < rows[r].keys.size(); ++k) {
        // Only the Quit row gets the word. After the Esc cap, x already includes kGap, so "or"
        // starts 2 * kGap past the cap. x then advances by the returned width plus 2 * kGap,
        // leaving kGap before the Q cap.
        if (k > 0 && rows[r].action == "Quit") {
          // Either key quits: say so between the caps.
          x += ui.Text(canvas, "or", kBodyLook, x + kGap, top + 2) + 2 * kGap;
        }
        x += ui.KeyCap(canvas, rows[r].keys[k], x, top) + kGap;
      }
      // x already carries a trailing kGap from the last cap, so subtracting it puts the label
      // exactly kLabelGap after that cap. Like "or", the label sits 2 px below the caps' top.
      ui.Text(canvas, rows[r].action, kBodyLook, x + kLabelGap - kGap, top + 2);
    }
  }
}

// The layout both briefings share; the picture box is left for the caller's illustration.
Canvas DrawBriefing(UiKit& ui, const BriefingText& briefing, std::uint64_t sky,
                    const Color& nebula_a, const Color& nebula_b) {
  Canvas canvas(kWidth, kHeight, kOpaqueBlack);
  // Backdrop returns every pixel at full alpha, and the briefings get 350 stars against 450 on the
  // title and the ending.
  SpaceScenery(sky).Backdrop(canvas, nebula_a, nebula_b, 350);
  ui.Panel(canvas, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kAccent.WithAlpha(0.8f), 12.0);

  ui.Text(canvas, briefing.mission, kMissionLook, kTextLeft, 42);
  ui.Text(canvas, briefing.title, kTaskLook, kTextLeft, 62);
  // The rule at y 110 separates the mission and task lines, at 42 and 62, from the running text.
  ui.Divider(canvas, kTextLeft - 10, kPanelRight - 20, 110, kAccent.WithAlpha(0.8f));

  // Paragraph returns the top to continue from, so each paragraph starts below the previous one's
  // last wrapped line, plus kParagraphGap.
  int top = 122;
  for (std::size_t i = 0; i < briefing.paragraphs.size(); ++i) {
    const TextLook& look = briefing.highlighted[i] ? kHighlightLook : kBodyLook;
    top = ui.Paragraph(canvas, briefing.paragraphs[i], look, kTextLeft, top, kTextWidth,
                       kBodyLineHeight);
    top += kParagraphGap;
  }
  // The box is framed but left empty. The paragraphs wrap at kTextWidth, so they stay to its left.
  ui.Panel(canvas, kPictureLeft, kPictureTop, kPictureRight, kPictureBottom,
           kAccent.WithAlpha(0.45f), 6.0);
  DrawControls(canvas, ui);
  PressSpace(canvas, ui, 422);
  return canvas;
}

// Mission 1's picture: the radar with the four outposts on it.
void DrawRadarExample(Canvas& canvas, UiKit& ui) {
  // The screen is 104 px square, centred in the box: the box's centre is (428 + 584) / 2 = 506, so
  // left is 454 and top is 138.
  constexpr double kSize = 104.0;
  const double left = (kPictureLeft + kPictureRight) / 2.0 - kSize / 2.0;
  const double top = kPictureTop + 14.0;
  // The layers are filled from the outside in: glow 3 px out, rim 1 px out, then the screen. Each
  // layer covers the middle of the one before, leaving bands 2 px and 1 px wide.
  canvas.Fill(Shape::Rect(left - 3, top - 3, left + kSize + 3, top + kSize + 3, 3.0),
              Color::Hex(kRadarRimGlowColor));
  canvas.Fill(Shape::Rect(left - 1, top - 1, left + kSize + 1, top + kSize + 1),
              Color::Hex(kRadarRimColor));
  canvas.Fill(Shape::Rect(left, top, left + kSize, top + kSize), Color::Hex(kRadarScreenColor));
  // fx and fy are fractions of the screen. For example, (0.5, 0.5) maps to 454 + 52 = 506 and 138
  // + 52 = 190, the centre, where the white "you" dot goes.
  const auto dot = [&](double fx, double fy, const Color& color) {
    const Point p{left + fx * kSize, top + fy * kSize};
    canvas.Glow(Shape::Circle(p, 1.5), color.WithAlpha(0.6f), 2.0);
    canvas.Fill(Shape::Circle(p, 2.2), color);
  };
  const Color cyan = Color::Hex(0x00FFFF);
  // Four cyan dots, to match the four outposts named in the text.
  dot(0.22, 0.25, cyan);
  dot(0.78, 0.18, cyan);
  dot(0.84, 0.72, cyan);
  dot(0.3, 0.8, cyan);
  dot(0.5, 0.5, Color::Hex(0xFFFFFF));
  // The legend row is at 138 + 104 + 12 = 254, inside the box, whose bottom is 282.
  const int caption_top = static_cast<int>(top + kSize + 12);
  const int x = kPictureLeft + 22;
  // Each swatch sits 8 px below the caption's top, beside its word. The word starts 8 px to the
  // swatch's right.
  canvas.Fill(Shape::Circle({x + 0.0, caption_top + 8.0}, 3.0), cyan);
  ui.Text(canvas, "outpost", kCaptionLook, x + 8, caption_top);
  canvas.Fill(Shape::Circle({x + 80.0, caption_top + 8.0}, 3.0), Color::Hex(0xFFFFFF));
  ui.Text(canvas, "you", kCaptionLook, x + 88, caption_top);
}

// Mission 2's picture: headphones, one ear hearing a beep; a high note pointing down.
void DrawListeningExample(Canvas& canvas, UiKit& ui) {
  // The centre is (506, 194). The headband is the top half of a ring of radius 34, so the cups at
  // ±34 hang from its two ends.
  const double cx = (kPictureLeft + kPictureRight) / 2.0;
  const double cy = kPictureTop + 70.0;
  const Color metal = Color::Hex(0xC8D4E0);
  // The headband: the top half of a ring.
  canvas.Fill(
      Shape::Ring({cx, cy}, 34.0, 3.0).Intersect(Shape::Rect(cx - 40, cy - 40, cx + 40, cy)),
      metal);
  for (double side : {-1.0, 1.0}) {
    const double x = cx + side * 34.0;
    canvas.Fill(Shape::Rect(x - 8, cy - 4, x + 8, cy + 24, 5.0), Color::Hex(0x2A3440));
    canvas.Fill(Shape::Rect(x - 6, cy - 2, x + 6, cy + 22, 4.0),
                VerticalGradient(cy, Color::Hex(0x6A7E94), cy + 22, Color::Hex(0x3A4656)));
    // Sound waves leaving the cup, outwards.
    for (int wave = 1; wave <= 3; ++wave) {
      // The radii are 12, 18 and 24 px, with alpha 0.75, 0.5 and 0.25, so outer waves are fainter.
      const double r = 6.0 + wave * 6.0;
      // The clip box starts 4 px outside the cup's centre and extends only on that cup's outer
      // side, so each ring shows as arcs leaving the cup away from the head.
      const Shape arc = Shape::Ring({x, cy + 10}, r, 1.2)
                            .Intersect(Shape::Rect(side < 0 ? x - 40 : x + 4, cy - 30,
                                                   side < 0 ? x - 4 : x + 40, cy + 50));
      canvas.Fill(arc, kAccent.WithAlpha(1.0f - 0.25f * wave));
    }
  }
  // The letters are centred on the two cups, 2 px below the headband's line.
  const int letters_top = static_cast<int>(cy + 2);
  ui.Text(canvas, "L", kEarLetterLook, static_cast<int>(cx - 34), letters_top, Align::kCentre);
  ui.Text(canvas, "R", kEarLetterLook, static_cast<int>(cx + 34), letters_top, Align::kCentre);
  const int middle = static_cast<int>(cx);
  // The three captions sit 16 px apart, at tops 224, 240 and 256.
  ui.Text(canvas, "left ear: bomb to the left", kCaptionLook, middle, kPictureBottom - 58,
          Align::kCentre);
  ui.Text(canvas, "right ear: to the right", kCaptionLook, middle, kPictureBottom - 42,
          Align::kCentre);
  ui.Text(canvas, "high beep: lower down", kCaptionLook, middle, kPictureBottom - 26,
          Align::kCentre);
}

}  // namespace

Image DrawTitleScreen(TextPainter& text) {
  UiKit ui(text);
  Canvas canvas(kWidth, kHeight, kOpaqueBlack);
  const SpaceScenery scenery(kTitleSky);
  scenery.Backdrop(canvas, Color::Hex(0x4A1A7A, 0.8f), Color::Hex(0x0E5A8A, 0.8f), 450);
  // The disc's centre is far below the window: 1020 - 640 = 380, so only the top of the planet
  // shows, from y 380 down.
  scenery.Planet(canvas, {250, 1020}, 640, Color::Hex(0x1C3A5C), Color::Hex(0x6AC8FF));
  // The fighter, large, climbing away from the planet with its engines lit.
  constexpr double kShipScale = 3.4;
  // Subtracting half of the 32-unit ship at this scale centres it: 320 - 54.4 = 265.6.
  const Point ship{kWidth / 2.0 - 16 * kShipScale, 188};
  // Body and glow are the same canvas here, so the flames are painted first and the hull covers
  // part of them.
  PaintPlayerShip(canvas, canvas, ship, kShipScale);

  ui.Text(canvas, "VOIDFALL", kGameNameLook, kWidth / 2, 44, Align::kCentre);
  ui.Divider(canvas, 150, kWidth - 150, 146, Color::Hex(0x8CCBFF, 0.8f));
  ui.Text(canvas, "A LONE FIGHTER AT THE EDGE OF THE VOID", kTaglineLook, kWidth / 2, 156,
          Align::kCentre);
  PressSpace(canvas, ui, 420);
  // Flattening onto black makes the title opaque, as the window expects.
  return canvas.Flatten(kOpaqueBlack);
}

Image DrawMission1Briefing(TextPainter& text) {
  UiKit ui(text);
  const BriefingText briefing{"MISSION 1",
                              "Destroy the outposts",
                              {"Destroy the four outposts indicated on the radar.",
                               "They show as cyan dots; the white dot is you.",
                               "Switch to the plasma gun (key 2) to blast them.",
                               "Beware of enemy fighters and their black holes."},
                              {true, false, true, false}};
  // The canvas comes back without its illustration. It must be painted before Flatten, or the box
  // stays empty.
  Canvas canvas = DrawBriefing(ui, briefing, kMission1Sky, Color::Hex(0x14507A, 0.8f),
                               Color::Hex(0x3A1A6A, 0.8f));
  DrawRadarExample(canvas, ui);
  return canvas.Flatten(kOpaqueBlack);
}

Image DrawMission2Briefing(TextPainter& text) {
  UiKit ui(text);
  const BriefingText briefing{
      "MISSION 2",
      "Find the hidden bomb",
      {"A bomb is hidden somewhere in this sector. Listen to its beeps.",
       "The ear you hear a beep in tells the side it lies on: left or right.",
       "A high beep means the bomb lies lower down.", "Destroy it with the freeze gun (key 1)."},
      {false, false, false, true}};
  Canvas canvas = DrawBriefing(ui, briefing, kMission2Sky, Color::Hex(0x6A1A3A, 0.8f),
                               Color::Hex(0x1A2A6A, 0.8f));
  DrawListeningExample(canvas, ui);
  return canvas.Flatten(kOpaqueBlack);
}

Image DrawEnding(TextPainter& text) {
  UiKit ui(text);
  Canvas canvas(kWidth, kHeight, kOpaqueBlack);
  const SpaceScenery scenery(kEndingSky);
  scenery.Backdrop(canvas, Color::Hex(0x7A2A1A, 0.75f), Color::Hex(0x3A1A7A, 0.8f), 450);
  // Far behind, the void the ship escaped from: a burning whirl round a black heart.
  const Point vortex{150, 330};
  constexpr double kVortexRadius = 80.0;
  constexpr double kHeartRadius = 26.0;
  // The orange glow round the heart goes down first, so the whirl is painted over it.
  canvas.Glow(Shape::Circle(vortex, kHeartRadius + 6), Color::Hex(0xFF7A30, 0.5f), 26.0);
  // Three spiral arms twist with log(r + 1). The falloff is 1 at the heart's edge (r 26), about
  // 0.37 at r 44 and about 0.05 at the rim (r 80). Anything inside r 26 is covered by the black
  // heart filled below.
  canvas.Fill(Shape::Circle(vortex, kVortexRadius), [vortex](double x, double y) {
    const double r = std::hypot(x - vortex.x, y - vortex.y);
    const double angle = std::atan2(y - vortex.y, x - vortex.x);
    const double arm = 0.5 + 0.5 * std::cos(3.0 * angle + 7.0 * std::log(r + 1.0));
    // Brightest just outside the heart, fading out to the edge of the whirl.
    const double falloff = std::exp(-(r - kHeartRadius) / 18.0);
    return Mix(Color::Hex(0xFF5A10), Color::Hex(0xFFE0B0), static_cast<float>(falloff))
        .WithAlpha(static_cast<float>(std::clamp(falloff * (0.35 + 0.65 * arm), 0.0, 1.0)));
  });
  // A pale ring of width 2 round radius 27 edges the heart before the heart is filled black.
  canvas.Fill(Shape::Ring(vortex, kHeartRadius + 1.0, 2.0), Color::Hex(0xFFF0D8));
  canvas.Fill(Shape::Circle(vortex, kHeartRadius), Color::Hex(0x000000));
  // The fighter racing away, a trail of exhaust fading out behind it.
  constexpr double kShipScale = 2.6;
  const Point ship{430, 190};
  // (16, 28) is where the nozzles sit in the ship's 32-unit drawing. Scaled and offset, that gives
  // (471.6, 262.8), the trail's start.
  const Point exhaust{ship.x + 16 * kShipScale, ship.y + 28 * kShipScale};
  constexpr double kTrailFade = 110.0;  // pixels for the trail to fade to a third
  // A trapezoid 14 px wide at the engines narrows to 4 px. It ends 10 px past the bottom edge, so
  // the trail runs off the picture.
  const Shape trail = Shape::Polygon({{exhaust.x - 7, exhaust.y},
                                      {exhaust.x + 7, exhaust.y},
                                      {exhaust.x + 2, kHeight + 10.0},
                                      {exhaust.x - 2, kHeight + 10.0}});
  canvas.Fill(trail, [exhaust](double x, double y) {
    // At 110 px below the engines the fade is exp(-1), about a third. The core term falls off with
    // horizontal distance on a 3 px scale, keeping the middle of the trail brightest.
    const double fade = std::exp(-(y - exhaust.y) / kTrailFade);
    const double core = std::exp(-std::abs(x - exhaust.x) / 3.0);
    return Mix(Color::Hex(0xFF6A20), Color::Hex(0xFFF0C0), static_cast<float>(core * fade))
        .WithAlpha(static_cast<float>(0.8 * fade * (0.3 + 0.7 * core)));
  });
  // The ship is painted after the trail, so the hull covers where the exhaust starts.
  PaintPlayerShip(canvas, canvas, ship, kShipScale);

  ui.Text(canvas, "ESCAPED", kEndingTitleLook, kWidth / 2, 40, Align::kCentre);
  ui.Divider(canvas, 160, kWidth - 160, 122, Color::Hex(0xFFC878, 0.8f));
  ui.Text(canvas, "Your ship made it out of the void.", kEndingLineLook, kWidth / 2, 136,
          Align::kCentre);
  ui.Text(canvas, "Thank you for playing Voidfall.", kEndingLineLook, kWidth / 2, 160,
          Align::kCentre);
  // The ending waits for Esc, not Space, so its hint differs from the other screens and uses the
  // warm style.
  ui.Text(canvas, "PRESS ESC TO QUIT", kEndingKeyHintLook, kWidth / 2, 428, Align::kCentre);
  return canvas.Flatten(kOpaqueBlack);
}

}  // namespace datagen
