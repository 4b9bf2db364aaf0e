/*
 * Plays keyframed clips by moving a playhead and writing the sampled values into scene objects.
 * Begin resolves each track's path to a target once, Apply samples the tracks at time_, and
 * FireUpTo runs the events the playhead has reached; Advance ties these together every frame.
 * Events can call back into Play, Stop or Rewind, so those bump generation_, and the code that was
 * running compares it to notice that its playback is gone.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"

namespace engine {

// upper_bound places a key after those with the same time, so two keys at one time make a jump:
// from that time on the one added last counts, unless they open the track.
AnimationTrack& AnimationTrack::Key(float time, Vector3 value) {
  const auto at = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const AnimationKey& k) { return t < k.time; });
  keys.insert(at, {time, value});
  return *this;
}

Vector3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& b = keys[i];
    if (t < b.time) {
      const AnimationKey& a = keys[i - 1];
      // Here a.time <= t < b.time, so the divisor is above zero even where keys share a time. With
      // keys 0 at 1 s and 10 at 3 s, t = 1.5 gives 0.5 / 2 = 0.25 and so 2.5.
      return Vector3::Lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
    }
  }
  return keys.back().value;
}

// The reference points into the tracks vector, and another AddTrack may reallocate it. Add the
// keys before adding the next track.
AnimationTrack& AnimationClip::AddTrack(AnimProperty property, std::string path) {
  tracks.push_back({std::move(path), property, {}});
  return tracks.back();
}

AnimationClip& AnimationClip::AddEvent(float time, std::string function, float parameter) {
  const auto at = std::upper_bound(events.begin(), events.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, {time, std::move(function), parameter});
  return *this;
}

namespace {

// Walks one child name per pass: "Frame/Star" finds "Frame", then "Star" below it. An empty path
// gives the root, and a name that isn't found gives null.
GameObject* Resolve(GameObject* root, std::string_view path) {
  Transform* t = root->transform();
  while (t && !path.empty()) {
    const size_t slash = path.find('/');
    t = t->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return t ? t->gameObject() : nullptr;
}

void ApplyProperty(GameObject& target, AnimProperty property, Vector3 v) {
  Transform* t = target.transform();
  switch (property) {
    case AnimProperty::LocalScale:
      t->localScale = v;
      break;
    case AnimProperty::LocalPosition:
      t->localPosition = v;
      break;
    case AnimProperty::RotationZ:
      // Replaces the whole local rotation, so any tilt about x or y is lost.
      t->localRotation = Quaternion::AngleAxis(v.x, Vector3::forward());
      break;
    case AnimProperty::AnchoredPosition:
      if (auto* rt = target.GetComponent<RectTransform>()) rt->anchoredPosition = {v.x, v.y};
      break;
    case AnimProperty::Alpha:
      for (const auto& c : target.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->color.a = v.x;
      break;
    case AnimProperty::FillAmount:
      if (auto* image = target.GetComponent<Image>()) image->SetFillAmount(v.x);
      break;
    case AnimProperty::GroupAlpha:
      if (auto* group = target.GetComponent<CanvasGroup>()) group->alpha = v.x;
      break;
  }
}

}  // namespace

void Animation::AddClip(AnimationClipPtr c) {
  if (!c) return;
  targets_.reserve(c->tracks.size());  // room for its targets, so playing it never allocates
  for (auto& existing : clips_) {
    if (existing->name == c->name) {
      // If the old clip is playing it carries on, since playing_ holds its own reference;
      // Play(name) starts the new one only after that playback has ended or been stopped.
      existing = std::move(c);
      return;
    }
  }
  clips_.push_back(std::move(c));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name == name) return c.get();
  if (clip && clip->name == name) return clip.get();
  return nullptr;
}

bool Animation::Play() {
  if (!clip) return false;
  // An event that calls Play on its own clip changes nothing, as playing_ is still set while
  // events run, even at the clip's end. Rewind is what restarts it from there.
  if (playing_ != clip) Begin(clip);
  return true;
}

bool Animation::Play(std::string_view name) {
  if (playing_ && playing_->name == name) return true;
  for (const auto& c : clips_) {
    if (c->name == name) {
      Begin(c);
      return true;
    }
  }
  if (clip && clip->name == name) {
    Begin(clip);
    return true;
  }
  return false;
}

void Animation::Stop() {
  playing_.reset();
  targets_.clear();
  time_ = 0;
  ++generation_;
}

void Animation::Stop(std::string_view name) {
  if (IsPlaying(name)) Stop();
}

void Animation::Rewind() {
  if (!playing_) return;
  time_ = 0;
  nextEvent_ = 0;
  ++generation_;
  Apply();
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ && playing_->name == name;
}

void Animation::Bind(std::string function, std::function<void()> op) {
  Bind(std::move(function), std::function<void(float)>([op = std::move(op)](float) { op(); }));
}

void Animation::Bind(std::string function, std::function<void(float)> op) {
  for (auto& b : bindings_) {
    if (b.function == function) {
      b.op = std::move(op);
      return;
    }
  }
  bindings_.push_back({std::move(function), std::move(op)});
}

void Animation::OnEnable() {
  // Calls Begin directly, so enabling the object restarts the clip even if it was midway, unlike
  // Play().
  if (playAutomatically && clip) Begin(clip);
}

void Animation::Update() {
  Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animation::Begin(AnimationClipPtr c) {
  playing_ = std::move(c);
  time_ = 0;
  nextEvent_ = 0;
  ++generation_;
  targets_.clear();
  // An unresolved path still takes a slot, which keeps targets_[i] paired with tracks[i]; Apply
  // skips it.
  for (const AnimationTrack& track : playing_->tracks)
    targets_.emplace_back(Resolve(gameObject(), track.path));
  // Shows the first pose at once. Events at time 0 wait for the next Advance.
  Apply();
}

void Animation::Apply() {
  for (size_t i = 0; i < targets_.size(); ++i) {
    GameObject* target = targets_[i].get();
    if (!target) continue;
    const AnimationTrack& track = playing_->tracks[i];
    ApplyProperty(*target, track.property, track.Sample(time_));
  }
}

bool Animation::FireUpTo(float t) {
  // The clip stays alive while its events run, even if one of them plays another clip.
  const AnimationClipPtr clipNow = playing_;
  const uint32_t generation = generation_;
  const auto& events = clipNow->events;
  while (nextEvent_ < events.size() && events[nextEvent_].time <= t) {
    // The index moves on before the operation runs, so the event counts as fired even when nothing
    // is bound to its name.
    const AnimationEvent& e = events[nextEvent_++];
    for (const Binding& b : bindings_) {
      if (b.function != e.function) continue;
      // Copied: the operation may rebind or destroy this component's bindings.
      const auto op = b.op;
      op(e.parameter);
      break;
    }
    if (generation_ != generation || isDestroyed()) return false;
  }
  return true;
}

void Animation::Advance(float seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative steps.
  if (!playing_ || !(seconds > 0)) return;
  const AnimationClipPtr c = playing_;
  const uint32_t generation = generation_;
  const float length = std::max(c->length, 0.0f);
  float t = time_ + seconds;
  // A looping clip of zero length is played as a one-shot, because the wrap below could never
  // bring t under the length.
  if (c->loop && length > 0) {
    bool wrapped = false;
    // At most two passes run. With length 1, time_ 0.9 and a step of 3.35, t is 4.25: the first
    // pass finishes the current cycle and leaves 3.25, the second fires one full cycle and fmod
    // leaves 0.25.
    while (t >= length) {
      if (!FireUpTo(length)) return;
      nextEvent_ = 0;
      // A frame longer than a whole cycle skips the cycles in between.
      t = wrapped ? std::fmod(t, length) : t - length;
      wrapped = true;
    }
    time_ = t;
    Apply();
    FireUpTo(t);
    return;
  }
  // Clamping makes the last pose exact: length 1, time_ 0.9 and a step of 0.3 sample at 1, not
  // 1.2. The pose is applied before the events, so they see the object already moved.
  time_ = std::min(t, length);
  Apply();
  if (!FireUpTo(time_)) return;
  if (t >= length && generation_ == generation) {
    playing_.reset();
    targets_.clear();
  }
}

}  // namespace engine
