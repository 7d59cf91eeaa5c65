// The boss modules are not built yet; these keep the stage frame linking.
#include "bosses/bosses.h"
