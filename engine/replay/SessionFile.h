#pragma once
// A session recording: everything that went into a session from outside, so that playing it
// back reproduces the session exactly. The file is written as the session goes, one record at a
// time, so a killed process leaves a recording that plays up to its last frame.
//
//   "PRISMRPL" (8 bytes), format version (2 bytes, little-endian)
//   records: tag (1 byte), payload length (varint), payload, check (2 bytes: the low half of
//            the CRC-32 of tag, length and payload)
//
// The first record is the header ('H'); then frames ('F'), focus changes ('P'), the quit
// hooks ('Q'), clock readings ('T'), actions done between frames ('A') and checkpoints ('C':
// the scene, the ball's place and the store's changes, every so many frames), in the order
// they happened; a finished recording ends with 'E' (frames played and the final store's
// digest). Numbers are little-endian; varints are LEB128, signed ones zigzagged. A frame
// stores only what changed since the frame before (see SessionFile.cpp), so an idle headless
// frame takes 5 bytes and a frame with a dragged pointer 17.
//
// A replay holds the file's bytes (at most kMaxSessionBytes) and decodes one record at a time
// as it plays (SessionEvents), so what it holds stays the size of the file.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Config.h"
#include "engine/store/ProgressStore.h"

namespace engine {

inline constexpr uint16_t kSessionFormatVersion = 2;
// Far beyond any real recording (a ten-minute session is a few hundred kilobytes, 36,000
// frames), and small enough that a hostile file cannot make a replay hold much.
inline constexpr uintmax_t kMaxSessionBytes = uintmax_t{16} << 20;

// How the session started.
struct SessionHeader {
  uint64_t seed = 0;
  // As recorded; a replay plays it only when it names one of the game's scenes.
  int64_t bootScene = 0;
  // What the app set before booting, in a form it reads back (empty: nothing).
  std::string launch;
  // Which services the session ran on: the local advert network and analytics log, or the
  // recording stand-ins.
  bool localAdverts = false;
  bool localAnalytics = false;
  bool localVibration = false;
  GameConfig config;
  int32_t screenWidth = 1080;
  int32_t screenHeight = 1920;
  // A digest of the content the session played (0: not known).
  uint64_t contentDigest = 0;
  // The progress store's keys and values at the start.
  std::vector<StoreEntry> store;
};

// A key's value after a checkpoint; none when the key was deleted.
struct StoreChange {
  std::string key;
  std::optional<StoreValue> value;
};

// Where the session stood after a frame: a replay that stands elsewhere went its own way.
struct SessionCheckpoint {
  int64_t frame = 0;
  int32_t scene = -1;  // the active scene's index, -1 for none
  std::optional<Vector3> ball;
  // The store's keys that changed since the checkpoint before (the header's store for the
  // first one), in key order.
  std::vector<StoreChange> store;
};

struct SessionEvent {
  enum class Kind : uint8_t { Frame, Focus, Quit, ClockReading, Action, Checkpoint };
  Kind kind = Kind::Frame;
  // Frame: its real time, the input fed to it and the screen size it ran at.
  double seconds = 0;
  InputState input;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  // Focus: paused or resumed; inFrame when it happened while the frame's input was fed.
  bool paused = false;
  bool inFrame = false;
  LocalDateTime time;  // ClockReading
  std::string action;  // Action
  SessionCheckpoint checkpoint;
};

struct Session {
  SessionHeader header;
  int64_t frames = 0;
  int64_t clockReadings = 0;
  // From the end record; a recording without one stopped early (a killed process).
  bool complete = false;
  uint64_t storeDigest = 0;
  // The file, whose records after the header SessionEvents decodes.
  std::shared_ptr<const std::string> bytes;
  size_t firstEvent = 0;
};

// Reads and checks a whole recording. nullopt, with one line in error, for a file that cannot
// be read, is not a recording, has another format version, is damaged or ends inside a record.
std::optional<Session> ReadSession(const std::filesystem::path& file, std::string& error);
std::optional<Session> ReadSessionBytes(std::string bytes, const std::string& name,
                                        std::string& error);

// The events of a checked session, decoded one at a time in the order they happened.
class SessionEvents {
 public:
  explicit SessionEvents(const Session& session);
  // The next event of a kind in `kinds` (a bit per Kind; all when 0); false at the end.
  bool Next(SessionEvent& event, uint32_t kinds = 0);

 private:
  std::shared_ptr<const std::string> bytes_;
  size_t pos_ = 0;
  SessionEvent last_;  // the frame before, which the next frame is stored against
};
inline constexpr uint32_t KindBit(SessionEvent::Kind kind) {
  return uint32_t{1} << static_cast<uint32_t>(kind);
}

// Writes a session's header and events to another file: a recording copied, or edited (each
// event passes through `change` first, when given).
bool CopySession(const Session& session, const SessionHeader& header,
                 const std::filesystem::path& file, std::string& error,
                 const std::function<void(SessionEvent&)>& change = {});

// A hash of the keys and values (FNV-1a, 64 bits over each key, its type and its value's bytes,
// in key order), the same for the same store on every machine.
uint64_t StoreDigest(const std::vector<StoreEntry>& entries);
std::string DigestText(uint64_t digest);

class SessionWriter {
 public:
  SessionWriter() = default;
  ~SessionWriter();
  SessionWriter(const SessionWriter&) = delete;
  SessionWriter& operator=(const SessionWriter&) = delete;

  // Creates (or replaces) the file and writes the header; false with a message on failure.
  bool Open(const std::filesystem::path& file, const SessionHeader& header, std::string& error);
  bool isOpen() const { return file_ != nullptr; }

  void Frame(double seconds, const InputState& input, int32_t screenWidth, int32_t screenHeight);
  void Focus(bool paused, bool inFrame);
  void Quit();
  void ClockReading(const LocalDateTime& time);
  void Action(std::string_view action);
  void Checkpoint(const SessionCheckpoint& checkpoint);
  // Writes the end record and closes the file.
  void End(uint64_t storeDigest);

 private:
  void Write(char tag, const std::string& payload);

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  bool failed_ = false;
  int64_t frames_ = 0;
  // The frame before, which the next frame is stored against.
  SessionEvent last_;
};

}  // namespace engine
