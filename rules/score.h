#pragma once

// The arcade score: 5 for each asteroid that comes back, 20 for each enemy destroyed. Starts at 0
// and is never reset.
extern int g_score;
