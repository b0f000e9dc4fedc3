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
    return std::to_string(static_cast<int>(std::floor(share * 100 + 1e-4f))) + "%";
}

}  // namespace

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
    return kind.footprint + kFitMargin <= Opening(scaleLevel) + 1e-5f;
}

int BalanceSheet::FitsFrom(const CollectionKind& kind) const {
    for (int level = 0; level <= 40; ++level)
        if (Fits(kind, level)) return level;
    return -1;
}

Decimal BalanceSheet::Price(int level, int tier) const {
    return KivGF::Upgrade::Price4Upgrade(_s, level, tier);
}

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
    for (int i = 0; i < 3; ++i)
        for (int kind = 0; kind < 3; ++kind)
            if (left >= b.prices[i]) {
                left = left - b.prices[i];
                ++b.buys;
            }
    const int target = Target(b.collections);
    for (int level = 0; level <= 40 && b.needScale < 0; ++level) {
        int fit = 0;
        for (const PlacedCollection& c : items) fit += Fits(*c.kind, level) ? 1 : 0;
        if (fit >= target) b.needScale = level;
    }
    b.before = _player;
    const int taken = PlaySimply(items, tier);
    b.after = _player;
    b.share = items.empty() ? 0 : static_cast<float>(taken) / static_cast<float>(items.size());
    b.finishable = !items.empty() && taken >= target;
    b.growth = _lastWorth.IsZero() ? 0 : (b.worth / _lastWorth).ToDouble();
    _lastWorth = b.worth;
    return b;
}

int BalanceSheet::Target(int collections) const {
    // The share is compared in single precision; a hair below the exact count keeps 0.9 x 10 at 9.
    return static_cast<int>(std::ceil(_s.CollectRatioToNextLevel * static_cast<float>(collections) - 1e-4f));
}

void BalanceSheet::Tally(const std::vector<PlacedCollection>& items, LevelBalance& b) {
    for (const PlacedCollection& c : items) {
        b.weight += c.kind->weight;
        b.worth = b.worth + WorthOf(c);
        auto it = std::find_if(b.counts.begin(), b.counts.end(), [&](auto& n) { return n.first == c.kind; });
        if (it == b.counts.end())
            b.counts.emplace_back(c.kind, 1);
        else
            ++it->second;
    }
    std::sort(b.counts.begin(), b.counts.end(), [](auto& x, auto& y) {
        return x.first->footprint != y.first->footprint ? x.first->footprint < y.first->footprint
                                                        : x.first->name < y.first->name;
    });
}

int BalanceSheet::PlaySimply(const std::vector<PlacedCollection>& items, int tier) {
    // Swallow what fits, sell it, buy cheapest first, and again while more fits.
    std::vector<PlacedCollection> left = items;
    int taken = 0;
    for (bool more = true; more;) {
        more = false;
        for (auto it = left.begin(); it != left.end();) {
            if (!Fits(*it->kind, _player.scale)) {
                ++it;
                continue;
            }
            _gold = _gold + WorthOf(*it);
            it = left.erase(it);
            ++taken;
            more = true;
        }
        for (int bought = 0; bought < 1000; ++bought) {
            int* cheapest = &_player.scale;
            for (int* u : {&_player.capacity, &_player.speed})
                if (Price(*u, tier) < Price(*cheapest, tier)) cheapest = u;
            const Decimal price = Price(*cheapest, tier);
            if (_gold < price) break;
            _gold = _gold - price;
            ++*cheapest;
        }
    }
    return taken;
}

std::string BalanceSheet::Line(const LevelBalance& b) {
    std::string kinds;
    for (auto& [k, n] : b.counts) kinds += (kinds.empty() ? "" : ", ") + std::to_string(n) + " " + k->name;
    std::string s = b.name + " (tier " + std::to_string(b.tier) + "): " + std::to_string(b.collections) +
                    " collections (" + kinds + "); weight " + std::to_string(b.weight) + "; worth " +
                    Money(b.worth);
    if (b.growth > 0) s += " (" + Times(b.growth) + " the level before)";
    s += "; upgrades 1-3 cost " + Money(b.prices[0]) + ", " + Money(b.prices[1]) + ", " + Money(b.prices[2]) +
         " each (speed, scale, capacity); the worth buys " + std::to_string(b.buys) +
         " of those 9; enough to move on fits from scale level " +
         (b.needScale < 0 ? std::string("none") : std::to_string(b.needScale)) +
         "; a player who sells what fits goes from scale " + std::to_string(b.before.scale) + " to " +
         std::to_string(b.after.scale) + " (speed " + std::to_string(b.after.speed) + ", capacity " +
         std::to_string(b.after.capacity) + ") and takes " + Percent(b.share);
    if (!b.finishable) s += " -- NOT ENOUGH TO MOVE ON";
    return s;
}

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
    s += "\n| level | tier | collections by kind | weight | worth | upgrades 1 / 2 / 3 | buys | moves on "
         "from scale "
         "| simple player: scale, speed, capacity after | takes |\n"
         "|---|---:|---|---:|---:|---:|---:|---:|---|---:|\n";
    for (const LevelBalance& b : levels) {
        std::string byKind;
        for (auto& [k, n] : b.counts)
            byKind += (byKind.empty() ? "" : ", ") + std::to_string(n) + " " + k->name;
        s += "| " + b.name + " | " + std::to_string(b.tier) + " | " + std::to_string(b.collections) + ": " +
             byKind + " | " + std::to_string(b.weight) + " | " + Money(b.worth) +
             (b.growth > 0 ? " (" + Times(b.growth) + ")" : std::string()) + " | " + Money(b.prices[0]) +
             " / " + Money(b.prices[1]) + " / " + Money(b.prices[2]) + " | " + std::to_string(b.buys) +
             " of 9 | " + std::to_string(b.needScale) + " | " + std::to_string(b.before.scale) + " → " +
             std::to_string(b.after.scale) + ", " + std::to_string(b.after.speed) + ", " +
             std::to_string(b.after.capacity) + " | " + Percent(b.share) + " |\n";
    }
    return s;
}

}  // namespace Tools
