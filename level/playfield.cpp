#include "level/playfield.h"

int g_score = 0;
int g_levelMode = 0;
