#pragma once
// Prismroll as the world outside knows it: its name (the data folder ~/.local/share/prismroll,
// share/prismroll in an install, the browser's "prismroll." slots), its title, prismroll.json,
// the progress store's mark ("PRSM") and the outside services' ids. Players' files carry these
// names, so they never change.

#include "engine/platform/AppIdentity.h"

const engine::AppIdentity& GameIdentity();

// Tells the engine who the game is. Every program calls it first, before it reads its
// configuration, finds its data directory or opens its store (RegisterScenes calls it too);
// calling it again changes nothing.
void RegisterGameIdentity();
