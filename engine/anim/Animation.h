#pragma once
// Animation clips and the component that plays them by name.
//
// A clip is shared data: a name, a length, tracks of keyframes and events. A track drives one
// property of the animated object or of a descendant found by a path of child names ("Frame",
// "Frame/Star"), interpolating linearly between keys and holding the first and last key outside
// them. An event names an operation; the Animation component calls the operation bound to that
// name on this object (scene builders bind them), so one clip serves many objects.
//
// Playback runs on scaled game time (a time scale of 0 freezes it) unless unscaledTime is set.
// An event fires once each time the playhead reaches it, including events at the very end of a
// clip, however long the frame. A clip that is not looping stops at its end, holding its last
// pose. One clip plays at a time per component.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

enum class AnimProperty : uint8_t {
  LocalScale,        // Transform.localScale (x, y, z)
  LocalPosition,     // Transform.localPosition (x, y, z)
  RotationZ,         // Transform.localRotation about z, degrees (x)
  AnchoredPosition,  // RectTransform.anchoredPosition (x, y)
  Alpha,             // alpha of every Graphic (Image, Text) on the object (x)
  FillAmount,        // Image fill amount (x)
  GroupAlpha,        // CanvasGroup.alpha: fades the object with everything under it (x)
};

struct AnimationKey {
  float time;
  Vector3 value;  // scalar properties use x
};

struct AnimationTrack {
  std::string path;  // "" is the animated object itself
  AnimProperty property = AnimProperty::LocalScale;
  std::vector<AnimationKey> keys;  // in time order

  AnimationTrack& Key(float time, Vector3 value);
  AnimationTrack& Key(float time, float value) { return Key(time, Vector3{value, 0, 0}); }
  Vector3 Sample(float time) const;
};

struct AnimationEvent {
  float time;
  std::string function;
  float parameter = 0;  // handed to operations bound with a float argument
};

class AnimationClip {
 public:
  AnimationClip(std::string clipName, float lengthSeconds, bool looping = false)
      : name(std::move(clipName)), length(lengthSeconds), loop(looping) {}

  std::string name;
  float length;
  bool loop;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // kept in time order by AddEvent

  AnimationTrack& AddTrack(AnimProperty property, std::string path = {});
  AnimationClip& AddEvent(float time, std::string function, float parameter = 0);
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

class Animation final : public Component {
 public:
  AnimationClipPtr clip;          // the default clip, played by Play()
  bool playAutomatically = true;  // play the default clip whenever the object is enabled
  bool unscaledTime = false;      // run on real time, through pauses and adverts

  // Adds a clip, replacing one of the same name.
  void AddClip(AnimationClipPtr c);
  const AnimationClip* GetClip(std::string_view name) const;

  // Starts a clip from its beginning; a clip already playing goes on without rewinding, as an
  // attention loop asked to play again should. False (and nothing changes) for an unknown name.
  bool Play();
  bool Play(std::string_view name);
  // Stops playback where it is; the animated properties keep their current values.
  void Stop();
  void Stop(std::string_view name);
  // Back to the start of the playing clip; its events fire again.
  void Rewind();

  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  const AnimationClip* playing() const { return playing_.get(); }
  float time() const { return time_; }

  // Operations that events call by name.
  void Bind(std::string function, std::function<void()> op);
  void Bind(std::string function, std::function<void(float)> op);

  void OnEnable() override;
  void Update() override;
  // Advances playback by the given seconds (Update does this with the frame's delta).
  void Advance(float seconds);

 private:
  struct Binding {
    std::string function;
    std::function<void(float)> op;
  };
  void Begin(AnimationClipPtr c);
  void Apply();
  // Fires the events up to and including time t; false when an event changed the playback.
  bool FireUpTo(float t);

  AnimationClipPtr playing_;
  std::vector<Ref<GameObject>> targets_;  // one per track of the playing clip
  std::vector<AnimationClipPtr> clips_;
  std::vector<Binding> bindings_;
  float time_ = 0;
  size_t nextEvent_ = 0;
  uint32_t generation_ = 0;  // changes with every Play, Stop and Rewind
};

}  // namespace engine
