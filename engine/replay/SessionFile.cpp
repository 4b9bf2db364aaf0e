/*
 * Writes and reads session recordings: a mark and a format number, then records made of a tag
 * byte, a payload size, the payload and a two-byte check. SessionWriter appends records as the
 * session runs, header first, and stores each frame as its differences from the frame before, so
 * writer and reader must carry the same last frame along. ReadSessionBytes decodes the whole file
 * once to check and count it and keeps the raw bytes. SessionEvents decodes those again one event
 * at a time, and CopySession feeds them into a new writer.
 */
#include "engine/replay/SessionFile.h"

#include <zlib.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/FileRead.h"

namespace engine {
namespace {

// A plain array without a terminator, so sizeof gives exactly the eight bytes stored in the file.
constexpr char kMagic[8] = {'P', 'R', 'I', 'S', 'M', 'R', 'P', 'L'};

// A frame's flags: which of its parts follow, in this order.
enum FrameFlag : uint8_t {
  // The eight flags fill the byte, so a further part would need a wider field and with it a new
  // format.
  kSecondsDouble = 1 << 0,  // neither seconds flag: the same real time as the frame before
  kSecondsFloat = 1 << 1,
  kPointer = 1 << 2,
  kButtons = 1 << 3,
  kKeys = 1 << 4,
  kTouches = 1 << 5,
  kScreen = 1 << 6,
  kScroll = 1 << 7,  // the wheel's notches of the frame
};
// A touch's byte: its phase in the low three bits, then how its position and motion are kept.
enum TouchFlag : uint8_t {
  kAtPointer = 1 << 3,      // position is the pointer's
  kStill = 1 << 4,          // no motion
  kFromLastFrame = 1 << 5,  // motion is the position less the same finger's in the frame before
};
constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// Compares bits, not values, so a change from 0.0 to -0.0 is recorded and a repeated NaN counts as
// unchanged.
bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool SameBits(Vector2 a, Vector2 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

// Folds the sign into the lowest bit so that small negative numbers stay short in Var: 0, -1, 1,
// -2 become 0, 1, 2, 3. The right shift gives all ones for a negative v and zero otherwise.
uint64_t ZigZag(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
// Undoes ZigZag: 3 splits into 1 and a set low bit, and 1 ^ -1 is -2.
int64_t UnZigZag(uint64_t v) {
  return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

// Keeps the low 16 bits of zlib's CRC-32, which costs each record two bytes.
uint16_t Check(std::string_view bytes) {
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  return static_cast<uint16_t>(crc & 0xFFFF);
}

class Out {
 public:
  std::string bytes;
  void Byte(uint8_t b) { bytes.push_back(static_cast<char>(b)); }
  // Writes the lowest byte first by shifting, so the file does not depend on the machine's byte
  // order. T must be 2, 4 or 8 bytes in size; for other sizes the bit_cast does not compile.
  template <class T>
  void Fixed(T v) {
    auto u = std::bit_cast<std::conditional_t<
        sizeof(T) == 8, uint64_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>>>(v);
    for (size_t i = 0; i < sizeof(T); ++i) Byte(static_cast<uint8_t>(u >> (8 * i)));
  }
  // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
  // The loop runs at least once, so zero still takes one byte.
  void Var(uint64_t v) {
    do {
      const auto low = static_cast<uint8_t>(v & 0x7F);
      v >>= 7;
      Byte(v ? low | 0x80 : low);
    } while (v);
  }
  void Signed(int64_t v) { Var(ZigZag(v)); }
  void Text(std::string_view s) {
    Var(s.size());
    bytes.append(s);
  }
  void Point(Vector2 p) {
    Fixed(p.x);
    Fixed(p.y);
  }
};

// Reads what Out writes. A failure sticks in ok_ while reading goes on, so a decoder can take a
// run of fields and test ok() once at the end; what it read after a failure means nothing. The
// bytes are viewed, not owned, and must outlive the reader.
class In {
 public:
  explicit In(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool done() const { return pos_ == bytes_.size(); }
  size_t pos() const { return pos_; }
  uint8_t Byte() {
    if (pos_ >= bytes_.size()) return Fail(), 0;
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  template <class T>
  T Fixed() {
    using U = std::conditional_t<sizeof(T) == 8, uint64_t,
                                 std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>>;
    U u = 0;
    // The inner cast widens the byte before the shift, which reaches 56 for an eight-byte value,
    // more than an int can take.
    for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(Byte()) << (8 * i));
    return std::bit_cast<T>(u);
  }
  uint64_t Var() {
    uint64_t v = 0;
    // Ten bytes cover 64 bits; if the tenth still asks for more, the number fails. At the end of
    // the input Byte gives 0, which has no high bit and so ends the loop.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    return Fail(), 0;
  }
  int64_t Signed() { return UnZigZag(Var()); }
  std::string Text() {
    const uint64_t n = Var();
    // Compares with the bytes left instead of adding n to pos_, as the sum could wrap for a huge
    // n.
    if (!ok_ || n > bytes_.size() - pos_) return Fail(), std::string();
    std::string s(bytes_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  Vector2 Point() {
    // Read in a statement of its own so that x is taken from the stream before y.
    const auto x = Fixed<float>();
    return {x, Fixed<float>()};
  }
  void Fail() { ok_ = false; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Held buttons take bits 0 to 2, pressed ones 3 to 5 and released ones 6 to 8. Button 0 going down
// while held gives 1 + 8 = 9.
uint16_t PackButtons(const InputState& s) {
  uint16_t bits = 0;
  for (size_t b = 0; b < 3; ++b)
    bits |= static_cast<uint16_t>((s.held[b] ? 1 : 0) << b | (s.down[b] ? 1 : 0) << (b + 3) |
                                  (s.up[b] ? 1 : 0) << (b + 6));
  return bits;
}

void UnpackButtons(uint16_t bits, InputState& s) {
  for (size_t b = 0; b < 3; ++b) {
    s.held[b] = bits >> b & 1;
    s.down[b] = bits >> (b + 3) & 1;
    s.up[b] = bits >> (b + 6) & 1;
  }
}

// Three groups of kKeyCount bits share one 64-bit number, so there can be at most 21 keys. Held
// keys sit lowest, which keeps the Var short on frames where no key goes down or up.
uint64_t PackKeys(const InputState& s) {
  uint64_t bits = 0;
  for (size_t k = 0; k < kKeyCount; ++k)
    bits |= static_cast<uint64_t>(s.keys[k]) << k |
            static_cast<uint64_t>(s.keysDown[k]) << (k + kKeyCount) |
            static_cast<uint64_t>(s.keysUp[k]) << (k + 2 * kKeyCount);
  return bits;
}

void UnpackKeys(uint64_t bits, InputState& s) {
  for (size_t k = 0; k < kKeyCount; ++k) {
    s.keys[k] = bits >> k & 1;
    s.keysDown[k] = bits >> (k + kKeyCount) & 1;
    s.keysUp[k] = bits >> (k + 2 * kKeyCount) & 1;
  }
}

// Touches are compared place by place, so the same fingers in another order count as a change.
// Entries past touchCount are ignored.
bool SameTouches(const InputState& a, const InputState& b) {
  if (a.touchCount != b.touchCount) return false;
  for (int i = 0; i < a.touchCount; ++i) {
    const Touch& s = a.touches[static_cast<size_t>(i)];
    const Touch& t = b.touches[static_cast<size_t>(i)];
    if (s.fingerId != t.fingerId || s.phase != t.phase || !SameBits(s.position, t.position) ||
        !SameBits(s.deltaPosition, t.deltaPosition))
      return false;
  }
  return true;
}

const Touch* FingerIn(const InputState& s, int fingerId) {
  for (int i = 0; i < s.touchCount; ++i)
    if (s.touches[static_cast<size_t>(i)].fingerId == fingerId)
      return &s.touches[static_cast<size_t>(i)];
  return nullptr;
}

// Writer and reader both use this subtraction, so a motion left out of the file comes back with
// the same bits. A finger with no earlier touch gets zero motion.
Vector2 MotionFrom(const Touch* before, Vector2 position) {
  return before ? Vector2{position.x - before->position.x, position.y - before->position.y}
                : Vector2{};
}

// Puts down the flags and then the parts they announce, in the order GetFrame reads them. A frame
// equal to the one before is a single zero byte.
void PutFrame(Out& out, const SessionEvent& f, const SessionEvent& last) {
  uint8_t flags = 0;
  // A time that survives the trip through float takes four bytes instead of eight: 0.5 does, 0.1
  // does not.
  if (std::bit_cast<uint64_t>(f.seconds) != std::bit_cast<uint64_t>(last.seconds))
    flags |= static_cast<double>(static_cast<float>(f.seconds)) == f.seconds ? kSecondsFloat
                                                                             : kSecondsDouble;
  if (!SameBits(f.input.pointer, last.input.pointer)) flags |= kPointer;
  if (PackButtons(f.input) != PackButtons(last.input)) flags |= kButtons;
  if (PackKeys(f.input) != PackKeys(last.input)) flags |= kKeys;
  if (!SameTouches(f.input, last.input)) flags |= kTouches;
  if (f.screenWidth != last.screenWidth || f.screenHeight != last.screenHeight) flags |= kScreen;
  if (!SameBits(f.input.scroll, last.input.scroll)) flags |= kScroll;
  out.Byte(flags);
  if (flags & kSecondsDouble) out.Fixed(f.seconds);
  if (flags & kSecondsFloat) out.Fixed(static_cast<float>(f.seconds));
  if (flags & kPointer) out.Point(f.input.pointer);
  if (flags & kButtons) out.Fixed(PackButtons(f.input));
  if (flags & kKeys) out.Var(PackKeys(f.input));
  if (flags & kTouches) {
    out.Byte(static_cast<uint8_t>(f.input.touchCount));
    for (int i = 0; i < f.input.touchCount; ++i) {
      const Touch& t = f.input.touches[static_cast<size_t>(i)];
      const Vector2 zero{};
      uint8_t bits = static_cast<uint8_t>(t.phase);
      // Refers to this frame's pointer, so the pointer has to be written and read before the
      // touches.
      if (SameBits(t.position, f.input.pointer)) bits |= kAtPointer;
      // Stillness is tested first, so the two motion flags are not set together; GetFrame rejects
      // a touch that has both.
      if (SameBits(t.deltaPosition, zero))
        bits |= kStill;
      else if (const Touch* before = FingerIn(last.input, t.fingerId);
               before && SameBits(t.deltaPosition, MotionFrom(before, t.position)))
        bits |= kFromLastFrame;
      out.Signed(t.fingerId);
      out.Byte(bits);
      if (!(bits & kAtPointer)) out.Point(t.position);
      if (!(bits & (kStill | kFromLastFrame))) out.Point(t.deltaPosition);
    }
  }
  if (flags & kScreen) {
    out.Var(static_cast<uint32_t>(f.screenWidth));
    out.Var(static_cast<uint32_t>(f.screenHeight));
  }
  if (flags & kScroll) out.Point(f.input.scroll);
}

// Decodes a frame against the frame before; false when it does not decode.
bool GetFrame(In& in, SessionEvent& f, const SessionEvent& last) {
  // Starting from a copy supplies each part whose flag is clear. f and last must be separate
  // objects, because f's touches are overwritten while FingerIn still searches last's.
  f = last;
  f.kind = SessionEvent::Kind::Frame;
  const uint8_t flags = in.Byte();
  if (flags & kSecondsDouble && flags & kSecondsFloat) return false;
  if (flags & kSecondsDouble) f.seconds = in.Fixed<double>();
  if (flags & kSecondsFloat) f.seconds = in.Fixed<float>();
  if (flags & kPointer) f.input.pointer = in.Point();
  if (flags & kButtons) UnpackButtons(in.Fixed<uint16_t>(), f.input);
  if (flags & kKeys) UnpackKeys(in.Var(), f.input);
  if (flags & kTouches) {
    const int count = in.Byte();
    // Checked before the loop, since count sets how far the touches array is filled.
    if (count > kMaxInputTouches) return false;
    f.input.touchCount = count;
    for (int i = 0; i < count; ++i) {
      Touch& t = f.input.touches[static_cast<size_t>(i)];
      t.fingerId = static_cast<int>(in.Signed());
      const uint8_t bits = in.Byte();
      // Rejects an unknown phase, either of the two unused top bits, and a touch marked both still
      // and moved.
      if ((bits & 7) > static_cast<uint8_t>(TouchPhase::Canceled) || bits & 0xC0 ||
          (bits & kStill && bits & kFromLastFrame))
        return false;
      t.phase = static_cast<TouchPhase>(bits & 7);
      t.position = bits & kAtPointer ? f.input.pointer : in.Point();
      if (bits & kStill)
        t.deltaPosition = {};
      else if (bits & kFromLastFrame) {
        const Touch* before = FingerIn(last.input, t.fingerId);
        // Without the same finger in the last frame there is no position to work the motion out
        // from.
        if (!before) return false;
        t.deltaPosition = MotionFrom(before, t.position);
      } else {
        t.deltaPosition = in.Point();
      }
    }
  }
  if (flags & kScreen) {
    const uint64_t w = in.Var(), h = in.Var();
    // The limits are tested at 64 bits, before the sizes are narrowed to int32_t.
    if (w < 1 || h < 1 || w > 65536 || h > 65536) return false;
    f.screenWidth = static_cast<int32_t>(w);
    f.screenHeight = static_cast<int32_t>(h);
  }
  if (flags & kScroll) f.input.scroll = in.Point();
  return in.ok() && std::isfinite(f.seconds) && f.seconds >= 0;
}

// A key and its value (type byte 0 int, 1 float, 2 text), or 3 for a deleted key.
void PutEntry(Out& out, const std::string& key, const StoreValue* value) {
  // The type byte is the variant's index, so the order of StoreValue's alternatives is part of the
  // file format.
  out.Byte(static_cast<uint8_t>(value ? value->index() : 3));
  out.Text(key);
  if (!value) return;
  if (const auto* i = std::get_if<int32_t>(value)) out.Signed(*i);
  if (const auto* f = std::get_if<float>(value)) out.Fixed(*f);
  if (const auto* s = std::get_if<std::string>(value)) out.Text(*s);
}

// False for a type byte that is none of them (or a deletion where none may be).
bool GetEntry(In& in, std::string& key, std::optional<StoreValue>& value, bool deletions) {
  const uint8_t type = in.Byte();
  key = in.Text();
  if (type == 0)
    value = static_cast<int32_t>(in.Signed());
  else if (type == 1)
    value = in.Fixed<float>();
  else if (type == 2)
    value = in.Text();
  else if (type == 3 && deletions)
    value.reset();
  else
    return false;
  return in.ok();
}

void PutCheckpoint(Out& out, const SessionCheckpoint& c) {
  out.Var(static_cast<uint64_t>(c.frame));
  out.Signed(c.scene);
  out.Byte(c.ball ? 1 : 0);
  if (c.ball) {
    out.Fixed(c.ball->x);
    out.Fixed(c.ball->y);
    out.Fixed(c.ball->z);
  }
  out.Var(c.store.size());
  for (const StoreChange& change : c.store)
    PutEntry(out, change.key, change.value ? &*change.value : nullptr);
}

bool GetCheckpoint(In& in, SessionCheckpoint& c) {
  c.frame = static_cast<int64_t>(in.Var());
  // Kept at 64 bits until the range test below, so a number too large for int32_t is rejected and
  // not wrapped into a valid scene.
  const int64_t scene = in.Signed();
  const uint8_t hasBall = in.Byte();
  if (hasBall > 1 || scene < -2 || scene > INT32_MAX) return false;  // -2: taken at the end
  c.scene = static_cast<int32_t>(scene);
  if (hasBall) {
    const float x = in.Fixed<float>(), y = in.Fixed<float>();
    c.ball = Vector3{x, y, in.Fixed<float>()};
  }
  const uint64_t count = in.Var();
  // No room is reserved from count; a count larger than the payload holds ends at the first entry
  // that fails to read.
  for (uint64_t i = 0; i < count && in.ok(); ++i) {
    StoreChange change;
    if (!GetEntry(in, change.key, change.value, true)) return false;
    c.store.push_back(std::move(change));
  }
  return in.ok();
}

void PutHeader(Out& out, const SessionHeader& h) {
  out.Fixed(h.seed);
  out.Signed(h.bootScene);
  out.Text(h.launch);
  // One bit per service: local adverts and vibration without analytics give 1 + 4 = 5. GetHeader
  // rejects values above 7.
  out.Byte(static_cast<uint8_t>((h.localAdverts ? 1 : 0) | (h.localAnalytics ? 2 : 0) |
                                (h.localVibration ? 4 : 0)));
  out.Text(h.config.advertGameId);
  out.Text(h.config.analyticsAppId);
  out.Text(h.config.storePageUrl);
  out.Text(h.config.adverts);
  out.Var(static_cast<uint32_t>(h.screenWidth));
  out.Var(static_cast<uint32_t>(h.screenHeight));
  out.Fixed(h.contentDigest);
  out.Var(h.store.size());
  for (const StoreEntry& e : h.store) PutEntry(out, e.key, &e.value);
}

bool GetHeader(In& in, SessionHeader& h) {
  h.seed = in.Fixed<uint64_t>();
  h.bootScene = in.Signed();
  h.launch = in.Text();
  const uint8_t services = in.Byte();
  h.localAdverts = services & 1;
  h.localAnalytics = services & 2;
  h.localVibration = services & 4;
  h.config.advertGameId = in.Text();
  h.config.analyticsAppId = in.Text();
  h.config.storePageUrl = in.Text();
  h.config.adverts = in.Text();
  const uint64_t w = in.Var(), hgt = in.Var();
  if (services > 7 || w < 1 || hgt < 1 || w > 65536 || hgt > 65536) return false;
  h.screenWidth = static_cast<int32_t>(w);
  h.screenHeight = static_cast<int32_t>(hgt);
  h.contentDigest = in.Fixed<uint64_t>();
  const uint64_t count = in.Var();
  for (uint64_t i = 0; i < count && in.ok(); ++i) {
    StoreEntry e;
    std::optional<StoreValue> value;
    // With deletions refused, an entry that reads has a value, which the dereference below relies
    // on.
    if (!GetEntry(in, e.key, value, false)) return false;
    e.value = std::move(*value);
    h.store.push_back(std::move(e));
  }
  return in.ok();
}

// One record of the file from pos: its tag and payload, pos moved past it.
enum class RecordRead { kRead, kCutOff, kFailsCheck };
// Needs pos inside bytes. The payload is a view into bytes, and both it and pos are set only when
// the record reads, so after a failure pos still marks the record's start.
RecordRead ReadRecord(std::string_view bytes, size_t& pos, char& tag, std::string_view& payload) {
  In prefix(bytes.substr(pos + 1));
  tag = bytes[pos];
  const uint64_t length = prefix.Var();
  const size_t lengthBytes = prefix.pos();
  const size_t body = pos + 1 + lengthBytes;
  // Each part is measured against what remains after the one before, in this order, so no
  // subtraction goes below zero and a huge length cannot wrap. The final 2 is the check's size.
  if (!prefix.ok() || body > bytes.size() || length > bytes.size() - body ||
      bytes.size() - body - length < 2)
    return RecordRead::kCutOff;
  In check(bytes.substr(body + length, 2));
  // The check covers the tag and the size as well as the payload, just as SessionWriter::Write
  // computes it.
  if (check.Fixed<uint16_t>() != Check(bytes.substr(pos, 1 + lengthBytes + length)))
    return RecordRead::kFailsCheck;
  payload = bytes.substr(body, length);
  pos = body + length + 2;
  return RecordRead::kRead;
}

// An event record's payload, decoded against the frame before (which a frame replaces).
bool DecodeEvent(char tag, std::string_view payload, SessionEvent& last, SessionEvent& e) {
  In in(payload);
  bool good = true;
  // Clears what the previous event left behind, as callers pass the same object again and again.
  e = SessionEvent{};
  switch (tag) {
    case 'F':
      good = GetFrame(in, e, last);
      // Other events leave last alone, so a frame is decoded against the last frame even when
      // clock readings or actions lie between them.
      if (good) last = e;
      break;
    case 'P': {
      const uint8_t bits = in.Byte();
      e.kind = SessionEvent::Kind::Focus;
      e.paused = bits & 1;
      e.inFrame = bits & 2;
      good = bits < 4;
      break;
    }
    case 'Q':
      e.kind = SessionEvent::Kind::Quit;
      break;
    case 'T':
      e.kind = SessionEvent::Kind::ClockReading;
      e.time.utc = std::chrono::sys_time<Ticks>{Ticks{in.Signed()}};
      e.time.offset = std::chrono::minutes{in.Signed()};
      // A clock's offset must be less than a day either way, in minutes.
      good = e.time.offset.count() > -24 * 60 && e.time.offset.count() < 24 * 60;
      break;
    case 'A':
      e.kind = SessionEvent::Kind::Action;
      e.action = in.Text();
      break;
    case 'C':
      e.kind = SessionEvent::Kind::Checkpoint;
      good = GetCheckpoint(in, e.checkpoint);
      break;
    default:
      good = false;
      break;
  }
  // The payload must be used up exactly; bytes left over make the record bad.
  return good && in.ok() && in.done();
}

// A recording's start: not far too large, the file's mark, and the format this game plays.
bool ReadStart(const std::string& bytes, const std::string& name, std::string& error) {
  if (bytes.size() > kMaxSessionBytes) {
    error = name + " is far too large to be a session recording";
    return false;
  }
  // The length is tested first, which also makes sure that the two format bytes after the mark are
  // there.
  if (bytes.size() < sizeof kMagic + 2 || bytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic)) {
    error = name + " is not a session recording";
    return false;
  }
  In start(std::string_view(bytes).substr(sizeof kMagic, 2));
  const auto version = start.Fixed<uint16_t>();
  if (version != kSessionFormatVersion) {
    error = name + " was recorded in session format " + std::to_string(version) +
            "; this game plays format " + std::to_string(kSessionFormatVersion);
    return false;
  }
  return true;
}

// The header: the session's settings, and the screen the first events start from.
bool ReadHeaderRecord(std::string_view payload, Session& session, SessionEvent& last) {
  In in(payload);
  const bool good = GetHeader(in, session.header) && in.done();
  // Open gives the writer the same starting size, so a first frame with the header's screen
  // carries no screen part.
  last.screenWidth = session.header.screenWidth;
  last.screenHeight = session.header.screenHeight;
  return good;
}

// The end: the number of frames it closes, which must be those read, and the store's digest.
bool ReadEndRecord(std::string_view payload, Session& session) {
  In in(payload);
  bool good = static_cast<int64_t>(in.Var()) == session.frames;
  session.storeDigest = in.Fixed<uint64_t>();
  good = good && in.ok() && in.done();
  // Tells an ended recording from one that stops after a whole record; the latter still reads,
  // with complete left false.
  session.complete = true;
  return good;
}

// Any other record is an event; the frames and clock readings are counted.
bool ReadEventRecord(char tag, std::string_view payload, Session& session, SessionEvent& last,
                     SessionEvent& e) {
  const bool good = DecodeEvent(tag, payload, last, e);
  if (e.kind == SessionEvent::Kind::Frame) ++session.frames;
  if (e.kind == SessionEvent::Kind::ClockReading) ++session.clockReadings;
  return good;
}

}  // namespace

// A 64-bit FNV-1a hash over the keys and values in list order, so the same entries in another
// order give another digest.
uint64_t StoreDigest(const std::vector<StoreEntry>& entries) {
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::string_view bytes) {
    for (const char c : bytes) {
      h ^= static_cast<uint8_t>(c);
      h *= 1099511628211ull;
    }
  };
  for (const StoreEntry& e : entries) {
    Out value;
    // The type goes in ahead of the value, so the int 0 and the float 0, whose four bytes are
    // equal, hash differently.
    value.Byte(static_cast<uint8_t>(e.value.index()));
    if (const auto* i = std::get_if<int32_t>(&e.value)) value.Fixed(*i);
    if (const auto* f = std::get_if<float>(&e.value)) value.Fixed(*f);
    if (const auto* s = std::get_if<std::string>(&e.value)) value.Text(*s);
    Out key;
    // Text puts the length first, so where a key ends and its value begins also counts.
    key.Text(e.key);
    mix(key.bytes);
    mix(value.bytes);
  }
  return h;
}

std::string DigestText(uint64_t digest) {
  // Sixteen hex digits and the terminator; leading zeros are kept, so 255 ends in ff after
  // fourteen zeros.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

// Closes the file without an end record, so a recording dropped before End reads back as
// incomplete.
SessionWriter::~SessionWriter() {
  if (file_) std::fclose(file_);
}

bool SessionWriter::Open(const std::filesystem::path& file, const SessionHeader& header,
                         std::string& error) {
  file_ = std::fopen(file.c_str(), "wb");
  if (!file_) {
    error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  path_ = file;
  Out start;
  start.bytes.assign(kMagic, sizeof kMagic);
  start.Fixed(kSessionFormatVersion);
  std::fwrite(start.bytes.data(), 1, start.bytes.size(), file_);
  Out payload;
  PutHeader(payload, header);
  // The first frame is encoded against this state, so it must match what ReadHeaderRecord and the
  // SessionEvents constructor set up.
  last_ = {};
  last_.screenWidth = header.screenWidth;
  last_.screenHeight = header.screenHeight;
  Write('H', payload.bytes);
  if (failed_) error = "cannot write the recording " + file.string();
  return !failed_;
}

void SessionWriter::Write(char tag, const std::string& payload) {
  // Before Open and after End there is no file, and records are dropped silently.
  if (!file_) return;
  Out record;
  record.Byte(static_cast<uint8_t>(tag));
  record.Var(payload.size());
  record.bytes += payload;
  // The check is computed before its own bytes are appended, so it covers the tag, size and
  // payload. A five-byte payload makes a record of 1 + 1 + 5 + 2 = 9 bytes.
  record.Fixed(Check(record.bytes));
  // One write per record, handed to the system at once: a killed process leaves whole records.
  if ((std::fwrite(record.bytes.data(), 1, record.bytes.size(), file_) != record.bytes.size() ||
       std::fflush(file_) != 0) &&
      !failed_) {
    // Set on the first failure so that the message is printed once, not for every later record.
    failed_ = true;
    std::fprintf(stderr, "%s: the recording %s could not be written on; it ends here\n",
                 Identity().name.c_str(), path_.c_str());
  }
}

void SessionWriter::Frame(double seconds, const InputState& input, int32_t screenWidth,
                          int32_t screenHeight) {
  SessionEvent f;
  f.seconds = seconds;
  f.input = input;
  f.screenWidth = screenWidth;
  f.screenHeight = screenHeight;
  Out payload;
  PutFrame(payload, f, last_);
  Write('F', payload.bytes);
  // Moves on after the frame is encoded, as DecodeEvent does when reading; otherwise later
  // differences would be taken from the wrong frame.
  last_ = f;
  ++frames_;
}

void SessionWriter::Focus(bool paused, bool inFrame) {
  // Bit 0 is paused and bit 1 is inFrame, so a pause within a frame is 3.
  Write('P', std::string(1, static_cast<char>((paused ? 1 : 0) | (inFrame ? 2 : 0))));
}

void SessionWriter::Quit() {
  Write('Q', {});
}

void SessionWriter::ClockReading(const LocalDateTime& time) {
  Out payload;
  payload.Signed(time.utc.time_since_epoch().count());
  payload.Signed(time.offset.count());
  Write('T', payload.bytes);
}

void SessionWriter::Action(std::string_view action) {
  Out payload;
  payload.Text(action);
  Write('A', payload.bytes);
}

void SessionWriter::Checkpoint(const SessionCheckpoint& checkpoint) {
  Out payload;
  PutCheckpoint(payload, checkpoint);
  Write('C', payload.bytes);
}

// The frame count lets the reader notice missing frames. Clearing file_ makes a second End, or any
// later record, do nothing.
void SessionWriter::End(uint64_t storeDigest) {
  if (!file_) return;
  Out payload;
  payload.Var(static_cast<uint64_t>(frames_));
  payload.Fixed(storeDigest);
  Write('E', payload.bytes);
  std::fclose(file_);
  file_ = nullptr;
}

std::optional<Session> ReadSession(const std::filesystem::path& file, std::string& error) {
  std::string bytes, problem;
  const std::string name = file.string();
  switch (ReadRegularFile(file, kMaxSessionBytes, bytes, problem)) {
    case FileRead::kRead:
      return ReadSessionBytes(std::move(bytes), name, error);
    case FileRead::kMissing:
      error = "cannot read the recording " + name + ": there is no such file";
      return std::nullopt;
    case FileRead::kRefused:
      error = "cannot read the recording " + name + ": it " + problem;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Session> ReadSessionBytes(std::string bytes, const std::string& name,
                                        std::string& error) {
  if (!ReadStart(bytes, name, error)) return std::nullopt;
  Session session;
  SessionEvent last, e;
  // Records start at byte 10, after the eight-byte mark and the two-byte format number.
  size_t pos = sizeof kMagic + 2;
  bool haveHeader = false;
  auto fail = [&](const std::string& what, size_t at, const char* after = "") {
    error = name + what + " at byte " + std::to_string(at) + " (after frame " +
            std::to_string(session.frames) + ")" + after;
    return std::nullopt;
  };
  while (pos < bytes.size()) {
    // ReadRecord moves pos past the record, so its start is kept for the error messages.
    const size_t at = pos;
    if (session.complete) return fail(" is damaged: there is more after its end", at);
    char tag = 0;
    std::string_view payload;
    const RecordRead read = ReadRecord(bytes, pos, tag, payload);
    if (read == RecordRead::kCutOff) return fail(" is cut off", at, ", inside a record");
    if (read == RecordRead::kFailsCheck) return fail(" is damaged: a record fails its check", at);
    // One test for two cases: a header when there is one already, or another record before the
    // header.
    if ((tag == 'H') == haveHeader)
      return fail(haveHeader ? " is damaged: a second header" : " is damaged: no header", at);
    bool good = true;
    if (tag == 'H') {
      good = ReadHeaderRecord(payload, session, last);
      haveHeader = true;
      // By now pos is past the header, which is where SessionEvents starts.
      session.firstEvent = pos;
    } else if (tag == 'E') {
      good = ReadEndRecord(payload, session);
    } else {
      good = ReadEventRecord(tag, payload, session, last, e);
    }
    if (!good) return fail(" is damaged: a record does not read", at);
  }
  if (!haveHeader) {
    error = name + " is cut off before its header";
    return std::nullopt;
  }
  // Moved only after the loop, because the payload views point into bytes.
  session.bytes = std::make_shared<const std::string>(std::move(bytes));
  return session;
}

SessionEvents::SessionEvents(const Session& session)
    : bytes_(session.bytes), pos_(session.firstEvent) {
  last_.screenWidth = session.header.screenWidth;
  last_.screenHeight = session.header.screenHeight;
}

bool SessionEvents::Next(SessionEvent& event, uint32_t kinds) {
  while (bytes_ && pos_ < bytes_->size()) {
    char tag = 0;
    std::string_view payload;
    // The session was checked when it was read: every record reads.
    if (ReadRecord(*bytes_, pos_, tag, payload) != RecordRead::kRead || tag == 'E') break;
    if (!DecodeEvent(tag, payload, last_, event)) break;
    // Unwanted kinds are skipped only after decoding, because a later frame may build on a skipped
    // one through last_. A mask of 0 accepts every kind.
    if (kinds == 0 || (kinds & KindBit(event.kind))) return true;
  }
  // Jumping to the end makes each later call return false at once.
  pos_ = bytes_ ? bytes_->size() : 0;
  return false;
}

bool CopySession(const Session& session, const SessionHeader& header,
                 const std::filesystem::path& file, std::string& error,
                 const std::function<void(SessionEvent&)>& change) {
  SessionWriter w;
  if (!w.Open(file, header, error)) return false;
  SessionEvents events(session);
  SessionEvent e;
  while (events.Next(e)) {
    using K = SessionEvent::Kind;
    // The change works on the caller's copy, so the reader still decodes against the original
    // frames while the writer encodes against the changed ones.
    if (change) change(e);
    if (e.kind == K::Frame) w.Frame(e.seconds, e.input, e.screenWidth, e.screenHeight);
    if (e.kind == K::Focus) w.Focus(e.paused, e.inFrame);
    if (e.kind == K::Quit) w.Quit();
    if (e.kind == K::ClockReading) w.ClockReading(e.time);
    if (e.kind == K::Action) w.Action(e.action);
    if (e.kind == K::Checkpoint) w.Checkpoint(e.checkpoint);
  }
  // An incomplete session stays incomplete in the copy. The digest is carried over as recorded,
  // while the frame count is the new writer's own.
  if (session.complete) w.End(session.storeDigest);
  return true;
}

}  // namespace engine
