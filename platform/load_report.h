#pragma once

// The game reads every data file by its plain name from the folder it runs in. When one cannot
// be loaded the game plays on without it, and says so once on standard output, naming the file,
// the folder it was looked for in and the library's reason:
//   Could not load "player.png" from /home/pilot: Couldn't open player.png
namespace platform {

void ReportLoadFailure(const char* file, const char* reason);

}  // namespace platform
