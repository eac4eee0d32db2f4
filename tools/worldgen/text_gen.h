// Game texts for the generated world: names, sentences, long quest texts and
// localized variants, sprinkled with the awkward content a real database
// holds (quotes, backslashes, comment markers, line breaks, non-ASCII letters).
#pragma once

#include "rng.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wg {

// Number of distinct awkward fragments; fragment(k) returns the k-th one.
std::size_t awkwardCount();
std::string_view awkward(std::size_t k);

// Characters (not bytes) of a UTF-8 text.
std::size_t charCount(std::string_view s);
// Cuts a UTF-8 text to at most `maxChars` characters and `maxBytes` bytes,
// never inside a character.
std::string fit(std::string s, std::size_t maxChars, std::size_t maxBytes = SIZE_MAX);

// Ordinary sentence of a few words, ending in punctuation.
std::string sentence(Rng& rng);
// Sentence that also contains an awkward fragment when `awkwardIndex` is set
// (fragment awkwardIndex % awkwardCount()), otherwise a random one with the
// given chance in percent.
std::string richSentence(Rng& rng, std::optional<std::size_t> awkwardIndex, unsigned awkwardPercent);
// Paragraphs joined by "$B$B" up to roughly `targetBytes` bytes.
std::string prose(Rng& rng, std::size_t targetBytes, unsigned awkwardPercent);
// Text of exactly `bytes` bytes (valid UTF-8), made of prose.
std::string proseExact(Rng& rng, std::size_t bytes);

std::string creatureName(Rng& rng);
std::string creatureTitle(Rng& rng);
std::string itemName(Rng& rng, int itemClass);
std::string objectName(Rng& rng, int goType);
std::string questTitle(Rng& rng);
std::string characterName(Rng& rng, std::size_t index);

// Localized variant of `base` for locale 1..8 (koKR, frFR, deDE, zhCN, zhTW,
// esES, esMX, ruRU), cut to `maxChars`.
std::string localized(std::string_view base, int locale, std::size_t maxChars);

} // namespace wg
