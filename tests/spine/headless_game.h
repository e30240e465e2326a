// The headless game fixture lives in tests/support.
#pragma once

#include "support/headless_game.h"
