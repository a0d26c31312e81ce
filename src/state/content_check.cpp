/*
 * Checks a folder of game content and returns a list of problems, each with its file, the path of
 * the value and a message. CheckContent parses the game and scene files first and stops there if
 * one cannot be read as a whole. Otherwise a Checker walks the parsed content, reports faults at
 * once and collects the terms and sounds it meets. Those lists are compared last, once the
 * localization and sound files are read. All steps append to one shared problem list, so a fault
 * does not hide the ones after it.
 */
#include "state/content_check.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "album/sticker_state.h"
#include "events/daily_gift_state.h"
#include "events/gacha_info.h"
#include "events/mission_state.h"
#include "events/redeem_state.h"
#include "plants/plant_state.h"
#include "platform/engine.h"
#include "platform/render/shape_sprites.h"
#include "bees/bee_state.h"
#include "rurad/garbage_state.h"
#include "state/bee_oak_fashion_checks.h"

namespace mossle {

namespace {

// Each name has three uses: the file opened below the content folder, the key under which a caller
// can hand in its text instead, and the file named in a problem. Renaming one changes all three.
constexpr const char* kGameFile = "game_information.json";
constexpr const char* kScenesFile = "scenes.json";
constexpr const char* kLocalizationFile = "localization.json";
constexpr const char* kSoundsFile = "sounds.json";
constexpr float kScreenHalfHeight = kOrthographicSize;  // world units; the window is 9:16

// Builds the path of a list entry from a zero-based index, so At("itemInfos", 3) gives
// "itemInfos[3]". Calls nest for lists inside lists.
std::string At(const std::string& list, size_t index) { return list + "[" + std::to_string(index) + "]"; }

// Exactly six digits with no leading '#': "5B5857" passes, "#5B5857" and "FFF" do not. The lambda
// takes an unsigned char because std::isxdigit is undefined for negative values, which a plain
// char can hold in non-ASCII text.
bool IsHexColor(const std::string& text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool IsWebAddress(const std::string& text) {
    return (text.rfind("https://", 0) == 0 && text.size() > 8) || (text.rfind("http://", 0) == 0 && text.size() > 7);
}

// One '@' with something on both sides and nothing that could add fields to a mail link.
bool IsMailAddress(const std::string& text) {
    // The first '@' must exist, must not be the first or last character, and must have no second
    // one after it. The character list below leaves out '?', '&' and '%', which is what keeps
    // extra fields out of a mail link.
    const size_t at = text.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= text.size() || text.find('@', at + 1) != std::string::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char ch) {
        return std::isalnum(ch) || ch == '@' || ch == '.' || ch == '_' || ch == '-' || ch == '+';
    });
}

// Counts code points of valid UTF-8 text; -1 when the bytes are not UTF-8.
int CodePoints(const std::string& text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The top bits of a lead byte give the length of its sequence: 0xF0 shifted right by 3 is
        // 0x1E, so four bytes follow as one code point. A continuation byte in the lead position
        // matches no case, gets 0 and ends the count with -1.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return -1;
        // The bytes after the lead must have the form 10xxxxxx. The length test above has made
        // sure they lie inside the text, so this loop cannot read past the end.
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return -1;
        if (length == 1 && (c < 0x21 || c == 0x7F)) return -1;  // no blanks or control characters
        i += length;
        ++count;
    }
    return count;
}

// The text of one content file: the given one, else the file's; none when it cannot be read.
std::optional<std::string> FileText(const std::string& contentDir, const char* file,
                                    const std::map<std::string, std::string>& givenFiles) {
    // A given text wins over the file on disk, even when it is empty: an empty text counts as
    // present and then fails as JSON, not as a missing file.
    if (auto given = givenFiles.find(file); given != givenFiles.end()) return given->second;
    // Binary mode keeps the bytes as stored, without newline translation on Windows.
    std::ifstream in(contentDir + "/" + file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the parsed document or nothing. A missing text is a problem only when the file is
// required, but text that is present and does not parse is reported in either case.
std::optional<nlohmann::json> ReadJson(const std::optional<std::string>& text, const char* file,
                                       std::vector<ContentProblem>& problems, bool required) {
    if (!text) {
        if (required) problems.push_back({file, "", "file missing or unreadable"});
        return std::nullopt;
    }
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value that
    // the next line tests for.
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        problems.push_back({file, "", "not valid JSON"});
        return std::nullopt;
    }
    return document;
}

// Holds references to the parsed content, the scene settings and the problem list, so all three
// must outlive it. Run must finish before the public lists below are read, since the checks fill
// them on the way.
class Checker {
public:
    Checker(const GameContent& content, const SceneSettings& scenes, std::vector<ContentProblem>& problems)
        : c_(content), scenes_(scenes), problems_(problems) {}

    // The checks do not depend on one another's results; their order just sets the order in which
    // problems are listed. A new check has to be called here to take effect.
    void Run() {
        CheckLanguagesAndItems();
        CheckPlants();
        CheckEvolveRows();
        CheckPotsHousesWater();
        CheckDailyGift();
        CheckRedeem();
        CheckMiniGames();
        CheckMissions();
        CheckStickersGarbageSounds();
        CheckGacha();
        CheckLinks();
        CheckScenes();
    }

    // Checked once the localization and the sound set are read.
    std::vector<std::pair<std::string, std::string>> usedTerms;   // term, path
    // Holds names that are not empty. An empty one is reported where it is found and would make a
    // second, useless problem here.
    std::vector<std::pair<std::string, std::string>> usedSounds;  // sound, path
    // A term in this list or in targetTerms is also put in usedTerms, so a term missing from the
    // table is reported there and need not be reported again by the length or placeholder test.
    std::vector<std::pair<std::string, std::string>> labelTerms;  // term, path: must fit a phone label
    std::vector<std::pair<std::string, std::string>> targetTerms; // term, path: must show the target {0}

private:
    // Problem files a fault under the game file and SceneProblem under the scenes file. A check
    // that compares the two picks the one whose value has to change.
    void Problem(const std::string& path, std::string message) { problems_.push_back({kGameFile, path, std::move(message)}); }
    void SceneProblem(const std::string& path, std::string message) {
        problems_.push_back({kScenesFile, path, std::move(message)});
    }

    // Checks the form of a picture name, not whether a picture file exists. The file argument lets
    // scene checks share this test while their problems still point at scenes.json.
    void Sprite(const std::string& path, const std::string& name, bool emptyAllowed = false,
                const char* file = kGameFile) {
        if (name.empty() && emptyAllowed) return;
        if (!IsValidSpriteName(name)) problems_.push_back({file, path, "not a picture name: \"" + name + "\""});
    }
    // Records the term without testing it, because localization.json is read later. A term used in
    // two places is kept twice, so both paths are reported if it is missing.
    void Term(const std::string& path, const std::string& term) { usedTerms.emplace_back(term, path); }
    void Item(const std::string& path, ItemType type) {
        if (!c_.FindItemInfo(type))
            Problem(path, "no item info for " + std::string(EnumName(type)) + " (its icon could not be shown)");
    }
    // A reward can fail twice, once for an item kind without info and once for a quantity of 0 or
    // less, and each problem gets its own path.
    void Reward(const std::string& path, const ItemData& item) {
        Item(path + ".type", item.type);
        if (item.quantity <= 0) Problem(path + ".quantity", "a reward must give at least 1");
    }
    // Checks any list whose entries have a weight. It needs at least one entry with a weight above
    // 0, while single entries may have weight 0 and so never be drawn.
    template <class T>
    void Weighted(const std::string& path, const std::vector<T>& list) {
        if (list.empty()) return Problem(path, "a weighted list must not be empty");
        float total = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].weight < 0) Problem(At(path, i) + ".weight", "negative weight");
            // A negative weight adds 0, so it cannot cancel a good one. Weights -2 and 2 sum to 2
            // and give just the "negative weight" problem; -1 and 0 sum to 0 and give both
            // problems.
            total += std::max(0.0f, list[i].weight);
        }
        if (total <= 0) Problem(path, "every weight is 0");
    }
    // Both ends may be equal, so (3, 3) is a fixed amount and passes, while (5, 2) fails. An x of
    // 0 is accepted here; callers that need at least 1 test that themselves.
    void Range(const std::string& path, const Vector2Int& range) {
        if (range.x < 0) Problem(path + ".x", "amount below 0");
        if (range.y < range.x) Problem(path, "y is below x");
    }
    // Asks for exactly one entry per member of the enum E. It walks the members, not the list, so
    // a member that no entry names is noticed too. The key is a pointer to the field to compare,
    // such as &RankInfo::type, which lets lists of different types share the test.
    template <class E, class List, class Key>
    void OnePer(const std::string& path, const List& list, Key key, const char* what) {
        for (auto& [member, name] : EnumInfo<E>::members) {
            int count = 0;
            for (auto& entry : list) count += entry.*key == member;
            if (count == 0) Problem(path, "no " + std::string(what) + " for " + std::string(name));
            if (count > 1) Problem(path, "more than one " + std::string(what) + " for " + std::string(name));
        }
    }

    void CheckLanguagesAndItems() {
        if (c_.allLanguageCodes.empty()) Problem("allLanguageCodes", "no language");
        for (size_t i = 0; i < c_.itemInfos.size(); ++i) {
            auto& info = c_.itemInfos[i];
            Sprite(At("itemInfos", i) + ".icon", info.icon);
            Term(At("itemInfos", i) + ".itemNameTerm", info.itemNameTerm);
            // Comparing with earlier entries alone puts the problem on the later one and leaves
            // the first as the good one. An item kind with no entry is not reported here, but by
            // Item at the place that uses the kind.
            for (size_t k = 0; k < i; ++k)
                if (c_.itemInfos[k].type == info.type) Problem(At("itemInfos", i) + ".type", "a second entry for this kind");
        }
        OnePer<RandomOakRarity>("rankInfos", c_.rankInfos, &RankInfo::type, "rank");
        for (size_t i = 0; i < c_.rankInfos.size(); ++i) {
            Sprite(At("rankInfos", i) + ".icon", c_.rankInfos[i].icon);
            Sprite(At("rankInfos", i) + ".spriteBG", c_.rankInfos[i].spriteBG);
        }
        OnePer<Rarity>("rarityColors", c_.rarityColors, &RarityColor::rarity, "colour");
        for (size_t i = 0; i < c_.rarityColors.size(); ++i) {
            if (!IsHexColor(c_.rarityColors[i].colorStr))
                Problem(At("rarityColors", i) + ".colorStr", "expected six hexadecimal digits");
        }
        // These terms are formed from the enum's names and not from a field in the content, so the
        // path can name just the list as a whole.
        for (auto& [rarity, name] : EnumInfo<Rarity>::members) Term("rarityColors", "UI/" + std::string(name));
    }

    // Works in three passes: index the forms by id, check each form and its links to others, then
    // walk the evolution graph from the seed once per water pot. The later passes need the
    // complete index, because a form may refer to one that stands further down the list.
    void CheckPlants() {
        auto& forms = c_.plantInfos.plantInfos;
        const std::string base = "plantInfos.plantInfos";
        if (!c_.plantInfos.Find(1)) Problem(base, "no seed: the plant with id 1 is missing");
        // Maps an id to its place in forms; when an id is used twice, the first form keeps it.
        // Test with count before using operator[], which would add an unknown id with index 0 and
        // make it look like the first form.
        std::map<int, size_t> indexOf;
        for (size_t i = 0; i < forms.size(); ++i) {
            auto& form = forms[i];
            std::string path = At(base, i);
            if (form.id <= 0) Problem(path + ".id", "ids start at 1");
            if (indexOf.count(form.id)) Problem(path + ".id", "id " + std::to_string(form.id) + " is used twice");
            else indexOf[form.id] = i;
        }
        for (size_t i = 0; i < forms.size(); ++i) {
            auto& form = forms[i];
            std::string path = At(base, i);
            Term(path + ".plantNameTerm", "Plant/" + form.plantNameTerm);
            // The name goes on this second list as well because it has a length limit, which the
            // note and the cat texts do not.
            labelTerms.emplace_back("Plant/" + form.plantNameTerm, path + ".plantNameTerm");
            Term(path + ".noteTerm", "Plant/" + form.noteTerm);
            // The dex detail shows the two cat texts in the player's language, like the name and note.
            Term(path + ".cat", "Plant/" + form.cat);
            Term(path + ".catVisitInfor", "Plant/" + form.catVisitInfor);
            if (form.waterPots.empty()) Problem(path + ".waterPots", "a form belongs to at least one water pot");
            Sprite(path + ".icon1", form.icon1);
            if (form.icon2) Sprite(path + ".icon2", *form.icon2);
            if (form.source && !IsWebAddress(*form.source)) Problem(path + ".source", "expected an http(s) address");
            for (size_t k = 0; k < form.waterPots.size(); ++k) {
                if (form.waterPots[k] == WaterPot::None) Problem(At(path + ".waterPots", k), "None is no water pot");
                // Searches just the entries before k. The search returns begin() + k when it finds
                // nothing, so any other result means the pot was listed earlier.
                if (std::find(form.waterPots.begin(), form.waterPots.begin() + k, form.waterPots[k]) != form.waterPots.begin() + k)
                    Problem(At(path + ".waterPots", k), "listed twice");
            }

            // The plant with id 1 is the seed and the one form that may have previousId 0. The
            // branches are exclusive, so a form gets at most one problem about where its
            // previousId points.
            if (form.id == 1) {
                if (form.previousId != 0) Problem(path + ".previousId", "the seed grows from nothing (0)");
                if (!form.icon2) Problem(path + ".icon2", "the seed shows icon2 while the Fruit water pot is in use");
                if (form.nextEvolutionForms.empty()) Problem(path + ".nextEvolutionForms", "the seed must grow into something");
            } else if (form.previousId == 0) {
                Problem(path + ".previousId", "only the seed grows from nothing");
            } else if (!indexOf.count(form.previousId)) {
                Problem(path + ".previousId", "no plant with id " + std::to_string(form.previousId));
            }
            // previousId and previousEvolutionForm state the same link in two ways: 0 matches an
            // empty optional, and 4 matches an optional holding 4. Any other pairing is a
            // contradiction.
            std::optional<int> expectedPrevious = form.previousId ? std::optional<int>(form.previousId) : std::nullopt;
            if (form.previousEvolutionForm != expectedPrevious)
                Problem(path + ".previousEvolutionForm", "must name the same form as previousId");

            // Rebuilds the list of children from the previousId fields, in the order the forms
            // stand in the file. A form that names itself as its parent is left out here and is
            // caught by the loop test below.
            std::vector<int> growsInto;
            for (auto& other : forms)
                if (other.previousId == form.id && other.id != form.id) growsInto.push_back(other.id);
            for (size_t k = 0; k < form.nextEvolutionForms.size(); ++k)
                if (!indexOf.count(form.nextEvolutionForms[k]))
                    Problem(At(path + ".nextEvolutionForms", k), "no plant with id " + std::to_string(form.nextEvolutionForms[k]));
            // Compares order as well as content. If forms 2 and 3 both have previousId 1 and stand
            // in that order, form 1 must list 2, 3; the list 3, 2 is a problem.
            if (form.nextEvolutionForms != growsInto)
                Problem(path + ".nextEvolutionForms", "must list, in order, the forms whose previousId is this id");

            // The chain back to the seed must end.
            int steps = 0;
            // The walk ends at the seed's 0 or at an unknown id.
            for (int at = form.previousId; at != 0 && indexOf.count(at); at = forms[indexOf[at]].previousId) {
                // A chain without a repeat cannot be longer than the number of forms, so one step
                // more proves a loop. With three forms where 2 and 3 name each other, the walk
                // from 2 visits 3, 2, 3, 2 and stops at the fourth step. Without this limit it
                // would never end.
                if (++steps > static_cast<int>(forms.size())) {
                    Problem(path + ".previousId", "the evolution chain loops");
                    break;
                }
            }
        }
        // Every form a water pot can reach must have a next form that pot allows, unless it is final; and
        // every form must be reachable with some water pot (a form listing both pots never is: a plant
        // is watered with one pot from seed to harvest).
        std::set<int> reachable;
        // Each pot gets its own walk from the seed, as a form open to one pot may be closed to the
        // other. The results are joined in reachable, so a form needs just one pot that leads to
        // it.
        for (WaterPot pot : {WaterPot::Grass, WaterPot::Fruit}) {
            std::set<int> seen;
            // The seed is put in directly, so its own waterPots are not tested against the pot.
            std::vector<int> open = {1};
            while (!open.empty()) {
                int id = open.back();
                open.pop_back();
                // Skips unknown ids and forms already visited in this walk. The visited test also
                // ends the walk when the content holds a loop, which was reported above but not
                // removed.
                if (!indexOf.count(id) || !seen.insert(id).second) continue;
                reachable.insert(id);
                auto& form = forms[indexOf[id]];
                // A form with nothing after it is final and cannot be a dead end.
                if (form.nextEvolutionForms.empty()) continue;
                bool any = false;
                for (int next : form.nextEvolutionForms) {
                    if (!indexOf.count(next)) continue;
                    auto& candidate = forms[indexOf[next]];
                    // The candidate must list this pot and no other. An empty waterPots list
                    // passes, because all_of is true for nothing; that fault has its own problem
                    // above, and passing it here avoids further ones that follow from it.
                    bool allowed = std::all_of(candidate.waterPots.begin(), candidate.waterPots.end(),
                                               [pot](WaterPot p) { return p == pot; });
                    if (allowed) {
                        any = true;
                        open.push_back(next);
                    }
                }
                // A form can be reported once per pot: having a way on with Grass does not help a
                // plant watered with Fruit.
                if (!any)
                    Problem(At(base, indexOf[id]) + ".nextEvolutionForms",
                            "no next form fits the " + std::string(EnumName(pot)) + " water pot");
            }
        }
        // A form whose id was taken by an earlier one is skipped. The walks could not visit it
        // through the index, so it would be reported as unreachable when its real fault is the
        // repeated id.
        for (size_t i = 0; i < forms.size(); ++i)
            if (indexOf.count(forms[i].id) && indexOf[forms[i].id] == i && !reachable.count(forms[i].id))
                Problem(At(base, i) + ".waterPots", "no water pot can grow this form from the seed");
    }

    // Checks the rows one by one, then checks that together they cover each harvest count a player
    // can have. Two rows that overlap are not reported.
    void CheckEvolveRows() {
        bool zeroRow = false;
        for (size_t i = 0; i < c_.evolveInfos.size(); ++i) {
            auto& row = c_.evolveInfos[i];
            std::string path = At("evolveInfos", i);
            // One row starting at 0 is enough here, whichever pot it belongs to. The coverage test
            // below then asks for a row at 0 for each pot.
            zeroRow = zeroRow || row.minHarvestCount == 0;
            if (row.potType != static_cast<int>(WaterPot::Grass) && row.potType != static_cast<int>(WaterPot::Fruit))
                Problem(path + ".potType", "unknown water pot " + std::to_string(row.potType));
            if (row.requireHeart1 <= 0) Problem(path + ".requireHeart1", "a form needs at least 1 heart");
            if (row.requireHeart2 <= 0) Problem(path + ".requireHeart2", "a form needs at least 1 heart");
            if (row.maxHarvestCount < row.minHarvestCount) Problem(path, "maxHarvestCount is below minHarvestCount");
        }
        if (!zeroRow) Problem("evolveInfos", "no row with minHarvestCount 0");
        for (WaterPot pot : {WaterPot::Grass, WaterPot::Fruit}) {
            int family = static_cast<int>(c_.PlantIdsOf(pot).size());
            // The count runs from 0 up to and including the size of the pot's family, since a
            // player may have harvested none or all of it. Row limits are inclusive. For a family
            // of 5, rows 0-2 and 4-5 leave a gap at 3.
            for (int n = 0; n <= family; ++n) {
                bool found = std::any_of(c_.evolveInfos.begin(), c_.evolveInfos.end(), [&](const EvolveInfo& row) {
                    return row.potType == static_cast<int>(pot) && row.minHarvestCount <= n && n <= row.maxHarvestCount;
                });
                if (!found) {
                    Problem("evolveInfos", "no row for " + std::string(EnumName(pot)) + " with " + std::to_string(n) +
                                               " harvested plants");
                    // Stops at the first gap of this pot, so a wide gap gives one problem and not
                    // one per count.
                    break;
                }
            }
        }
    }

    void CheckPotsHousesWater() {
        // The two pots are named here directly, so None is never asked for; the loop below rejects
        // it if it has a row. A count of 0 and a count of 2 give the same problem.
        for (WaterPot pot : {WaterPot::Grass, WaterPot::Fruit}) {
            auto count = std::count_if(c_.potInfos.begin(), c_.potInfos.end(), [pot](auto& p) { return p.id == pot; });
            if (count != 1) Problem("potInfos", "expected one water pot " + std::string(EnumName(pot)));
        }
        for (size_t i = 0; i < c_.potInfos.size(); ++i) {
            auto& pot = c_.potInfos[i];
            std::string path = At("potInfos", i);
            if (pot.id == WaterPot::None) Problem(path + ".id", "None is no water pot");
            Sprite(path + ".icon", pot.icon);
            if (!IsHexColor(pot.waterMaterial)) Problem(path + ".waterMaterial", "expected six hexadecimal digits");
            if (pot.price < 0) Problem(path + ".price", "price below 0");
            if (pot.plantNeeded < 0) Problem(path + ".plantNeeded", "below 0");
        }
        OnePer<HouseType>("houseInfos", c_.houseInfos, &HouseInfo::id, "house");
        for (size_t i = 0; i < c_.houseInfos.size(); ++i) {
            Sprite(At("houseInfos", i) + ".icon", c_.houseInfos[i].icon);
            if (c_.houseInfos[i].price < 0) Problem(At("houseInfos", i) + ".price", "price below 0");
        }
        auto& water = c_.waterInfo;
        if (water.waterMaxInfos.empty()) Problem("waterInfo.waterMaxInfos", "no water level");
        if (water.waterRefillInfos.empty()) Problem("waterInfo.waterRefillInfos", "no refill level");
        // Each further row is an upgrade the player pays for: it may not take away what the last one gave.
        for (size_t i = 0; i < water.waterMaxInfos.size(); ++i) {
            if (water.waterMaxInfos[i].maxWater <= 0) Problem(At("waterInfo.waterMaxInfos", i) + ".maxWater", "must be above 0");
            // Row 0 has no row before it, hence the test on i, which also keeps i - 1 from
            // wrapping around. Caps of 10, 20, 20 pass, as an equal value takes nothing away; 10,
            // 20, 15 fails at index 2.
            if (i > 0 && water.waterMaxInfos[i].maxWater < water.waterMaxInfos[i - 1].maxWater)
                Problem(At("waterInfo.waterMaxInfos", i) + ".maxWater", "an upgrade must not lower the cap");
            if (water.waterMaxInfos[i].price < 0) Problem(At("waterInfo.waterMaxInfos", i) + ".price", "price below 0");
        }
        for (size_t i = 0; i < water.waterRefillInfos.size(); ++i) {
            if (water.waterRefillInfos[i].refillTime <= 0)
                Problem(At("waterInfo.waterRefillInfos", i) + ".refillTime", "must be above 0 seconds");
            // The comparison is the other way round from the cap, because a shorter time is the
            // better one: 60, 45, 45 passes and 60, 45, 50 fails at index 2.
            if (i > 0 && water.waterRefillInfos[i].refillTime > water.waterRefillInfos[i - 1].refillTime)
                Problem(At("waterInfo.waterRefillInfos", i) + ".refillTime", "an upgrade must not slow the refill");
            if (water.waterRefillInfos[i].price < 0) Problem(At("waterInfo.waterRefillInfos", i) + ".price", "price below 0");
        }
        if (water.numberOfWaterFor1Heart <= 0) Problem("waterInfo.numberOfWaterFor1Heart", "must be above 0");
    }

    void CheckDailyGift() {
        auto& days = c_.dailyGiftInfo.dayInfos;
        if (days.empty()) Problem("dailyGiftInfo.dayInfos", "the cycle has no day");
        // The cell count comes from the scenes file, so a change to the popup there can make daily
        // gifts in the game file fail.
        int cells = scenes_.popupDailyGiftController.rewardCellCount;
        for (size_t d = 0; d < days.size(); ++d) {
            std::string path = At("dailyGiftInfo.dayInfos", d) + ".rewards";
            // A day needs at least as many rewards as the popup has cells, and more are accepted.
            // With 3 cells, a day with 2 rewards is reported. The size is cast so that the
            // comparison is between signed numbers.
            if (static_cast<int>(days[d].rewards.size()) < cells)
                Problem(path, "fewer rewards than the popup's " + std::to_string(cells) + " reward cells");
            for (size_t i = 0; i < days[d].rewards.size(); ++i) Reward(At(path, i), days[d].rewards[i]);
        }
    }

    void CheckRedeem() {
        auto& rows = c_.redeemRewardInfo.rowInfos;
        // Here the cells are an upper limit, the opposite of the daily gift: a set may leave cells
        // unused but must not hold more stickers than the row can show.
        int cells = scenes_.popupRedeemRewardRowController.cellCount;
        for (size_t r = 0; r < rows.size(); ++r) {
            std::string path = At("redeemRewardInfo.rowInfos", r);
            auto& ids = rows[r].stickerIds;
            if (ids.empty()) Problem(path + ".stickerIds", "a set needs at least one sticker");
            if (static_cast<int>(ids.size()) > cells)
                Problem(path + ".stickerIds", "more stickers than the row's " + std::to_string(cells) + " cells");
            for (size_t i = 0; i < ids.size(); ++i) {
                if (!c_.FindStickerInfo(ids[i])) Problem(At(path + ".stickerIds", i), "no sticker with id " + std::to_string(ids[i]));
                // Looks for the same id among the stickers before this one, so a repeated sticker
                // is reported at its later place. An id that is both unknown and repeated gets
                // both problems.
                if (std::find(ids.begin(), ids.begin() + i, ids[i]) != ids.begin() + i)
                    Problem(At(path + ".stickerIds", i), "sticker " + std::to_string(ids[i]) + " is listed twice");
            }
            if (rows[r].posibleRewards.empty()) Problem(path + ".posibleRewards", "a row needs a possible reward");
            for (size_t i = 0; i < rows[r].posibleRewards.size(); ++i)
                Reward(At(path + ".posibleRewards", i), rows[r].posibleRewards[i]);
        }
    }

    // An amount of 0 is allowed in these ranges, unlike in the mission rewards, where the lower
    // end must be at least 1. A delay of 0 is allowed too.
    void CheckMiniGames() {
        Weighted("miniGameRewards", c_.miniGameRewards);
        for (size_t i = 0; i < c_.miniGameRewards.size(); ++i) {
            Item(At("miniGameRewards", i) + ".itemType", c_.miniGameRewards[i].itemType);
            Range(At("miniGameRewards", i) + ".valueRange", c_.miniGameRewards[i].valueRange);
        }
        if (c_.miniGameDelays.empty()) Problem("miniGameDelays", "no delay");
        for (size_t i = 0; i < c_.miniGameDelays.size(); ++i)
            if (c_.miniGameDelays[i] < 0) Problem(At("miniGameDelays", i), "delay below 0");
    }

    void CheckMissions() {
        auto& info = c_.missionInfo;
        if (info.missions.empty()) Problem("missionInfo.missions", "no mission");
        bool finishAll = false;
        for (size_t i = 0; i < info.missions.size(); ++i) {
            auto& mission = info.missions[i];
            std::string path = At("missionInfo.missions", i);
            Sprite(path + ".icon", mission.icon);
            // The description term is derived from the mission, so the problem points at the type
            // field and not at a text field.
            Term(path + ".type", mission.descriptionTerm());
            targetTerms.emplace_back(mission.descriptionTerm(), path + ".type");
            if (mission.type == MissionType::FinishAllMission) {
                // Its target is the number of missions before it, and only the others count towards it.
                if (finishAll) Problem(path, "a second FinishAllMission would never be counted");
                if (i == 0) Problem(path, "FinishAllMission counts the missions before it, and none is");
                // Together with the test for the first place, this fixes the position: in a list
                // of three it must stand at index 2, where its target is the 2 missions before it.
                if (i + 1 != info.missions.size())
                    Problem(path, "FinishAllMission must come last: missions after it would count towards it unasked");
                finishAll = true;
                // Its target is not picked from valueTargets, so that list may be empty for this
                // kind and the tests below are left out.
                continue;
            }
            if (mission.valueTargets.empty()) Problem(path + ".valueTargets", "no target to pick from");
            for (size_t k = 0; k < mission.valueTargets.size(); ++k)
                if (mission.valueTargets[k] <= 0) Problem(At(path + ".valueTargets", k), "a target must be at least 1");
        }
        Weighted("missionInfo.rewards", info.rewards);
        for (size_t i = 0; i < info.rewards.size(); ++i) {
            std::string path = At("missionInfo.rewards", i);
            Item(path + ".itemType", info.rewards[i].itemType);
            Range(path + ".valueRange", info.rewards[i].valueRange);
            // Stricter than Range, which lets 0 through. A lower end of 0 gives this problem
            // alone, and -1 gives this one and the one from Range.
            if (info.rewards[i].valueRange.x < 1) Problem(path + ".valueRange.x", "a reward must give at least 1");
        }
        // The extra reward matters only when a FinishAllMission exists. Then it must be at least 1
        // and the Bean item needs its info. Without such a mission 0 is fine, but a negative value
        // is still refused.
        if (finishAll) {
            Item("missionInfo.finishAllMissionReward", ItemType::Bean);
            if (info.finishAllMissionReward < 1) Problem("missionInfo.finishAllMissionReward", "a reward must give at least 1");
        } else if (info.finishAllMissionReward < 0) {
            Problem("missionInfo.finishAllMissionReward", "below 0");
        }
    }

    void CheckStickersGarbageSounds() {
        for (size_t i = 0; i < c_.stickerInfos.size(); ++i) {
            auto& sticker = c_.stickerInfos[i];
            if (sticker.id <= 0) Problem(At("stickerInfos", i) + ".id", "ids start at 1");
            for (size_t k = 0; k < i; ++k)
                if (c_.stickerInfos[k].id == sticker.id) Problem(At("stickerInfos", i) + ".id", "id used twice");
            Sprite(At("stickerInfos", i) + ".icon", sticker.icon);
        }
        auto& garbage = c_.garbageInfos;
        OnePer<GarbageType>("garbageInfos.garbageInfos", garbage.garbageInfos, &GarbageInfo::type, "picture");
        for (size_t i = 0; i < garbage.garbageInfos.size(); ++i)
            Sprite(At("garbageInfos.garbageInfos", i) + ".icon", garbage.garbageInfos[i].icon);
        // Both ends are allowed. The 18 is written out here, so it has to change together with the
        // number of slots in the garbage field.
        if (garbage.maxGarbage < 0 || garbage.maxGarbage > 18)
            Problem("garbageInfos.maxGarbage", "must lie from 0 to 18, the slots of the garbage field");
        if (garbage.timeGarbageAppear <= 0) Problem("garbageInfos.timeGarbageAppear", "must be above 0 seconds");
        if (garbage.garbageAppearChanceInPercent < 0 || garbage.garbageAppearChanceInPercent > 100)
            Problem("garbageInfos.garbageAppearChanceInPercent", "must lie from 0 to 100");

        // Works on a copy because the visitor below takes its strings by non-const reference, and
        // those cannot bind to the fields of the const content.
        SoundCollection sounds = c_.soundCollection;
        std::vector<std::pair<std::string, std::string>> entries;
        // Flattens the collection into pairs of path and name. One overload takes a single sound
        // and the other a list, whose entries get an index, so the second tap sound has the path
        // "soundCollection.zezTaps[1]".
        struct Collect {
            std::vector<std::pair<std::string, std::string>>& out;
            void operator()(const char* key, std::string& name) { out.emplace_back(std::string("soundCollection.") + key, name); }
            void operator()(const char* key, std::vector<std::string>& names) {
                for (size_t i = 0; i < names.size(); ++i) out.emplace_back(At(std::string("soundCollection.") + key, i), names[i]);
            }
        } collect{entries};
        sounds.Visit(collect);
        for (auto& [path, name] : entries) {
            if (name.empty()) Problem(path, "no sound named");
            else usedSounds.emplace_back(name, path);
        }
        // An empty list gives the visitor nothing to record, so the loop above cannot notice it.
        // These three lists therefore need their own tests.
        if (sounds.zezBGMusics.empty()) Problem("soundCollection.zezBGMusics", "Zez needs at least one music track");
        if (sounds.zezTaps.empty()) Problem("soundCollection.zezTaps", "Zez needs at least one tap sound");
        if (sounds.zezByes.empty()) Problem("soundCollection.zezByes", "Zez needs at least one goodbye sound");
    }

    void CheckGacha() {
        auto& gacha = c_.gachaInfo;
        if (gacha.ticketRequired <= 0) Problem("gachaInfo.ticketRequired", "a draw must cost at least 1");
        Weighted("gachaInfo.ballInfos", gacha.ballInfos);
        for (size_t i = 0; i < gacha.ballInfos.size(); ++i) {
            auto& ball = gacha.ballInfos[i];
            std::string path = At("gachaInfo.ballInfos", i);
            Sprite(path + ".icon", ball.icon);
            Sprite(path + ".bg", ball.bg, /*emptyAllowed=*/true);
            // The weights must work on both levels. A good list of balls does not help if a ball
            // in it has an empty reward list or one whose weights are all 0.
            Weighted(path + ".rewardInfos", ball.rewardInfos);
        }
    }

    void CheckLinks() {
        if (!IsWebAddress(c_.fanpageLink)) Problem("fanpageLink", "expected an http(s) address");
        // The store page opens in the desktop's browser: the scheme is the start of a web address.
        if (!IsWebAddress(c_.storeDetailsScheme))
            Problem("storeDetailsScheme", "expected the start of an http(s) address, such as \"https://mossle.example/store/\"");
        if (!IsMailAddress(c_.feedbackMailAddress)) Problem("feedbackMailAddress", "expected a mail address such as \"hello@mossle.example\"");
        auto& id = c_.applicationIdentifier;
        // Emptiness is tested on its own because all_of is true for an empty string.
        bool idOk = !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char ch) {
            return std::isalnum(ch) || ch == '.' || ch == '_' || ch == '-';
        });
        if (!idOk) Problem("applicationIdentifier", "expected letters, digits, '.', '_' or '-'");
    }

    void CheckScenes() {
        // The key is both the controller's name in scenes.json and the start of the reported path,
        // so it must match the spelling in that file.
        auto page = [&](const char* key, int size) {
            if (size <= 0) SceneProblem(std::string(key) + ".pageSize", "a page needs at least one cell");
        };
        page("PopupPlantDexController", scenes_.popupPlantDexController.pageSize);
        page("PopupAlbumRuradController", scenes_.popupAlbumRuradController.pageSize);
        page("PopupStickerCollectionController", scenes_.popupStickerCollectionController.pageSize);
        auto& area = scenes_.ruradController.garbageArea;
        if (area.x <= 0 || area.y <= 0) SceneProblem("RuradController.garbageArea", "the garbage field needs a size");
        // Every mood needs its face in both eye colours (an empty one would leave his bubble blank).
        struct FaceVisitor {
            // A class declared inside a member function has that function's access rights, which
            // is why it may call the private Sprite. It has no this of its own and needs the
            // pointer.
            Checker* check;
            void operator()(const char* key, const std::string& picture) {
                check->Sprite(std::string("RuradController.") + key, picture, false, kScenesFile);
            }
        };
        FaceVisitor faces{this};
        RuradFaces(scenes_.ruradController.faces).Visit(faces);
        if (scenes_.popupDailyGiftController.rewardCellCount <= 0)
            SceneProblem("PopupDailyGiftController.rewardCellCount", "must be above 0");
        if (scenes_.popupDailyGiftController.giftButtonCount <= 0)
            SceneProblem("PopupDailyGiftController.giftButtonCount", "must be above 0");
        if (scenes_.popupRedeemRewardRowController.cellCount <= 0)
            SceneProblem("PopupRedeemRewardRowController.cellCount", "must be above 0");
        // The skies are generated shapes with settings ("shape:gradient,top=...,bottom=..."): the shape
        // maker itself says whether it can draw one.
        const auto& sky = scenes_.mainUIController;
        for (auto [key, picture] : {std::pair{"bgDay", &sky.bgDay}, {"bgDayFruit", &sky.bgDayFruit},
                                    {"bgNight", &sky.bgNight}, {"bgNightFruit", &sky.bgNightFruit},
                                    {"sun", &sky.sun}, {"moon", &sky.moon}}) {
            std::string path = std::string("MainUIController.") + key, error;
            // A sky without the "shape:" prefix goes through the usual name test. A shape is
            // handed to the shape maker directly, because its error text says what is wrong, while
            // IsValidSpriteName passes no place for that text and would lose it.
            if (picture->rfind("shape:", 0) != 0) Sprite(path, *picture, false, kScenesFile);
            else if (!MakeShapeSprite(*picture, &error)) SceneProblem(path, "not a shape the game can draw: " + error);
        }

        CheckBeeSpawner();

        // One set of rules for the three mini games. Their settings have different field names for
        // the time and the pictures, so the caller passes these names along with the values to
        // keep the reported paths exact.
        auto game = [&](const std::string& key, int timeToPlay, int requireToPass, const char* timeKey, int time,
                        int percent, const char* picturesKey, const std::vector<std::string>& pictures, size_t fewest,
                        const std::string& loseIcon) {
            if (timeToPlay <= 0) SceneProblem(key + ".timeToPlay", "must be above 0 seconds");
            if (requireToPass <= 0) SceneProblem(key + ".requireToPass", "must be at least 1");
            if (time <= 0) SceneProblem(key + "." + timeKey, "must be above 0 seconds");
            // 100 is excluded because taking off the full percentage would leave no time at all; 0
            // keeps the time the same from round to round.
            if (percent < 0 || percent >= 100) SceneProblem(key + ".percentTimeDecreasePerRound", "must lie from 0 to 99");
            // The set drops repeated names, so comparing the sizes shows whether there were any.
            // With fewest at 4, the names a, b, c, c fail with 3 distinct ones; a, b, c, d, d has
            // enough but still fails, since 4 differs from 5.
            std::set<std::string> distinct(pictures.begin(), pictures.end());
            if (distinct.size() < fewest || distinct.size() != pictures.size())
                SceneProblem(key + "." + picturesKey,
                             "needs at least " + std::to_string(fewest) + " pictures with distinct names");
            for (size_t i = 0; i < pictures.size(); ++i)
                Sprite(At(key + "." + picturesKey, i), pictures[i], false, kScenesFile);
            Sprite(key + ".iconRuradFaceWhenLose", loseIcon, false, kScenesFile);
        };
        auto& g1 = scenes_.popupMiniGame1Controller;
        // The number before the last argument is the least count of different pictures: 4 for this
        // game, 2 for the second and 1 for the third.
        game("PopupMiniGame1Controller", g1.timeToPlay, g1.requireToPass, "timeChooseFood", g1.timeChooseFood,
             g1.percentTimeDecreasePerRound, "foods", g1.foods, 4, g1.iconRuradFaceWhenLose);
        auto& g2 = scenes_.popupMiniGame2Controller;
        game("PopupMiniGame2Controller", g2.timeToPlay, g2.requireToPass, "timeFishBar", g2.timeFishBar,
             g2.percentTimeDecreasePerRound, "fishs", g2.fishs, 2, g2.iconRuradFaceWhenLose);
        auto& g3 = scenes_.popupMiniGame3Controller;
        game("PopupMiniGame3Controller", g3.timeToPlay, g3.requireToPass, "timeFishBar", g3.timeFishBar,
             g3.percentTimeDecreasePerRound, "lstGrass", g3.lstGrass, 1, g3.iconRuradFaceWhenLose);
    }

    // Every bee that can fly at once needs its own anchor, the acorn bee a path, and all of it must be
    // seen in a 9:16 window: a hovering bee strays up to its reach from its anchor, and the acorn bee
    // may fly up to its drop below the path.
    void CheckBeeSpawner() {
        const auto& bees = scenes_.beeSpawnerController;
        const std::string key = "BeeSpawnerController";
        // Returns at once because the screen tests below multiply by the scale. With a scale of 0,
        // each point would land in the middle of the screen and pass.
        if (bees.scale <= 0) return SceneProblem(key + ".scale", "must be above 0");
        // A negative maxBee is raised to 0 before the cast, as it would otherwise turn into a huge
        // unsigned number. With 3 slots and a maxBee of 2, six anchors are needed.
        const size_t needed = static_cast<size_t>(std::max(0, c_.beeInfos.maxBee)) * BeeDatas::kSlotCount;
        if (bees.beePositions.size() < needed)
            SceneProblem(key + ".beePositions", "needs at least " + std::to_string(needed) +
                                                    " anchors (3 slots x beeInfos.maxBee), has " +
                                                    std::to_string(bees.beePositions.size()));
        if (bees.beeWithOakMovePaths.size() < 2) SceneProblem(key + ".beeWithOakMovePaths", "needs at least two points");
        // Half the width that belongs to the half height in a 9:16 window; a half height of 8
        // would give 4.5.
        const float halfWidth = kScreenHalfHeight * 9.0f / 16.0f;
        // Takes points in the spawner's own units and scales them to world units before comparing.
        // Distances such as the reach and the drop must therefore be added before the call, so
        // that they are scaled as well.
        auto onScreen = [&](float x, float y) {
            return std::fabs(x * bees.scale) <= halfWidth && std::fabs(y * bees.scale) <= kScreenHalfHeight;
        };
        const float reach = BeeSpawnerControllerSettings::kHoverReach;
        for (size_t i = 0; i < bees.beePositions.size(); ++i) {
            auto p = bees.beePositions[i];
            // Taking the absolute value first pushes the point outwards on either side of the
            // centre. An anchor at x -4 with a reach of 0.5 is tested at 4.5; adding the reach to
            // -4 would give -3.5 and look closer to the middle than it is.
            if (!onScreen(std::fabs(p.x) + reach, std::fabs(p.y) + reach))
                SceneProblem(At(key + ".beePositions", i), "a bee hovering here would leave the screen");
        }
        for (size_t i = 0; i < bees.beeWithOakMovePaths.size(); ++i) {
            auto p = bees.beeWithOakMovePaths[i];
            // Tests the point itself and the lowest place below it. The heights between them need
            // no test: if both ends are inside the screen, so is what lies between. The drop only
            // goes down, so the top edge is covered by the point itself.
            if (!onScreen(p.x, p.y) || !onScreen(p.x, p.y - BeeSpawnerControllerSettings::kPathDrop))
                SceneProblem(At(key + ".beeWithOakMovePaths", i), "off the screen");
        }
    }

    const GameContent& c_;
    const SceneSettings& scenes_;
    std::vector<ContentProblem>& problems_;
};

// The language codes and term table of localization.json, with problems of its shape.
struct LocalizationTable {
    // These are the codes used as keys in the file, not the languages' display names.
    std::set<std::string> languages;
    // Also holds terms whose translations are broken, unlike texts, which has entries just for
    // translations that are strings.
    std::set<std::string> terms;
    std::map<std::string, std::map<std::string, std::string>> texts;  // term -> language -> text
};

// Characters of UTF-8 text as a player counts them (each code point one).
size_t Characters(const std::string& text) {
    // Counts the bytes that do not have the form 10xxxxxx, which are the ones that start a code
    // point. The two bytes C3 A9 of an accented e count as 1. The text comes from parsed JSON, so
    // its encoding has been checked by the parser.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A plant's name sits on a dex cell and under the plant: it must fit a phone label in every language.
constexpr size_t kLabelCharacters = 18;

// Reads the languages before the terms, because each term is measured against the set of
// languages. Faults in shape are reported and skipped, so the table holds what could be used.
LocalizationTable ReadLocalization(const nlohmann::json& document, std::vector<ContentProblem>& problems) {
    LocalizationTable table;
    auto languages = document.find("languages");
    if (languages == document.end() || !languages->is_object() || languages->empty()) {
        problems.push_back({kLocalizationFile, "languages", "expected an object of language names"});
    } else {
        for (auto& [code, name] : languages->items()) {
            table.languages.insert(code);
            if (!name.is_string() || name.get<std::string>().empty())
                problems.push_back({kLocalizationFile, "languages." + code, "expected the language's name"});
        }
    }
    auto terms = document.find("terms");
    if (terms == document.end() || !terms->is_object()) {
        problems.push_back({kLocalizationFile, "terms", "expected an object of terms"});
        // The table goes back without terms, so each term the content uses will then be reported
        // as missing too.
        return table;
    }
    for (auto& [term, translations] : terms->items()) {
        // Entered before the translations are looked at, so a term with a broken entry is reported
        // for its shape and not as missing as well.
        table.terms.insert(term);
        if (!translations.is_object()) {
            problems.push_back({kLocalizationFile, "terms." + term, "expected an object of translations"});
            continue;
        }
        // Goes through the languages and not the translations, since a missing one can be found
        // only that way. An empty text and a value that is not a string count as missing.
        for (auto& code : table.languages) {
            auto text = translations.find(code);
            if (text == translations.end() || !text->is_string() || text->get<std::string>().empty())
                problems.push_back({kLocalizationFile, "terms." + term, "no " + code + " translation"});
        }
        for (auto& [code, text] : translations.items())
            if (text.is_string()) table.texts[term][code] = text.get<std::string>();
        // The opposite direction: finds translations under a code that the languages object does
        // not have, such as a mistyped one.
        for (auto& [code, text] : translations.items())
            if (!table.languages.count(code))
                problems.push_back({kLocalizationFile, "terms." + term + "." + code, "not a language of the game"});
    }
    return table;
}

// Sound names of sounds.json: the keys of its "sounds" object (or of the whole file), or the "name"
// of each entry of a "sounds" list.
std::set<std::string> SoundNames(const nlohmann::json& document) {
    std::set<std::string> names;
    const nlohmann::json* sounds = &document;
    // find returns end() when the document is not an object, so a file that is a bare list goes on
    // to the list branch below.
    if (auto it = document.find("sounds"); it != document.end()) sounds = &*it;
    if (sounds->is_object()) {
        for (auto& [name, value] : sounds->items()) names.insert(name);
    } else if (sounds->is_array()) {
        // An entry without a string under "name" is passed over without a problem. A sound that
        // relies on it then shows up as missing when the used sounds are compared.
        for (auto& entry : *sounds)
            if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                names.insert(entry["name"].get<std::string>());
    }
    return names;
}

}  // namespace

// The prefix decides which of three rules applies: "emoji:" for text glyphs, "shape:" for
// generated pictures, and otherwise a file path. An empty name has no prefix and fails as a file
// path.
bool IsValidSpriteName(const std::string& name) {
    if (name.rfind("emoji:", 0) == 0) {
        // The 6 skips the prefix "emoji:". The result of -1 for bad bytes or blanks falls below
        // the lower limit, so it needs no test of its own. Joiners and variation selectors count
        // as code points, so one visible emoji can use up several of the 16.
        int glyphs = CodePoints(name.substr(6));
        return glyphs >= 1 && glyphs <= 16;
    }
    // A shape is valid when the sprite library can draw it: one parser for both.
    if (name.rfind("shape:", 0) == 0) return MakeShapeSprite(name, nullptr).has_value();
    // A picture file inside the content folder.
    bool extensionOk = name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".jpeg");
    // Letters, digits and four signs are allowed; a blank or a backslash makes the name fail. The
    // extension must be in lower case, so "seed.PNG" is refused.
    bool charactersOk = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/';
    });
    // The extension test comes first and fails for an empty name, so front() is never called on an
    // empty string. "plants/seed.png" passes; a leading slash or ".." would lead away from the
    // content folder and is refused.
    return extensionOk && charactersOk && name.front() != '/' && name.find("..") == std::string::npos;
}

// With no given files, each text is read from the folder.
std::vector<ContentProblem> CheckContent(const std::string& contentDir) { return CheckContent(contentDir, {}); }

// Files in givenFiles replace those on disk by name, so changed content can be checked before it
// is written. A file that is not given is still read from contentDir. An empty result means that
// no check found a problem.
std::vector<ContentProblem> CheckContent(const std::string& contentDir,
                                         const std::map<std::string, std::string>& givenFiles) {
    std::vector<ContentProblem> problems;
    auto gameText = FileText(contentDir, kGameFile, givenFiles);
    auto scenesText = FileText(contentDir, kScenesFile, givenFiles);
    if (!gameText) problems.push_back({kGameFile, "", "file missing or unreadable"});
    if (!scenesText) problems.push_back({kScenesFile, "", "file missing or unreadable"});
    // The parser adds its own problems to the same list. When the text is missing, a default
    // object stands in so that the other file is still parsed and its faults are reported in the
    // same run.
    GameContent content = gameText ? ParseGameContent(*gameText, kGameFile, &problems) : GameContent{};
    SceneSettings scenes = scenesText ? ParseSceneSettings(*scenesText, kScenesFile, &problems) : SceneSettings{};
    // A file that could not be read at all leaves defaults behind; checking those would only bury the
    // one problem that matters.
    bool unreadable = std::any_of(problems.begin(), problems.end(), [](const ContentProblem& p) { return p.path.empty(); });
    // The rule is that an empty path means a fault of the file as a whole. Problems with a path do
    // not stop the check, so a faulty single value is listed together with what the later checks
    // find.
    if (unreadable) return problems;

    Checker checker(content, scenes, problems);
    checker.Run();
    CheckBeeOakFashionContent(content, kGameFile, problems);
    // The pairs arrive as path and term and are stored the other way round, as usedTerms expects.
    // This must happen before the comparison below, or these terms would never be looked up.
    for (auto& [path, term] : BeeOakFashionTerms(content)) checker.usedTerms.emplace_back(term, path);

    if (auto document = ReadJson(FileText(contentDir, kLocalizationFile, givenFiles), kLocalizationFile, problems, true)) {
        LocalizationTable table = ReadLocalization(*document, problems);
        for (size_t i = 0; i < content.allLanguageCodes.size(); ++i)
            if (!table.languages.count(content.allLanguageCodes[i]))
                problems.push_back({kGameFile, At("allLanguageCodes", i),
                                    "\"" + content.allLanguageCodes[i] + "\" is not a language of localization.json"});
        // The problem is filed under the game file with the place that uses the term, since the
        // missing entry has no path in localization.json.
        for (auto& [term, path] : checker.usedTerms)
            if (!table.terms.count(term))
                problems.push_back({kGameFile, path, "term \"" + term + "\" is missing from localization.json"});
        // Each language is measured on its own, so a name can fit in one and be too long in
        // another. For a term that is not in the table, operator[] adds an empty map and the inner
        // loop does nothing; the missing term has been reported just above.
        for (auto& [term, path] : checker.labelTerms)
            for (auto& [code, text] : table.texts[term])
                if (Characters(text) > kLabelCharacters)
                    problems.push_back({kLocalizationFile, "terms." + term + "." + code,
                                        "\"" + text + "\" is longer than " + std::to_string(kLabelCharacters) +
                                            " characters, too long for its label (" + path + ")"});
        // Tests the translations one by one, as the placeholder can be lost in a single language.
        // The text may hold {0} at any position.
        for (auto& [term, path] : checker.targetTerms)
            for (auto& [code, text] : table.texts[term])
                if (text.find("{0}") == std::string::npos)
                    problems.push_back({kLocalizationFile, "terms." + term + "." + code,
                                        "must show the mission's target with {0} (" + path + ")"});
    }
    // The sound set is synthesised from sounds.json; without that file there is nothing to compare.
    if (auto document = ReadJson(FileText(contentDir, kSoundsFile, givenFiles), kSoundsFile, problems, false)) {
        std::set<std::string> names = SoundNames(*document);
        // Names are compared exactly, including upper and lower case. A sound used in several
        // places gives one problem for each path.
        for (auto& [sound, path] : checker.usedSounds)
            if (!names.count(sound))
                problems.push_back({kGameFile, path, "sound \"" + sound + "\" is missing from sounds.json"});
    }
    return problems;
}

}  // namespace mossle
