/*
 * Works out how a level pays and plays, by adding up its items and simulating one player who
 * swallows, sells and buys upgrades. ReadOpening supplies the size of the first hole, which Fits
 * compares with each kind's footprint. Add then has to be called once per level in playing order,
 * because the gold left over and the last level's worth carry from one call to the next. Line and
 * Markdown only format the results and change nothing.
 */
#include "tools/levelauthor/LevelBalance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/util/MathUtil.h"
#include "gameplay/Upgrade.h"

namespace Tools {

using KivGF::Decimal;

namespace {

// Text that does not parse as a decimal counts as 0, so the item adds weight but no gold.
Decimal WorthOf(const PlacedCollection& c) {
    Decimal worth;
    return Decimal::TryParse(c.worth, worth) ? worth : Decimal(0);
}

std::string Money(const Decimal& d) {
    return KivGF::MathUtil::FormatCurrency(d, 1);
}

std::string Times(double growth) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fx", growth);
    return text;
}

std::string Percent(float share) {
    // Rounded down, so 0.996 shows as 99% and only a full share reads 100%. The small addition
    // keeps a whole percent that float rounding left a hair short.
    return std::to_string(static_cast<int>(std::floor(share * 100 + 1e-4f))) + "%";
}

void Count(KindCounts& counts, const CollectionKind* kind) {
    // Kinds are matched by address, so the items of a level must all point into the same catalog,
    // and it must not change while the counts are in use.
    auto it = std::find_if(counts.begin(), counts.end(), [&](auto& n) { return n.first == kind; });
    if (it == counts.end())
        counts.emplace_back(kind, 1);
    else
        ++it->second;
}

void SortBySize(KindCounts& counts) {
    // The same order as the catalog's, smallest first and then by name, so both tables list kinds
    // alike.
    std::sort(counts.begin(), counts.end(), [](auto& x, auto& y) {
        return x.first->footprint != y.first->footprint ? x.first->footprint < y.first->footprint
                                                        : x.first->name < y.first->name;
    });
}

std::string Kinds(const KindCounts& counts) {
    std::string s;
    for (auto& [k, n] : counts) s += (s.empty() ? "" : ", ") + std::to_string(n) + " " + k->name;
    return s;
}

}  // namespace

// Looks only at direct children of the root objects and takes the first match. The radius is
// written only on success; a missing or broken file ends in the same error as a missing child.
bool BalanceSheet::ReadOpening(const std::filesystem::path& assetRoot, float& radius, std::string& error) {
    const auto path = assetRoot / "GameMain/Entities/Player.prefab";
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const auto prefab = nlohmann::ordered_json::parse(ss.str(), nullptr, false);
    // The ring "Body" carries the opening; its scale on x widens it.
    if (!prefab.is_discarded() && prefab.contains("objects") && prefab["objects"].is_array())
        for (const auto& root : prefab["objects"])
            for (const auto& body : root.value("children", nlohmann::ordered_json::array())) {
                if (body.value("name", "") != "Body") continue;
                const auto scale = body.value("scale", nlohmann::ordered_json(1));
                // A scale may be an array, a single number or absent. With [1.2, 1, 1.2] and
                // radius 0.5 the opening is 0.6.
                const float sx = scale.is_array() && !scale.empty() && scale[0].is_number()
                                     ? scale[0].get<float>()
                                 : scale.is_number() ? scale.get<float>()
                                                     : 1.f;
                for (const auto& comp : body.value("components", nlohmann::ordered_json::array()))
                    if (comp.value("type", "") == "GroundOpening") {
                        radius =
                            sx * comp.value("fields", nlohmann::ordered_json::object()).value("radius", 0.5f);
                        return true;
                    }
            }
    error = path.string() + ": no child \"Body\" with a GroundOpening";
    return false;
}

float BalanceSheet::Opening(int scaleLevel) const {
    return _ring * KivGF::Upgrade::ScaleValue(_s, scaleLevel);
}

bool BalanceSheet::Fits(const CollectionKind& kind, int scaleLevel) const {
    // The tiny addition lets an item that fits exactly pass in spite of float rounding.
    return kind.footprint + kFitMargin <= Opening(scaleLevel) + 1e-5f;
}

int BalanceSheet::FitsFrom(const CollectionKind& kind) const {
    // The lowest level that is wide enough, searched up to 40; -1 means that none is.
    for (int level = 0; level <= 40; ++level)
        if (Fits(kind, level)) return level;
    return -1;
}

Decimal BalanceSheet::Price(int level, int tier) const {
    return KivGF::Upgrade::Price4Upgrade(_s, level, tier);
}

// The steps build on each other: Tally fills the worth that the purchases and the growth use, and
// Play needs the tier and the number of collections. The last worth is replaced only after the
// growth has been taken from it.
LevelBalance BalanceSheet::Add(const std::string& name, int tier,
                               const std::vector<PlacedCollection>& items) {
    LevelBalance b;
    b.name = name;
    b.tier = tier;
    b.collections = static_cast<int>(items.size());
    Tally(items, b);
    for (int i = 0; i < 3; ++i) b.prices[i] = Price(i, tier);
    // Nine upgrades, three of each kind at the same prices: cheapest first.
    Decimal left = b.worth;
    // Counts what this level's worth alone would buy, without gold saved earlier. With prices 10,
    // 20 and 40 and a worth of 75, three at 10 leave 45, two at 20 leave 5, and the count is 5.
    for (int i = 0; i < 3; ++i)
        for (int kind = 0; kind < 3; ++kind)
            if (left >= b.prices[i]) {
                left = left - b.prices[i];
                ++b.buys;
            }
    const int target = Target(b.collections);
    // A negative needScale means not found yet, and it stays negative if even level 40 admits too
    // few items.
    for (int level = 0; level <= 40 && b.needScale < 0; ++level) {
        int fit = 0;
        for (const PlacedCollection& c : items) fit += Fits(*c.kind, level) ? 1 : 0;
        if (fit >= target) b.needScale = level;
        // Taken in the first round, the only one at the starting size; an empty level gets 0
        // instead of a division by zero.
        if (level == 0) b.firstHoleShare = items.empty() ? 0 : static_cast<float>(fit) / b.collections;
    }
    Play(items, b);
    // Zero means there is nothing to compare with, and the printing leaves it out; 300 after 200
    // gives 1.5.
    b.growth = _lastWorth.IsZero() ? 0 : (b.worth / _lastWorth).ToDouble();
    _lastWorth = b.worth;
    return b;
}

// Rounded up, since part of an item cannot be taken: 0.9 of 11 is 9.9, so 10 are needed.
int BalanceSheet::Target(int collections) const {
    // The share is compared in single precision; a hair below the exact count keeps 0.9 x 10 at 9.
    return static_cast<int>(std::ceil(_s.CollectRatioToNextLevel * static_cast<float>(collections) - 1e-4f));
}

// Adds to what b already holds, so b has to come in with empty totals.
void BalanceSheet::Tally(const std::vector<PlacedCollection>& items, LevelBalance& b) {
    for (const PlacedCollection& c : items) {
        b.weight += c.kind->weight;
        b.worth = b.worth + WorthOf(c);
        Count(b.counts, c.kind);
    }
    SortBySize(b.counts);
}

// Goes over the items in passes. Each pass takes what fits in list order, selling whenever the
// hole is full, and a pass that takes nothing ends the play. Every other pass removes at least one
// item, so the loop ends.
void BalanceSheet::Play(const std::vector<PlacedCollection>& items, LevelBalance& b) {
    Upgrades u;  // the first hole: the logic levels start from 0 in every level
    std::vector<const PlacedCollection*> lying;
    for (const PlacedCollection& c : items) lying.push_back(&c);
    // Tells Shop whether a wider hole still has a use; it looks at what is lying at that moment,
    // so the answer changes as items go.
    auto tooBig = [&](int scale) {
        return std::any_of(lying.begin(), lying.end(), [&](auto* c) { return !Fits(*c->kind, scale); });
    };
    long long load = 0;
    Decimal loadWorth;
    // Shopping may raise u.scale in the middle of a pass, and the items that follow are tested
    // against the new size at once. Those already skipped wait for the next pass.
    auto sell = [&] {
        _gold = _gold + loadWorth;
        load = 0;
        loadWorth = Decimal();
        ++b.trips;
        Shop(u, b.tier, tooBig);
    };
    Shop(u, b.tier, tooBig);  // the gold brought from the level before
    int taken = 0;
    for (bool more = true; more;) {
        more = false;
        for (auto it = lying.begin(); it != lying.end();) {
            if (!Fits(*(*it)->kind, u.scale)) {
                ++it;
                continue;
            }
            // The item is added before the capacity is checked, so the last one may overfill the
            // hole: at capacity 10, a load of 9 plus a weight of 3 goes to the sell point as 12.
            load += (*it)->kind->weight;
            loadWorth = loadWorth + WorthOf(**it);
            // erase returns the item after the removed one, so the iterator must not be advanced
            // here as well.
            it = lying.erase(it);
            ++taken;
            more = true;
            // A full hole closes: it goes to the sell point before it takes more.
            if (load >= KivGF::Upgrade::CapacityValue(_s, u.capacity)) sell();
        }
        if (load > 0) sell();  // nothing more fits now: empty what there is, and see what fits then
    }
    b.reached = u;
    b.share = items.empty() ? 0 : static_cast<float>(taken) / static_cast<float>(items.size());
    // An empty level has a target of 0, which would count as reached, so it is ruled out
    // explicitly.
    b.finishable = !items.empty() && taken >= Target(b.collections);
    for (const PlacedCollection* c : lying) Count(b.left, c->kind);
    SortBySize(b.left);
}

// Buys until the gold does not cover the cheapest choice; the rest stays in _gold for the next
// sale or level. Each round must cost something for the loop to end, so prices have to be above
// zero.
void BalanceSheet::Shop(Upgrades& u, int tier, const std::function<bool(int)>& tooBig) {
    for (;;) {
        // The cheapest upgrade; on a tie scale while it opens the hole to something lying, then
        // capacity (fewer trips), then speed.
        int* pick = nullptr;
        // The order of this list is the tie rule, because only a strictly lower price replaces the
        // pick. Scale at 20 with capacity and speed at 10 picks capacity. Capacity and speed are
        // always candidates, so pick is never null afterwards.
        for (int* level : {&u.scale, &u.capacity, &u.speed}) {
            if (level == &u.scale && !tooBig(u.scale)) continue;
            if (!pick || Price(*level, tier) < Price(*pick, tier)) pick = level;
        }
        const Decimal price = Price(*pick, tier);
        if (_gold < price) return;
        _gold = _gold - price;
        // Raises the level inside u through the pointer, so the next round sees the price of the
        // following level.
        ++*pick;
    }
}

std::string BalanceSheet::Line(const LevelBalance& b) {
    std::string s = b.name + " (tier " + std::to_string(b.tier) + "): " + std::to_string(b.collections) +
                    " collections (" + Kinds(b.counts) + "); weight " + std::to_string(b.weight) +
                    "; worth " + Money(b.worth);
    // Growth is 0 when there was no earlier worth to compare with, and the remark is then dropped.
    if (b.growth > 0) s += " (" + Times(b.growth) + " the level before)";
    s += "; upgrades 1-3 cost " + Money(b.prices[0]) + ", " + Money(b.prices[1]) + ", " + Money(b.prices[2]) +
         " each (speed, scale, capacity); the worth buys " + std::to_string(b.buys) +
         " of those 9; enough to move on fits from scale level " +
         (b.needScale < 0 ? std::string("none") : std::to_string(b.needScale)) + ", and " +
         Percent(b.firstHoleShare) +
         " fits the first hole; starting from the first hole, as every level does, a player who sells what "
         "fits and buys the cheapest upgrade each time (scale first while something is too big) reaches "
         "scale " +
         std::to_string(b.reached.scale) + ", capacity " + std::to_string(b.reached.capacity) +
         " and speed " + std::to_string(b.reached.speed) + " with this level's sales, empties the hole " +
         std::to_string(b.trips) + " times and takes " + Percent(b.share);
    if (!b.left.empty()) s += ", leaving " + Kinds(b.left);
    if (!b.finishable) s += " -- NOT ENOUGH TO MOVE ON";
    return s;
}

// Builds two tables, one row per kind and one per level. The header, the alignment row and the
// data rows must keep the same number of columns, 7 in the first and 13 in the second. A scale
// level of -1 means that none was found, where Line writes "none".
std::string BalanceSheet::Markdown(const KindCatalog& kinds, const std::vector<LevelBalance>& levels) const {
    std::string s =
        "| kind | class | weight | worth (tier 0) | size (m from centre) | fits from scale level | drops |\n"
        "|---|---|---:|---:|---:|---:|---|\n";
    for (const CollectionKind& k : kinds.Kinds()) {
        char size[16];
        std::snprintf(size, sizeof size, "%.2f", k.footprint);
        s += "| " + k.name + " | " + k.type + " | " + std::to_string(k.weight) + " | " + k.worth + " | " +
             size + " | " + std::to_string(FitsFrom(k)) + " | " +
             (k.upgrade == "None" ? "" : k.upgrade + " boost") + " |\n";
    }
    // The leading line break makes a blank line, which ends the first table; without it Markdown
    // would read this header as another row.
    s += "\n| level | tier | collections by kind | weight | worth | upgrades 1 / 2 / 3 | buys | moves on "
         "from scale | fits the first hole | the player reaches scale, capacity, speed | trips to sell | "
         "takes | left lying |\n"
         "|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const LevelBalance& b : levels) {
        s += "| " + b.name + " | " + std::to_string(b.tier) + " | " + std::to_string(b.collections) + ": " +
             Kinds(b.counts) + " | " + std::to_string(b.weight) + " | " + Money(b.worth) +
             (b.growth > 0 ? " (" + Times(b.growth) + ")" : std::string()) + " | " + Money(b.prices[0]) +
             " / " + Money(b.prices[1]) + " / " + Money(b.prices[2]) + " | " + std::to_string(b.buys) +
             " of 9 | " + std::to_string(b.needScale) + " | " + Percent(b.firstHoleShare) + " | " +
             std::to_string(b.reached.scale) + ", " + std::to_string(b.reached.capacity) + ", " +
             std::to_string(b.reached.speed) + " | " + std::to_string(b.trips) + " | " + Percent(b.share) +
             " | " + Kinds(b.left) + " |\n";
    }
    return s;
}

}  // namespace Tools
