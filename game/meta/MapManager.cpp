#include "game/meta/MapManager.h"
