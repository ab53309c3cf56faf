// Writes the game's manual page with the list of its settings made from the game's own table, so
// the page can never list another setting, default or range than the game takes.
//   voidfall_settings_manual PAGE_IN PAGE_OUT
// PAGE_IN holds the marker line below where the list goes.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/settings_table.h"

namespace {
constexpr const char* kMarker = ".\\\" The settings, listed from the game's table by the build.";
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PAGE_IN PAGE_OUT\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  std::ostringstream page;
  bool listed = false;
  for (std::string line; std::getline(in, line);) {
    if (line == kMarker) {
      page << ManualList();
      listed = true;
    } else {
      page << line << '\n';
    }
  }
  if (!listed) {
    std::fprintf(stderr, "%s: %s holds no line \"%s\"\n", argv[0], argv[1], kMarker);
    return 1;
  }
  std::ofstream out(argv[2]);
  out << page.str();
  return out.good() ? 0 : 1;
}
