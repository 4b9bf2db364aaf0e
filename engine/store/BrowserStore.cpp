/*
 * Holds keyed values and a ledger in memory and mirrors them to named text slots. The constructor
 * reads the slots, then completes a batch that was left behind. A setter changes values_ first and
 * notes the key in pending_; Flush writes the noted keys, at once or when the outermost batch
 * closes. Two or more changes are first written together into one batch slot, so that an
 * interruption between the single writes can be made good at the next opening. What fails to be
 * written stays noted for the next Flush.
 */
#include "engine/store/BrowserStore.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/platform/AppIdentity.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string Hex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // A plain char may be signed; bytes from 0x80 up would then give a negative table index.
    const auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::optional<std::string> Unhex(std::string_view text) {
  if (text.size() % 2) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
    // from_chars stops at the first non-digit, so "4g" reads as 4; only the end check rejects it.
    if (ec != std::errc() || end != text.data() + i + 2) return std::nullopt;
    out += static_cast<char>(v);
  }
  return out;
}

// Text the page keeps as it is: well-formed UTF-8 without NUL (a JavaScript string holds any
// other byte sequence only after replacing it).
bool KeepsAsText(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length; 0 stands for NUL, a stray continuation byte or an
    // impossible lead.
    const size_t n = c == 0           ? 0
                     : c < 0x80       ? 1
                     : (c >> 5) == 6  ? 2
                     : (c >> 4) == 14 ? 3
                     : (c >> 3) == 30 ? 4
                                      : 0;
    if (n == 0 || i + n > s.size()) return false;
    // The mask strips the length bits from the lead byte. For C3 A9, n is 2: C3 & 1f is 3, and the
    // loop makes (3 << 6) | 29 = E9.
    uint32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (size_t k = 1; k < n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // The smallest code point that needs each length, indexed by n. C0 80 decodes to 0, below
    // 0x80, so this overlong form is refused, as are surrogates.
    constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += n;
  }
  return true;
}

}  // namespace

// The first letter tags the type for Decode: 5 becomes "i5" and 1.0f becomes "f3f800000". A float
// travels as its bits, so it comes back exactly, and text the page would alter goes as hex: a lone
// FF byte becomes "xff".
std::string BrowserStore::Encode(const StoreValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return "i" + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    uint32_t raw = 0;
    std::memcpy(&raw, f, sizeof raw);
    char bits[9];
    std::snprintf(bits, sizeof bits, "%08x", static_cast<unsigned>(raw));
    return std::string("f") + bits;
  }
  const std::string& s = std::get<std::string>(value);
  return KeepsAsText(s) ? "s" + s : "x" + Hex(s);
}

std::optional<StoreValue> BrowserStore::Decode(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::string_view body = std::string_view(text).substr(1);
  switch (text[0]) {
    case 'i': {
      int32_t v = 0;
      const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
      // The whole body must be used up: "i12x" is refused rather than read as 12.
      if (ec != std::errc() || end != body.data() + body.size() || body.empty()) break;
      return v;
    }
    case 'f': {
      uint32_t bits = 0;
      // Encode pads to eight digits, so any other length is damage.
      if (body.size() != 8) break;
      const auto [end, ec] = std::from_chars(body.data(), body.data() + 8, bits, 16);
      if (ec != std::errc() || end != body.data() + 8) break;
      float v = 0;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    case 's':
      return std::string(body);
    case 'x':
      if (auto s = Unhex(body)) return *s;
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::string BrowserStore::Prefix() {
  return Identity().name + ".";
}
// The ':' keeps this slot and the ledger's outside Prefix(), which ends in '.', so neither is
// taken for a key when slots are listed.
std::string BrowserStore::BatchSlot() {
  return Identity().name + ":batch";
}
std::string BrowserStore::LedgerSlot() {
  return Identity().name + ":ledger";
}

BrowserStore::BrowserStore(std::unique_ptr<StorageSlots> slots) : slots_(std::move(slots)) {
  const std::string prefix = Prefix();
  for (const auto& [name, text] : slots_->List(prefix)) {
    const std::optional<StoreValue> value = Decode(text);
    if (!value || name.compare(0, prefix.size(), prefix) != 0) continue;
    Take(name.substr(prefix.size()), value);
  }
  for (const auto& [name, text] : slots_->List(LedgerSlot()))
    if (name == LedgerSlot()) ReadLedger(text);
  // Last, because the batch is newer than the single slots read above and must override them.
  FinishBatch();
}

// Changes memory only and notes nothing in pending_, so loading a slot does not cause it to be
// written back.
void BrowserStore::Take(const std::string& key, const std::optional<StoreValue>& value) {
  if (!value) {
    values_.DeleteKey(key);
    return;
  }
  values_.Set(key, *value);
}

// The ledger slot: a row a line, its fields split by tabs.
std::string BrowserStore::EncodeLedger(const std::vector<LedgerRow>& rows) {
  std::string text;
  for (const LedgerRow& r : rows)
    text += r.time + '\t' + r.purse + '\t' + std::to_string(r.amount) + '\t' +
            std::to_string(r.balance) + '\t' + r.source + '\n';
  return text;
}

std::vector<LedgerRow> BrowserStore::DecodeLedger(std::string_view text) {
  std::vector<LedgerRow> rows;
  while (!text.empty()) {
    // A last line without a newline runs to the end of the text.
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    std::string_view fields[5];
    size_t n = 0;
    for (; n < 5 && !line.empty(); ++n) {
      // The fifth field takes the rest of the line, tabs included.
      const size_t tab = n < 4 ? line.find('\t') : line.size();
      if (tab == std::string_view::npos) break;
      fields[n] = line.substr(0, tab);
      line.remove_prefix(std::min(tab + 1, line.size()));
    }
    LedgerRow row{std::string(fields[0]), std::string(fields[1]), 0, 0, std::string(fields[4])};
    auto number = [](std::string_view f, int32_t& out) {
      const auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), out);
      return ec == std::errc() && p == f.data() + f.size() && !f.empty();
    };
    // A damaged line is skipped; the check of the ledger shows where it broke.
    if (n == 5 && number(fields[2], row.amount) && number(fields[3], row.balance))
      rows.push_back(std::move(row));
  }
  return rows;
}

// The batch slot: the ledger's text ("-" when it did not change), then for each key, its
// length, ':', the key, then its value's text the same way ("-" for a delete); the ledger's
// text is written the same way first.
bool BrowserStore::WriteBatch() {
  std::string text;
  // Lengths count bytes, so a part may hold colons or digits without escaping. With the ledger
  // unchanged and "gold" set to 5, the text is "1:-4:gold2:i5".
  auto field = [&text](std::string_view part) {
    text += std::to_string(part.size());
    text += ':';
    text += part;
  };
  field(ledgerChanged_ ? EncodeLedger(values_.Ledger()) : std::string("-"));
  for (const std::string& key : pending_) {
    // Looked up now, not when the key was noted, so the latest value goes out. Encoded values
    // start with a type letter, so none can be mistaken for "-".
    const StoreValue* value = values_.Find(key);
    field(key);
    field(value ? Encode(*value) : std::string("-"));
  }
  if (!slots_->Set(BatchSlot(), text)) return false;
  batchOnPage_ = true;
  return true;
}

void BrowserStore::FinishBatch() {
  std::string text;
  for (const auto& [name, slot] : slots_->List(BatchSlot()))
    if (name == BatchSlot()) text = slot;
  if (text.empty()) return;
  // Set before parsing, so a slot that does not parse is still removed by the next Flush that
  // succeeds.
  batchOnPage_ = true;
  std::string_view rest = text;
  auto field = [&rest](std::string& out) {
    size_t n = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    const size_t digits = static_cast<size_t>(end - rest.data());
    // The length is compared with what remains after the colon; adding it to an offset instead
    // could overflow on a huge number.
    if (ec != std::errc() || digits >= rest.size() || rest[digits] != ':' ||
        rest.size() - digits - 1 < n)
      return false;
    out = rest.substr(digits + 1, n);
    rest.remove_prefix(digits + 1 + n);
    return true;
  };
  // A slot that does not read whole was never complete: nothing of it was applied.
  std::vector<std::pair<std::string, std::optional<StoreValue>>> changes;
  std::string ledger, key, value;
  if (!field(ledger)) return;
  while (!rest.empty()) {
    if (!field(key) || !field(value)) return;
    std::optional<StoreValue> decoded = Decode(value);
    // "-" does not decode either, but it means a delete, so only other undecodable text rejects
    // the batch.
    if (!decoded && value != "-") return;
    changes.emplace_back(key, std::move(decoded));
  }
  for (const auto& [k, v] : changes) {
    Take(k, v);
    // The single slots may hold any part of the batch, so its keys are noted again and Flush
    // rewrites them.
    pending_.insert(k);
  }
  if (ledger != "-") {
    ReadLedger(ledger);
    ledgerChanged_ = true;
  }
  Flush();
}

void BrowserStore::ReadLedger(std::string_view text) {
  // The constructor may already have filled the ledger from its own slot; without clearing it, the
  // batch's rows would be added a second time.
  values_.DeleteLedger();
  for (const LedgerRow& row : DecodeLedger(text)) values_.AppendLedger(row);
}

void BrowserStore::AppendLedger(const LedgerRow& row) {
  values_.AppendLedger(row);
  ledgerChanged_ = true;
  if (depth_ == 0) Flush();
}

bool BrowserStore::Write(const std::string& key) {
  const std::string name = Prefix() + key;
  const StoreValue* value = values_.Find(key);
  // A key missing from values_ was deleted, so its slot is removed.
  return value ? slots_->Set(name, Encode(*value)) : slots_->Remove(name);
}

void BrowserStore::Changed(std::string_view key) {
  pending_.emplace(key);
  // Flush reads values_ at once here, so a setter must change the value before calling this.
  if (depth_ == 0) Flush();
}

void BrowserStore::EndBatch() {
  // Only the call that brings depth_ to 0 flushes; a surplus call does nothing.
  if (depth_ > 0 && --depth_ == 0) Flush();
}

void BrowserStore::Flush() {
  // One change is a single slot write and needs no batch; one key plus the ledger already counts
  // as two. If the batch slot is refused, no single slot is touched.
  bool ok = pending_.size() + (ledgerChanged_ ? 1 : 0) < 2 || WriteBatch();
  for (auto it = pending_.begin(); ok && it != pending_.end();) {
    ok = Write(*it);
    // Erased only once written; the first failure ends the loop and leaves the rest noted.
    if (ok) it = pending_.erase(it);
  }
  if (ok && ledgerChanged_) {
    const std::vector<LedgerRow> ledger = values_.Ledger();
    ok = ledger.empty() ? slots_->Remove(LedgerSlot())
                        : slots_->Set(LedgerSlot(), EncodeLedger(ledger));
    ledgerChanged_ = !ok;
  }
  // Once every key of it is on the page the batch slot goes, or the next opening would apply it
  // over later changes.
  if (ok && batchOnPage_) {
    ok = slots_->Remove(BatchSlot());
    batchOnPage_ = !ok;
  }
  if (!ok) {
    // One message for a run of failures; a Flush that succeeds arms it again.
    if (!reported_)
      std::fprintf(stderr,
                   "%s: the browser refused to keep the progress (its storage is full "
                   "or blocked); it is kept for this visit and tried again with every change\n",
                   Identity().name.c_str());
    reported_ = true;
    return;
  }
  reported_ = false;
}

void BrowserStore::SetInt(std::string_view key, int32_t value) {
  values_.SetInt(key, value);
  Changed(key);
}
void BrowserStore::SetFloat(std::string_view key, float value) {
  values_.SetFloat(key, value);
  Changed(key);
}
void BrowserStore::SetString(std::string_view key, std::string_view value) {
  values_.SetString(key, value);
  Changed(key);
}
void BrowserStore::DeleteKey(std::string_view key) {
  values_.DeleteKey(key);
  Changed(key);
}
void BrowserStore::DeleteAll() {
  // Also the slots this visit never read (values another tab wrote since).
  for (const StoreEntry& e : values_.Entries()) pending_.insert(e.key);
  for (const auto& slot : slots_->List(Prefix()))
    pending_.insert(slot.first.substr(Prefix().size()));
  // After the keys are collected, since it empties their source; Write then finds no value for
  // them and removes their slots.
  values_.DeleteAll();
  ledgerChanged_ = true;
  if (depth_ == 0) Flush();
}

}  // namespace engine
