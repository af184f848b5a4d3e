#include "spelling/screen/game2_small_tools.h"
