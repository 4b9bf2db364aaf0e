#pragma once
// Scenes by build index. A load request takes effect after the current frame's work, so the
// rest of the frame still runs in the old scene. Objects moved to the persistent scene
// (DontDestroyOnLoad) survive every load.

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class SceneManager {
 public:
  static void Register(int buildIndex, std::string name, SceneBuilder builder);
  static bool IsRegistered(int buildIndex);
  static int sceneCountInBuildSettings();

  // Requests a scene; the frame loop loads it after the current frame's work.
  static void LoadScene(int buildIndex);
  static int pendingLoad() { return pending_; }

  static Scene* GetActiveScene() { return active_; }
  // Counts the scene loads of this process. A new scene may sit at the address of the one it
  // replaced, so whoever caches something of the active scene compares this, not the pointer.
  static unsigned loadCount() { return loads_; }
  static Scene& persistent();

  // Replaces the active scene now: unloads the old one and builds the new one. The frame loop
  // calls this at its load step; a driver calls it once to boot.
  static bool LoadNow(int buildIndex);
  static void ApplyPendingLoad();

  // Unloads everything (persistent scene included) and forgets the registered scenes.
  static void Reset();

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  static inline std::map<int, Entry> registry_;
  // Plain pointers on purpose: scenes still loaded when the process exits are not torn down by
  // static destructors, whose order across files is unspecified (hooks would meet registries
  // already gone). Reset() unloads them in an orderly way; the window calls it before exit.
  static inline Scene* active_ = nullptr;
  static inline Scene* persistent_ = nullptr;
  static inline int pending_ = -1;
  static inline unsigned loads_ = 0;
};

// Moves a root object (and its subtree) into the persistent scene.
void DontDestroyOnLoad(GameObject* root);
// Deferred destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
