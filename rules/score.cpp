/*
 * The one arcade score, starting at 0 with the program.
 */
#include "rules/score.h"

int g_score = 0;
