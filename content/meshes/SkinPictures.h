#pragma once
// The ball's looks as the skins page's pictures, registered with the engine by the names
// skins.json gives them: "skin-classic" ... "skin-cog", one signed distance each, drawn by the
// interface like its own shapes.

// Registers them all, always in the same order. Safe to call more than once.
void RegisterSkinPictures();
