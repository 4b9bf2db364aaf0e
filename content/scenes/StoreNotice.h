#pragma once

#include <cstddef>
#include <string>
// What the player is told when the progress cannot be kept: while another copy of the game
// holds the store, or while the file refuses the game's changes, a line stays at the top of the
// screen over every scene.

// The line, when the installed store keeps nothing because another copy holds the file.
inline constexpr const char* kStoreInUseNotice =
    "Another copy of Prismroll is using this progress: nothing will be saved";

// The line while the file refuses every change (a full disk, a file another program changed).
inline constexpr const char* kStoreRefusingNotice =
    "Prismroll cannot write its progress file: nothing will be saved";

// The line for the first seconds after a damaged file was moved aside, with the number of
// values recovered from it.
std::string StoreSalvagedNotice(size_t values);

// Puts the line's canvas in the persistent scene; the line shows whenever the installed store
// calls for it.
void ShowStoreNotice();
