// The per-type modules not built yet; these keep the program linking.
#include "enemies/enemy_types.h"


