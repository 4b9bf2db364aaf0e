// The browser's local storage behind the progress store, and the store the browser build runs
// on. Local storage is synchronous: a set is in the browser's hands when setItem returns, and
// the browser writes it to disk by itself, across reloads and closed tabs.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/AppIdentity.h"
#include "engine/store/BrowserStore.h"
#include "engine/store/SqliteStore.h"

// clang-format off
// Whether this page holds the progress: the page asks the browser's Web Locks for it before the
// game starts, as the window locks its file, and a second tab of the game does not get it.
EM_JS(int, prismroll_page_holds_progress, (), {
  return typeof Module === "undefined" || Module.holdsStore !== false ? 1 : 0;
});

EM_JS(int, prismroll_storage_usable, (const char* probeName), {
  try {
    const probe = UTF8ToString(probeName);
    localStorage.setItem(probe, "1");
    localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// Every slot under the prefix as "name\0text\0" pairs, in memory the caller frees.
EM_JS(char*, prismroll_storage_list, (const char* prefix), {
  const p = UTF8ToString(prefix);
  const end = String.fromCharCode(0);
  let out = "";
  for (let i = 0; i < localStorage.length; ++i) {
    const name = localStorage.key(i);
    if (name === null || !name.startsWith(p)) continue;
    out += name + end + localStorage.getItem(name) + end;
  }
  const size = lengthBytesUTF8(out) + 1;
  const buffer = _malloc(size);
  stringToUTF8(out, buffer, size);
  return buffer;
});

EM_JS(int, prismroll_storage_set, (const char* name, const char* text), {
  try {
    localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, prismroll_storage_remove, (const char* name), {
  try {
    localStorage.removeItem(UTF8ToString(name));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace engine {
namespace {

class LocalStorageSlots : public StorageSlots {
 public:
  std::vector<std::pair<std::string, std::string>> List(const std::string& prefix) override {
    std::vector<std::pair<std::string, std::string>> out;
    char* list = prismroll_storage_list(prefix.c_str());
    if (!list) return out;
    // stringToUTF8 keeps the NULs between the pairs; the list ends at an empty name.
    for (const char* p = list; *p;) {
      std::string name = p;
      p += name.size() + 1;
      std::string text = p;
      p += text.size() + 1;
      out.emplace_back(std::move(name), std::move(text));
    }
    std::free(list);
    return out;
  }
  bool Set(const std::string& name, const std::string& text) override {
    return prismroll_storage_set(name.c_str(), text.c_str()) != 0;
  }
  bool Remove(const std::string& name) override {
    return prismroll_storage_remove(name.c_str()) != 0;
  }
};

// The slots as another tab keeps them: read, never written (a change stays in the reader).
class SlotsReadOnly final : public LocalStorageSlots {
 public:
  bool Set(const std::string&, const std::string&) override { return true; }
  bool Remove(const std::string&) override { return true; }
};

// The progress as the tab holding it keeps it, copied into memory: this tab shows the player's
// own progress and plays on it, and nothing it does reaches the page's storage.
std::unique_ptr<ProgressStore> CopyOfProgressInUse() {
  const BrowserStore kept(std::make_unique<SlotsReadOnly>());
  auto copy = std::make_unique<MemoryStore>(StoreKeeping::kMemoryFileInUse);
  for (const StoreEntry& e : kept.Entries()) copy->Set(e.key, e.value);
  for (const LedgerRow& row : kept.Ledger()) copy->AppendLedger(row);
  return copy;
}

}  // namespace

std::unique_ptr<ProgressStore> OpenProgressStore(const std::filesystem::path&) {
  if (!prismroll_page_holds_progress()) {
    std::fprintf(stderr,
                 "%s: another tab of the game holds the progress; this one keeps nothing after "
                 "this visit\n",
                 Identity().name.c_str());
    return CopyOfProgressInUse();
  }
  if (prismroll_storage_usable((BrowserStore::Prefix() + "probe").c_str()))
    return std::make_unique<BrowserStore>(std::make_unique<LocalStorageSlots>());
  std::fprintf(stderr,
               "%s: this browser keeps no local storage for the page (private mode or "
               "blocked storage); progress will not be kept after this visit\n",
               Identity().name.c_str());
  return std::make_unique<MemoryStore>(StoreKeeping::kMemoryFileUnusable);
}

}  // namespace engine
