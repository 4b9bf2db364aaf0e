#pragma once
// The ball's other looks as meshes, registered with the engine by the names skins.json gives
// them: "SkinGem" (faceted), "SkinSaturn" (ringed), "SkinBands" (banded), "SkinStuds"
// (studded), "SkinCube" (a rounded cube), "SkinUrchin" (spiked), "SkinDiamond" (an eight-sided
// gem), "SkinPumpkin" (lobed), "SkinTwist" (spiral-ridged), "SkinAtom" (orbited) and
// "SkinCog" (toothed). Each recipe fills the unit box.

// Registers them all, always in the order above. Safe to call more than once.
void RegisterSkinMeshes();
