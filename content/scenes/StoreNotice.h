#pragma once
// What the player is told when the progress cannot be kept: while another copy of the game
// holds the store, a line stays at the top of the screen over every scene.

// The line, when the installed store keeps nothing because another copy holds the file.
inline constexpr const char* kStoreInUseNotice =
    "Another copy of Prismroll is using this progress: nothing will be saved";

// Puts the line on its own canvas in the persistent scene when the installed store calls for
// it; does nothing otherwise.
void ShowStoreNotice();
