#include "game/meta/Menu.h"
