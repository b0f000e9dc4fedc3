/*
 * Books what changed in the game since the previous frame to the level being played, and turns the
 * result into JSON or a text table. AfterFrame drives the counting: Segment opens, starts or
 * finishes a level entry, then the Count methods compare the game's running totals, gold and
 * boosts with the values the last frame left in the members. Ads and notes arrive outside that
 * path and go to whichever entry is current at that moment. Build assembles the entries and their
 * sums, and Write and Table both take their figures from it.
 */
#include "app/SessionSummary.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>

#include "ads/KivADEvent.h"
#include "app/RunReport.h"
#include "controller/Game.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoneyEntity.h"
#include "gameplay/MoneyEntityData.h"
#include "gameplay/PlayStats.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/Upgrade.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/GameEntry.h"

using namespace KivGF;
using SummaryJson = nlohmann::ordered_json;

namespace {

// Index order matches UiAndLogic, so one index picks the name, the UI level and the logic level of
// the same upgrade.
constexpr const char* kUpgradeNames[3] = {"Speed", "Scale", "Capacity"};

const char* AdTypeName(KivADType t) {
    switch (t) {
        case KivADType::Video:
            return "Video";
        case KivADType::RewardedVideo:
            return "RewardedVideo";
        case KivADType::Playable:
            return "Playable";
        case KivADType::Interstitial:
            return "Interstitial";
        case KivADType::OfferWall:
            return "OfferWall";
        case KivADType::Banner:
            return "Banner";
        case KivADType::Splash:
            return "Splash";
        case KivADType::Native:
            return "Native";
        case KivADType::Undefined:
            break;
    }
    return "Undefined";
}

// Without a game or its state machine this reports the loading state, on which Segment returns
// early and CountPlay measures no idle time.
GameFsmState FlowState() {
    Game* g = Game::TryInstance();
    return g && g->Fsm ? g->Fsm->CurrentStateKey() : GameFsmState::GameFsmStateLoadNextLevel;
}

UserComponent& User() {
    return Framework::GameEntry::GetComponent<UserComponent>();
}

void UiAndLogic(const UserData& d, int ui[3], int logic[3]) {
    ui[0] = d.UISpeedLevel, ui[1] = d.UIScaleLevel, ui[2] = d.UICapacityLevel;
    logic[0] = d.LogicSpeedLevel, logic[1] = d.LogicScaleLevel, logic[2] = d.LogicCapacityLevel;
}

// {"a": 2, "b": 3} gives a total of 5. Starting from object() makes an empty map come out as {}
// rather than null.
SummaryJson Counts(const std::map<std::string, int>& byKind) {
    int total = 0;
    SummaryJson kinds = SummaryJson::object();
    for (const auto& [kind, n] : byKind) total += n, kinds[kind] = n;
    return {{"total", total}, {"byKind", kinds}};
}

// A key missing in `to` starts at zero, so both maps may hold different keys. The mapped type
// needs +=, which Upgrades lacks; Build therefore adds those field by field.
template <class Map>
void AddInto(Map& to, const Map& from) {
    for (const auto& [k, v] : from) to[k] += v;
}

// The counts that grew from `seen` to `now`, added to `into`; `seen` becomes `now`.
void Grown(const std::map<std::string, int>& now, std::map<std::string, int>& seen,
           std::map<std::string, int>& into) {
    // A kind met for the first time is compared with 0. `was` follows the counter down as well:
    // after 5, 2, 4 the last step adds 2, and the fall itself adds nothing.
    for (const auto& [kind, n] : now) {
        int& was = seen[kind];
        if (n > was) into[kind] += n - was;
        was = n;
    }
}

}  // namespace

// The handler captures `this`, so the object must stay at its address while subscribed. OnAd uses
// only _levels and _before, which are declared ahead of _ads and so outlive the subscription.
SessionSummary::SessionSummary()
    : _ads(KivADEvent::EventId,
           [this](const void* sender, const Framework::GameEventArgs& e) { OnAd(sender, e); }) {
    for (const char* name : kUpgradeNames) _before.upgrades[name];
    for (const char* name : {"Capacity", "Scale", "Sell"}) _before.boosts[name];
}

SessionSummary::~SessionSummary() = default;

// ===================================================================================================
// [SECTION] watching
// ===================================================================================================

SessionSummary::Level& SessionSummary::Current() {
    // The reference points into the vector and goes stale when Segment adds a level, so fetch it
    // anew rather than keep it across frames.
    return _levels.empty() ? _before : _levels.back();
}

void SessionSummary::AfterFrame() {
    _seconds = Engine::Time::time();
    // Segment comes first because it may open the entry that this frame's changes belong to.
    // CountPlay must precede CountGold: both compare against _creditedSeen, and only CountGold
    // moves it on.
    Segment();
    Level& l = Current();
    CountPlay(l);
    CountGold(l);
    CountBoosts(l);
}

// Which level the frame belongs to: a new entry on the first frame a new level waits for its touch.
void SessionSummary::Segment() {
    const GameFsmState state = FlowState();
    const bool inLevel =
        state == GameFsmState::GameFsmStateReadyGo || state == GameFsmState::GameFsmStatePlaying;
    // In other states the last entry stays current and its clock marks stay untouched.
    if (!inLevel && state != GameFsmState::GameFsmStateGoNext) return;
    const UserData& d = User().Data();
    Game* game = Game::TryInstance();
    LevelReader* reader = LevelReader::TryInstance();
    // The shown level number alone separates entries, so playing the same level again goes on in
    // the same entry.
    if (inLevel && (_levels.empty() || _levels.back().level != d.UiLevelId)) {
        Level l;
        l.level = d.UiLevelId;
        l.logicLevelId = d.LogicLevelId;
        l.name = game ? game->CurrentLevelName : "";
        l.goldStart = User().GetGold();
        // Indexing creates the zero entries, so an upgrade or boost that was not used still
        // appears in the JSON.
        for (const char* name : kUpgradeNames) l.upgrades[name];
        for (const char* name : {"Capacity", "Scale", "Sell"}) l.boosts[name];
        if (_levels.empty()) {
            // The start-up's ads and anything else before the first touch belong to the first level.
            AddInto(l.ads, _before.ads);
            l.rewarded = _before.rewarded;
            // On the very first frame watched CountGold has not run yet, so _before holds no gold
            // and the amount read above stands.
            l.goldStart = _goldKnown ? _before.goldStart : l.goldStart;
        }
        _levels.push_back(std::move(l));
        _progressAt = _seconds;
    }
    if (_levels.empty()) return;
    Level& l = _levels.back();
    // Runs once per entry. Restarting the idle mark here keeps the wait for the first touch out of
    // longestIdle.
    if (state == GameFsmState::GameFsmStatePlaying && !l.started) {
        l.started = true;
        l.startedAt = _seconds;
        _progressAt = _seconds;
    }
    // Read before the finish is recorded below, so the first GoNext frame still updates the share.
    // After that it is frozen, and later readings cannot overwrite it. A NaN or infinite share
    // becomes 0, since the JSON library would write it as null.
    if (reader && !l.finished) {
        const float share = reader->CollectedPercent();
        l.share = std::isfinite(share) ? share : 0.f;
        l.collections = reader->TotalCollectionCount();
    }
    // Recorded once, so endedAt keeps the first GoNext frame however long that state lasts. An
    // entry that was never started is not marked finished.
    if (state == GameFsmState::GameFsmStateGoNext && l.started && !l.finished) {
        l.finished = true;
        l.endedAt = _seconds;
    }
}

void SessionSummary::CountPlay(Level& l) {
    const PlayStatsData& s = PlayStats::Get();
    // The gap runs from the latest sale, not from the start of the stop: sales at 10, 12 and 14 s
    // are one stop, and one at 18 s begins another. _lastSaleAt starts far in the past, so the
    // first sale counts as a stop.
    if (s.sold > _soldTotalSeen) {
        // Sales close together are one stop at the sell point.
        if (_seconds - _lastSaleAt > kTripGapSeconds) ++l.sellTrips;
        _lastSaleAt = _seconds;
        _soldTotalSeen = s.sold;
    }
    Grown(s.swallowedByKind, _swallowedSeen, l.swallowed);
    Grown(s.soldByKind, _soldSeen, l.sold);
    // _creditedSeen is left alone here, because CountGold still needs the difference to find the
    // new bundles.
    if (s.moneyCredited > _creditedSeen) l.moneyCredited += s.moneyCredited - _creditedSeen;
    if (Game* game = Game::TryInstance(); game && game->Player) {
        l.peakWeight = std::max(l.peakWeight, game->Player->CurrentWeight());
        l.capacity = std::max(l.capacity, game->Player->Capacity());
    }
    // Any change in this sum counts as progress. The mark starts at -1, so the first frame sets
    // the idle clock too. The clock is refreshed in every state, but the longest stretch grows
    // only in play.
    const long long mark = s.swallowed + s.sold + s.moneyCredited;
    if (mark != _progressMark) _progressMark = mark, _progressAt = _seconds;
    if (FlowState() == GameFsmState::GameFsmStatePlaying)
        l.longestIdle = std::max(l.longestIdle, _seconds - _progressAt);
}

// Gold in and out. An upgrade bought with gold takes its price in the frame it is bought; one bought
// with a video takes nothing. Money bundles swallowed in the same frame are told apart by their prices.
void SessionSummary::CountGold(Level& l) {
    const PlayStatsData& s = PlayStats::Get();
    const Decimal gold = User().GetGold();
    const UserData& d = User().Data();
    // The first call takes the current gold and levels as the baseline; otherwise a player's
    // existing gold and upgrades would be counted as earned and bought now.
    if (!_goldKnown) {
        _goldKnown = true;
        _goldSeen = gold;
        _before.goldStart = gold;
        UiAndLogic(d, _uiLevels, _logicLevels);
        _logicLevelId = d.LogicLevelId;
        _creditedSeen = s.moneyCredited;
    }
    Decimal credits;
    if (s.moneyCredited != _creditedSeen) {
        _creditedSeen = s.moneyCredited;
        // Only the bundles still shown are remembered: a hidden one is never seen again, and a long
        // session would otherwise keep the record of every bundle it ever credited.
        std::set<std::shared_ptr<MoneyEntityData>> shown;
        // A bundle is recognised by its data pointer. Holding the shared_ptr in _credited keeps
        // that data alive, so its address cannot be reused by a new bundle and mistaken for one
        // already counted.
        for (Framework::EntityLogic* e : Framework::GameEntry::Entity().GetAllLoadedEntities()) {
            auto* m = dynamic_cast<MoneyEntity*>(e);
            if (!m || !m->Dead() || !m->Data) continue;
            if (!_credited.contains(m->Data)) credits += m->Data->Price;
            shown.insert(m->Data);
        }
        _credited = std::move(shown);
    }
    // The change in gold that the bundles don't explain. Gold going from 100 to 80 with a bundle
    // of 30 leaves -50; an upgrade priced 50 then counts as paid, with 30 earned and 50 spent.
    Decimal rest = gold - _goldSeen - credits;
    int ui[3], logic[3];
    UiAndLogic(d, ui, logic);
    // Each step is priced at the logic level held before it and with the previous frame's logic
    // level id. If -50 is left and two steps cost 50 and 60, the first counts as gold and brings
    // the rest to 0, so the second counts as video.
    for (int k = 0; k < 3; ++k)
        for (; _uiLevels[k] < ui[k]; ++_uiLevels[k], ++_logicLevels[k]) {
            const Decimal price = Upgrade::Price4Upgrade(_logicLevels[k], _logicLevelId);
            if (rest <= -price) {
                ++l.upgrades[kUpgradeNames[k]].gold;
                l.goldSpent += price;
                rest += price;
            } else {
                ++l.upgrades[kUpgradeNames[k]].video;
            }
        }
    // Copied from the data instead of trusting the loop's count, so a logic level that moved
    // without a purchase still gives the right price next time.
    for (int k = 0; k < 3; ++k) _logicLevels[k] = logic[k];
    _logicLevelId = d.LogicLevelId;
    l.goldEarned += credits;
    // What no bundle or upgrade explains goes to one side by its sign; subtracting a rest of -20
    // raises goldSpent by 20. Within a frame, earned less spent thus equals the change in gold.
    if (rest > Decimal(0)) l.goldEarned += rest;
    if (rest < Decimal(0)) l.goldSpent -= rest;
    _goldSeen = gold;
    l.goldEnd = gold;
}

void SessionSummary::CountBoosts(Level& l) {
    Game* game = Game::TryInstance();
    if (!game) return;
    const bool capacity = game->CapacityNoLimit, scale = game->ScaleIncrease() > 1.f,
               sell = game->SellIncrease > Decimal(0);
    // Only the switch from off to on counts. A boost renewed while running adds nothing, and one
    // that lasts into the next level stays with the level where it began.
    if (capacity && !_capacityBoost) ++l.boosts["Capacity"];
    if (scale && !_scaleBoost) ++l.boosts["Scale"];
    if (sell && !_sellBoost) ++l.boosts["Sell"];
    _capacityBoost = capacity, _scaleBoost = scale, _sellBoost = sell;
}

void SessionSummary::OnAd(const void*, const Framework::GameEventArgs& e) {
    // The cast relies on the subscription being made for KivADEvent's id alone. A rewarded video
    // watched through adds to both counters, once when shown and once when closed.
    const auto& ad = static_cast<const KivADEvent&>(e);
    Level& l = Current();
    if (ad.KivADAction == KivADAction::Show) ++l.ads[AdTypeName(ad.KivADType)];
    if (ad.KivADAction == KivADAction::CloseWithReward) ++l.rewarded;
}

void SessionSummary::Note(const std::string& text) {
    Level& l = Current();
    // With 130 notes the first 100 are kept and notesLeftOut reads 30.
    if (l.notes.size() >= kMaxNotes) {
        ++l.notesLeftOut;
        return;
    }
    glm::vec3 at(0.f);
    // Without a player the position stays at the origin.
    if (Game* game = Game::TryInstance(); game && game->Player) at = game->Player->transform().position();
    // The clock is read directly because _seconds still holds the time of the last AfterFrame.
    // Before the first touch the second is 0; after the finish it keeps running from the same
    // start.
    const double now = Engine::Time::time();
    const double second = l.started ? now - l.startedAt : 0;
    // Coordinates are widened to double before rounding, since a float 1.2 stored as a double
    // would print as 1.2000000476837158.
    l.notes.push_back(
        {{"second", std::round(second * 100) / 100},
         {"at",
          {std::round(static_cast<double>(at.x) * 10) / 10, std::round(static_cast<double>(at.z) * 10) / 10}},
         {"text", text}});
}

// ===================================================================================================
// [SECTION] the summary
// ===================================================================================================

int SessionSummary::LevelsFinished() const {
    int n = 0;
    for (const Level& l : _levels) n += l.finished ? 1 : 0;
    return n;
}

SummaryJson SessionSummary::LevelJson(const Level& l, double now) {
    SummaryJson upgrades = SummaryJson::object();
    int total = 0;
    for (const auto& [name, u] : l.upgrades) {
        upgrades[name] = {{"gold", u.gold}, {"video", u.video}};
        total += u.gold + u.video;
    }
    upgrades["total"] = total;
    // "rewarded" shares the object with the ad types, so code that adds up the shown ads has to
    // skip it, as Table does.
    SummaryJson ads(l.ads);
    ads["rewarded"] = l.rewarded;
    // A level still open is measured up to `now`: started at 12.5 with now at 40 gives 27.5. One
    // never started gives 0.
    const double seconds = l.started ? (l.finished ? l.endedAt : now) - l.startedAt : 0;
    return {{"level", l.level},
            {"logicLevelId", l.logicLevelId},
            {"name", l.name},
            {"finished", l.finished},
            {"seconds", std::round(seconds * 100) / 100},
            {"collections", l.collections},
            {"collectedShare", std::round(l.share * 10000) / 10000},
            {"swallowed", Counts(l.swallowed)},
            {"sold", Counts(l.sold)},
            {"moneyCredited", l.moneyCredited},
            {"sellTrips", l.sellTrips},
            {"hole", {{"peakWeight", l.peakWeight}, {"capacity", l.capacity}}},
            {"gold",
             {{"start", l.goldStart.ToString()},
              {"earned", l.goldEarned.ToString()},
              {"spent", l.goldSpent.ToString()},
              {"end", l.goldEnd.ToString()}}},
            {"upgrades", upgrades},
            {"boosts", l.boosts},
            {"ads", ads},
            {"longestIdleSeconds", std::round(l.longestIdle * 100) / 100},
            {"notes", l.notes},
            {"notesLeftOut", l.notesLeftOut}};
}

SummaryJson SessionSummary::Build(int frames) const {
    // The run report's object comes first and the session's keys are added to it; a key of the
    // same name would be replaced.
    SummaryJson r = RunReport::Build(frames);
    r["seconds"] = std::round(_seconds * 100) / 100;
    r["levelsFinished"] = LevelsFinished();
    r["stopped"] = _stopped.empty() ? SummaryJson(nullptr) : SummaryJson(_stopped);
    SummaryJson levels = SummaryJson::array();
    // The sums are collected in a Level so that LevelJson can format them like any entry. With no
    // levels its upgrades hold just "total".
    Level sum;
    double seconds = 0;
    for (const Level& l : _levels) {
        levels.push_back(LevelJson(l, _seconds));
        // Adds the rounded seconds of the entries, so the total agrees with the figures listed. It
        // is rounded again below because sums of such doubles pick up tiny remainders.
        seconds += levels.back()["seconds"].get<double>();
        AddInto(sum.swallowed, l.swallowed);
        AddInto(sum.sold, l.sold);
        sum.moneyCredited += l.moneyCredited;
        sum.sellTrips += l.sellTrips;
        sum.goldEarned += l.goldEarned;
        sum.goldSpent += l.goldSpent;
        for (const auto& [name, u] : l.upgrades)
            sum.upgrades[name].gold += u.gold, sum.upgrades[name].video += u.video;
        AddInto(sum.boosts, l.boosts);
        AddInto(sum.ads, l.ads);
        sum.rewarded += l.rewarded;
    }
    r["levels"] = levels;
    // `sum` was never started, so the 0 passed as `now` has no effect. Only keys that make sense
    // as sums are picked from the result; peaks, shares and notes are left behind.
    const SummaryJson all = LevelJson(sum, 0);
    r["totals"] = {{"seconds", std::round(seconds * 100) / 100},
                   {"levelsFinished", LevelsFinished()},
                   {"swallowed", all["swallowed"]},
                   {"sold", all["sold"]},
                   {"moneyCredited", sum.moneyCredited},
                   {"sellTrips", sum.sellTrips},
                   {"goldEarned", sum.goldEarned.ToString()},
                   {"goldSpent", sum.goldSpent.ToString()},
                   {"upgrades", all["upgrades"]},
                   {"boosts", all["boosts"]},
                   {"ads", all["ads"]}};
    return r;
}

// An existing file is replaced. A failed open leaves the stream in a failed state, so the one
// check after the output handles that too; `error` is set only when false is returned.
bool SessionSummary::Write(const std::string& path, int frames, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    if (out) out << Build(frames).dump(2) << "\n";
    if (!out) {
        error = "cannot write the summary " + path;
        return false;
    }
    return true;
}

std::string SessionSummary::Table() const {
    std::string t =
        fmt::format("{:>5} {:<8} {:>4} {:>8} {:>6} {:>6} {:>6} {:>12} {:>12} {:>7} {:>6} {:>4} {:>5}\n",
                    "level", "scene", "done", "seconds", "share", "swall.", "sold", "gold earned",
                    "gold spent", "upg g/v", "boosts", "ads", "trips");
    // The frame count only feeds the run report's part, which the table does not show, so 0 will
    // do.
    const SummaryJson s = Build(0);
    // Share, earned and spent come in as text because the totals name their gold keys differently
    // and have no share.
    auto line = [&](const SummaryJson& l, const std::string& level, const std::string& name,
                    const std::string& done, const std::string& share, const std::string& earned,
                    const std::string& spent) {
        int gold = 0, video = 0, boosts = 0, ads = 0;
        for (const char* k : kUpgradeNames)
            if (l["upgrades"].contains(k))  // a session that ended before its first level counted none
                gold += l["upgrades"][k]["gold"].get<int>(), video += l["upgrades"][k]["video"].get<int>();
        for (const auto& [k, v] : l["boosts"].items()) boosts += v.get<int>();
        // A video watched to its end was already counted when shown, so adding "rewarded" would
        // count it twice.
        for (const auto& [k, v] : l["ads"].items())
            if (k != "rewarded") ads += v.get<int>();
        // The widths repeat those of the heading above; change both together or the columns drift
        // apart.
        t += fmt::format(
            "{:>5} {:<8} {:>4} {:>8.1f} {:>6} {:>6} {:>6} {:>12} {:>12} {:>7} {:>6} {:>4} {:>5}\n", level,
            name, done, l["seconds"].get<double>(), share, l["swallowed"]["total"].get<int>(),
            l["sold"]["total"].get<int>(), earned, spent, fmt::format("{}/{}", gold, video), boosts, ads,
            l["sellTrips"].get<int>());
    };
    for (const auto& l : s["levels"])
        line(l, std::to_string(l["level"].get<int>()), l["name"].get<std::string>(),
             l["finished"].get<bool>() ? "yes" : "no",
             fmt::format("{:.0f}%", l["collectedShare"].get<double>() * 100), l["gold"]["earned"],
             l["gold"]["spent"]);
    const SummaryJson& all = s["totals"];
    line(all, "all", "", std::to_string(all["levelsFinished"].get<int>()), "", all["goldEarned"],
         all["goldSpent"]);
    return t;
}
