// The tutorial's step record and the highlight helpers, as the spelling boosters read them; they live
// with the crossword screen, which shares them.
#pragma once

#include "puzzle/boosters/intro_step.h"
