#pragma once
// The designer's check of a level's economy: what it holds (collections by kind, weight, worth), what
// the first upgrades cost there and how many of them its worth buys, from which scale level enough of
// it fits through the hole to move on, and how a player fares under the game's rules: every level
// begins with the first hole (the upgrades bought in a level last only there), so the player swallows
// what fits, empties the full hole at the sell point, buys what that level's sales afford (the cheapest
// upgrade each time, scale first while something lying is too big for the opening) and sees what fits
// then. Only the gold left over goes on to the next level.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/setting/GameSettingSo.h"
#include "base/util/Decimal.h"
#include "tools/levelauthor/KindCatalog.h"
#include "tools/levelauthor/LevelRecipe.h"

namespace Tools {

struct Upgrades {
    int speed = 0, scale = 0, capacity = 0;
};

using KindCounts = std::vector<std::pair<const CollectionKind*, int>>;  // smallest kind first

struct LevelBalance {
    std::string name;
    int tier = 0;
    KindCounts counts;  // present kinds only
    int collections = 0;
    long long weight = 0;
    KivGF::Decimal worth;
    double growth = 0;         // worth over the level before's; 0 for the first
    KivGF::Decimal prices[3];  // the 1st, 2nd and 3rd level of an upgrade here (the same for each kind)
    int buys = 0;              // how many of the nine (three of each kind) the worth buys, cheapest first
    int needScale = -1;        // the least scale level at which the level's share to move on fits; -1: none
    float firstHoleShare = 0;  // the share of the collections that fits the first hole (scale level 0)
    Upgrades reached;          // the player's upgrades when nothing more fits, each counted from 0
    int trips = 0;             // full holes (and the last part-filled one) emptied at the sell point
    float share = 0;           // the share of the collections the player takes
    KindCounts left;           // what stays lying, too big for the opening the player reached
    bool finishable = false;   // that share reaches CollectRatioToNextLevel
};

class BalanceSheet {
public:
    // `ringRadius`: the hole's opening at scale 1, in metres.
    BalanceSheet(const KivGF::GameSettingSo& settings, float ringRadius) : _s(settings), _ring(ringRadius) {}

    // The radius of the hole's opening at scale 1: the GroundOpening on the Player template's "Body".
    static bool ReadOpening(const std::filesystem::path& assetRoot, float& radius, std::string& error);

    // The opening's radius at a scale level, and whether a kind drops through it (with a little room).
    float Opening(int scaleLevel) const;
    bool Fits(const CollectionKind& kind, int scaleLevel) const;
    // The least scale level (up to 40) at which the kind fits; -1 when none does.
    int FitsFrom(const CollectionKind& kind) const;

    // The next level in play order. The player starts it with the first hole and the gold the level
    // before left over.
    LevelBalance Add(const std::string& name, int tier, const std::vector<PlacedCollection>& collections);

    static std::string Line(const LevelBalance& b);
    // The two tables of the README: the kinds, and the levels with their balance.
    std::string Markdown(const KindCatalog& kinds, const std::vector<LevelBalance>& levels) const;

    static constexpr float kFitMargin = 0.05f;  // metres of room an object needs besides its footprint

private:
    KivGF::Decimal Price(int level, int tier) const;
    // How many collections the share to move on needs.
    int Target(int collections) const;
    static void Tally(const std::vector<PlacedCollection>& items, LevelBalance& b);
    // The player's go at a level, in scene order (the lane from its start); fills `b`'s play figures.
    void Play(const std::vector<PlacedCollection>& items, LevelBalance& b);
    // Spends the gold at the upgrade zone; `tooBig(scale)` tells whether anything lying needs a larger
    // opening than that scale level's.
    void Shop(Upgrades& u, int tier, const std::function<bool(int)>& tooBig);

    const KivGF::GameSettingSo& _s;
    float _ring;
    KivGF::Decimal _gold;
    KivGF::Decimal _lastWorth;
};

}  // namespace Tools
