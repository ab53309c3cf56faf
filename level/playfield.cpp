/*
 * Defines the field's globals and draws a body's starting drift.
 */
#include "level/playfield.h"

#include "platform/random.h"

int g_score = 0;
int g_levelMode = 0;

float RandomDriftVelocity() { return static_cast<float>(platform::Rand() % 8 - 4); }
