#pragma once
// The game scene's sounds for its controls: every control clicks as it is
// touched, and a few play what came of the tap (a sale's bell, a purchase, a
// refusal's buzz, a win). The game's operations stay silent; the sounds are
// bound here, around them, by what the tap changed.

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class gm;

namespace sounds {

// Clips by name, as the game scene's clip list holds them.
inline constexpr const char* kSell = "sell";
inline constexpr const char* kBuy = "buy";
inline constexpr const char* kRefusal = "error";
inline constexpr const char* kWin = "win";
inline constexpr const char* kBounce = "bounce";
inline constexpr const char* kScore = "score";

// The id of the clip of that name in the game's list, -1 when it has none.
int clipId(const gm& game, const std::string& name);
// Plays the clip of that name; nothing when the game has none.
void play(gm& game, const std::string& name);

// What a tap came to: called after the button's own handlers, it names the
// clip to play (empty for none).
using Verdict = std::function<std::string()>;
// Called before the handlers, it looks at what the tap may change and hands
// back the verdict that compares.
using Outcome = std::function<Verdict()>;
// The button plays the clip its outcome names after its handlers have run.
void bindOutcome(eng::Button& button, gm& game, Outcome outcome);
// A tap that changes what `measure` reads came off and plays what
// `onSuccess` names; one that leaves it as it was was refused.
Outcome changesOrRefused(std::function<double()> measure, std::function<std::string()> onSuccess);
Outcome changesOrRefused(std::function<double()> measure, const std::string& onSuccess);

// How many slots of a storage hold an item.
int itemsIn(const eng::ObjectRef& storage);

// Every control under `root` clicks before its own handlers run: a held
// control as it is pressed, a button as it is tapped, a toggle, slider or
// drop-down as its value changes. Bound after every other handler.
void bindClicks(eng::Object& root, gm& game);

}  // namespace sounds
}  // namespace bb
