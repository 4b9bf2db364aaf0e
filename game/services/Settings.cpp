#include "game/services/Settings.h"
