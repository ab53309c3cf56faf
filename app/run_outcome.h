#pragma once

#include "replay/replay_format.h"

class CEngine;

// How the run stands now, as a replay's end records it.
replay::Outcome OutcomeOf(const CEngine& engine);
