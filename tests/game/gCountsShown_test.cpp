// Counts as the player reads them on the shipped windows: hearts, coins, prices and stars are
// written digit for digit up to the largest value the game keeps, never in exponent form.
#include <climits>
#include <functional>

#include "engine/gui/ZC_GUI.h"
#include "engine/gui/ZC_GUI_LABEL.h"
#include "framework/G_DATA_NUMBERS.h"
#include "framework/G_STORE_ITEMS.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "game/ZT_SHIPPED_GAME.h"
#include "game/puzzle/GG_PACK.h"
#include "game/puzzle/GG_PACK_DESC.h"
#include "game/shell/GG_WINDOW_PACK.h"
#include "game/shell/GG_WINDOW_SHOP.h"

using namespace ZT_GAME;

namespace
{
// Fixture for the count rows. It keeps the shop offer's shipped price and puts it and pack 1's
// description back after each test, because rows change shared game data. Its helpers read a wide
// label by id from a window, a shop card or a pack entry, and answer "(none)" when the GUI or
// label is missing, so a miss fails the expectation instead of crashing.
class Counts : public ZT_SHIPPED_GAME
{
protected:
    // Runs before the base TearDown, so the shared data is put back while the game is still there.
    void TearDown() override
    {
        // What a row changed in the shared data goes back as shipped.
        if (G_STORE_ITEM* offer = game->fFindStoreItem("start_hint"))
            offer->price = shippedPrice;
        // With both values null, pack 1 is read again from the shipped file unchanged.
        fSetPackDescription(1, nullptr, nullptr);
        ZT_SHIPPED_GAME::TearDown();
    }

    // A null window, or a control that is not a wide label, gives "(none)".
    std::wstring fLabel(G_WINDOW* window, int id)
    {
        const ZC_GUI_WLABEL* label = window ? dynamic_cast<ZC_GUI_WLABEL*>(window->fGetGui()->fFindById(id)) : nullptr;
        return label ? label->fGetText() : L"(none)";
    }
    // Hides the window, lets two frames pass, then shows it again, so it is shown afresh after the
    // value the row just set.
    std::wstring fShownLabel(const char* name, int id)
    {
        windows->fHideWindow(name, true);
        fFrames(2);
        return fLabel(windows->fShowWindow(name, true), id);
    }
    // Pack `id` of the shipped descriptions read again, with its star target and price
    // replaced when given.
    void fSetPackDescription(int32_t id, const char* starsToPass, const char* price)
    {
        pugi::xml_document packs;
        ASSERT_TRUE(packs.load_file((root / "data/share/main/other/packs_description.xml").c_str()));
        // Entries are matched on their id attribute as text, e.g. id 1 matches id="1".
        pugi::xml_node entry = packs.document_element().find_child_by_attribute("id", std::to_string(id).c_str());
        ASSERT_TRUE(entry);
        if (starsToPass)
            entry.attribute("stars2pass").set_value(starsToPass);
        if (price)
            entry.attribute("price").set_value(price);
        // Only the in-memory document changed, so the file on disk stays as shipped; the game's
        // own description takes the edited entry.
        ASSERT_TRUE(game->fFindPackDesc(id)->fLoadXml(entry));
    }
    gPackItem* fPackEntry(size_t index)
    {
        // Answers null when the pack list is not open.
        auto* packs = fWindow<GG_WINDOW_PACK>("Packs");
        if (!packs)
            return nullptr;
        // Refreshes first, so the entry reflects stars or descriptions changed since the list was
        // built.
        packs->fGetList()->fRefresh();
        return packs->fGetList()->fGetEntry(index);
    }
    std::wstring fCardLabel(gPages_Shop_Item* card, int id)
    {
        const ZC_GUI_WLABEL* label = card->fGetGui() ? dynamic_cast<ZC_GUI_WLABEL*>(card->fGetGui()->fFindById(id)) : nullptr;
        return label ? label->fGetText() : L"(none)";
    }
    std::wstring fEntryLabel(gPackItem* entry, int id)
    {
        const ZC_GUI_WLABEL* label =
            entry && entry->fGetGui() ? dynamic_cast<ZC_GUI_WLABEL*>(entry->fGetGui()->fFindById(id)) : nullptr;
        return label ? label->fGetText() : L"(none)";
    }

    // Stays 0 when there is no start_hint offer, and TearDown then leaves prices alone.
    int shippedPrice = 0;
};
}

TEST_F(Counts, EveryCountShowsAllItsDigits)
{
    const long long kMost = GG_STATISTIC::MAX_COUNTER;
    struct ROW
    {
        const char* what;
        std::vector<long long> values; // 1234567 and the largest the game keeps of it
        std::function<std::wstring(GG_PLAYER*, long long)> shown;
        const wchar_t* before, *after; // the rest of the label's text around the number
    };
    // Read before any row changes the price.
    if (G_STORE_ITEM* offer = game->fFindStoreItem("start_hint"))
        shippedPrice = offer->price;
    const ROW rows[] = {
        {"hearts panel", {1234567, kMost},
         [this](GG_PLAYER* p, long long v) {
             p->fGetHealth().count = int32_t(v);
             return fShownLabel("Heart", 1);
         }, L"", L""},
        {"coins panel", {1234567, kMost},
         [this](GG_PLAYER* p, long long v) {
             p->statistic.score = uint32_t(v);
             return fShownLabel("Sumie", 2);
         }, L"", L""},
        {"coins in the shop", {1234567, kMost},
         [this](GG_PLAYER* p, long long v) {
             p->statistic.score = uint32_t(v);
             return fShownLabel("Shop", 2);
         }, L"", L""},
        {"a price in the shop", {1234567, ZOR_GF::kMaxAmount},
         [this](GG_PLAYER*, long long v) {
             // Shows the shop first, so its window and cards exist; fRefreshAll then redraws the
             // card with the new price.
             fShownLabel("Shop", 2);
             game->fFindStoreItem("start_hint")->price = int(v);
             windows->fRefreshAll();
             gPages_Shop_Item* card = fWindow<GG_WINDOW_SHOP>("Shop")->fFindEntry("start_hint");
             return card ? fCardLabel(card, 4) : std::wstring(L"(no card)");
         }, L"", L""},
        {"the price of a pack", {ZOR_GF::kMaxAmount},
         [this](GG_PLAYER*, long long v) {
             fSetPackDescription(1, nullptr, std::to_string(v).c_str());
             gPages_Pack* list = fWindow<GG_WINDOW_PACK>("Packs")->fGetList();
             // Clicking pack 1 asks to buy it, and the question's text holds the price between
             // this row's before and after texts.
             list->fOnItemClick(fPackEntry(1));
             auto* question = fWindow<G_WINDOW_CONFIRM>("Confirm_Buy_Pack");
             return question && question->fGetTextLabel() ? question->fGetTextLabel()->fGetText() : L"(none)";
         }, L"or right now for ", L" sunime."},
        {"stars panel", {1234567, kMost},
         [this](GG_PLAYER* p, long long v) {
             p->fGetLevel(0, 0)->fSetStars(int32_t(v));
             return fShownLabel("Stars", 1);
         }, L"", L""},
        {"a pack's stars", {1234567, kMost},
         [this](GG_PLAYER* p, long long v) {
             p->fGetLevel(0, 0)->fSetStars(int32_t(v));
             // The progress label is the pack's stars over its total, e.g. 1234567 stars gives
             // "1234567/48".
             return fEntryLabel(fPackEntry(0), gPackItem::ID_PROGRESS);
         }, L"", L"/48"},
        {"the stars that open a pack", {1234567, INT_MAX},
         [this](GG_PLAYER*, long long v) {
             // INT_MAX as the star target checks the widest 32-bit value.
             fSetPackDescription(1, std::to_string(v).c_str(), nullptr);
             return fEntryLabel(fPackEntry(1), gPackItem::ID_STARS_NEEDED);
         }, L"", L""},
    };
    for (const ROW& row : rows)
        for (long long value : row.values)
        {
            SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(value));
            // A new player for each value, so one value does not carry over into the next.
            GG_PLAYER* player = fNewPlayer(L"Counts");
            // Expects the plain digits, e.g. coins at 1234567 must read L"1234567"; an exponent
            // form such as "1.23457e+06" fails.
            EXPECT_EQ(row.before + std::to_wstring(value) + row.after, row.shown(player, value));
        }
}
