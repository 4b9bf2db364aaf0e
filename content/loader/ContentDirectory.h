#pragma once
// The one place that says where the game's content files are. The content directory holds
// data/ (the levels, segments, pieces, skins and rewards). It is, in this order:
//   1. $PRISMROLL_CONTENT_DIR when set (another content tree, for a modder or a test);
//   2. share/prismroll under the prefix the running executable was installed to, so an
//      installed or unpacked game works from any folder; a build tree has the same layout
//      (build/share/prismroll/data links to the checked-in content/data).
// When neither holds data/, ContentError says where it looked and what to do.

#include <cstdint>
#include <filesystem>
#include <string>

// The lookup itself, from the variable's value (null when unset) and the install's share
// directory (empty when unknown).
std::filesystem::path FindContentDirectory(const char* variable,
                                           const std::filesystem::path& shareDirectory);

// The content directory of this process, and its data/ folder.
std::filesystem::path ContentDirectory();
std::string ContentDataDir();

// A digest of the content the game plays: FNV-1a (64 bits) over the name and bytes of every
// regular file in data/, in name order; 0 when there is none. A recording keeps it, so its
// replay can tell that it plays other content.
uint64_t ContentDigest();
