#pragma once

struct SDL_Surface;
class CPicture;

// A line of text as the font library rendered it (solid, in one colour), made a picture whose
// background is transparent. Takes over `rendered`; nullptr when no picture could be made. The
// browser's font library renders otherwise and has a version of its own (web_text_line.cpp).
CPicture* LinePicture(SDL_Surface* rendered);
