/*
 * Shows rows of the settings table as a menu: the rows of one page are items 1 to n, with Accept
 * and Back after them. Values are changed in place in the game state. Preparing the screen
 * therefore copies the whole table's values first, and leaving it either writes the file or puts
 * the copies back. The page isn't passed to the drawing and key code but read from menuScreen, so
 * that name must be set before they run.
 */
#include "screens/game_settings_screen.h"

#include <string>

#include "engine/context.h"
#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_text.h"
#include "screens/option_screens.h"

namespace {

constexpr float kTitleY = 165, kFirstRowY = 200, kRowStep = 24;
constexpr float kLabelX = 50, kValueArrowX = 300;
constexpr float kAcceptY = 530;

// Not owned: a table given here must live for as long as the screen uses it.
const std::vector<GameSetting>* testTable = nullptr;

const std::vector<GameSetting>& Table() { return testTable ? *testTable : GameSettings(); }

SettingsPage ShownPage() { return G().menuScreen == "PadControls" ? SettingsPage::kPad : SettingsPage::kGame; }

// Rows count from 0. The thirteenth, the last there is room for, starts at 200 + 12 * 24 = 488,
// above Accept at 530.
float RowY(size_t row) { return kFirstRowY + kRowStep * static_cast<float>(row); }

// Items count from 1, so five rows make Accept item 6 and Back item 7. The count is that of the
// page in menuScreen.
int AcceptItem() { return static_cast<int>(GameSettingsOnScreen().size()) + 1; }
int BackItem() { return AcceptItem() + 1; }

// Changes the record and calls the row's apply function; the file isn't touched until Accept.
void Change(const GameSetting& s, int step) {
    auto& g = G();
    GameState::Integer& value = g.*s.field;
    if (s.choices.empty()) {
        // A step past either end is dropped, and apply isn't called.
        int next = value + step;
        if (next < s.lowest || next > s.highest) return;
        value = static_cast<GameState::Integer>(next);
    } else {
        // Choices go round, so Left and Right both flip a two-way switch.
        int count = static_cast<int>(s.choices.size());
        // An index out of range counts as 0, the choice GameSettingValueText shows for it, so the
        // step starts from what the player sees.
        int current = value >= 0 && value < count ? value : 0;
        // Adding count keeps the remainder from going negative: Left from choice 0 of 3 gives (0 -
        // 1 + 3) % 3 = 2.
        value = static_cast<GameState::Integer>((current + step + count) % count);
    }
    if (s.apply) s.apply();
}

void DrawRow(const GameSetting& s, float y) {
    DrawBullet(30, y + 7, 46, y + 23);
    DrawListText(s.label, kLabelX, y);
    std::string value = ListText(GameSettingValueText(s));
    DrawScreenPicture("HUDleftarrow", kValueArrowX, y, kValueArrowX + 16, y + 16);
    DrawListText(value, kValueArrowX + 20, y);
    // The right arrow follows the width of the value, so it moves as the choice changes.
    float right = kValueArrowX + 22 + ListTextWidth(value);
    DrawScreenPicture("HUDrightarrow", right, y, right + 16, y + 16);
}

}  // namespace

// The pointers lead into the table itself, so they hold only while that table lives and isn't
// changed.
std::vector<const GameSetting*> SettingsRows(SettingsPage page) {
    std::vector<const GameSetting*> rows;
    for (const GameSetting& s : Table()) {
        if (s.onScreen && s.page == page) rows.push_back(&s);
    }
    return rows;
}

std::vector<const GameSetting*> GameSettingsOnScreen() { return SettingsRows(ShownPage()); }

void ListGameSettingsOnScreen(const std::vector<GameSetting>* table) { testTable = table; }

void PrepareSettingsScreen(SettingsPage page) {
    auto& g = G();
    // The screen's name says its page, which its items follow.
    g.menuScreen = page == SettingsPage::kPad ? "PadControls" : "GameSettings";
    std::vector<const GameSetting*> rows = SettingsRows(page);
    if (rows.size() > kGameSettingsRows)
        eng::Fatal("game settings: " + std::to_string(rows.size()) + " settings on screen, room for " +
                   std::to_string(kGameSettingsRows));
    g.menuItemCount = static_cast<GameState::Integer>(rows.size() + 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        int k = static_cast<int>(i) + 1;
        g.menuItemX(k) = 38;
        g.menuItemY(k) = static_cast<GameState::Integer>(RowY(i) + 15);
        // Rows change with Left and Right, so only Accept and Back are marked as confirming.
        g.menuItemConfirms(k) = false;
    }
    g.menuItemX(AcceptItem()) = 38;
    g.menuItemX(BackItem()) = 197;
    for (int k : {AcceptItem(), BackItem()}) {
        g.menuItemY(k) = 546;
        g.menuItemConfirms(k) = true;
    }
    // Copies every row, also those of the other page and those not on screen, so savedGameSettings
    // needs a slot for each row of the table.
    const std::vector<GameSetting>& table = Table();
    for (size_t i = 0; i < table.size(); ++i) g.savedGameSettings(static_cast<int>(i)) = g.*table[i].field;
}

// There is one set of menu items in the game state, and the settings screen overwrites it. The
// items, names and choice of the screen below are therefore kept in locals while RunMenu runs.
void RunSettingsOverMenu(SettingsPage page) {
    auto& g = G();
    struct Item {
        GameState::Integer x, y;
        bool confirms;
    };
    std::string screen = g.menuScreen, previous = g.prevMenuScreen;
    GameState::Integer choice = g.menuChoice;
    std::vector<Item> items;
    for (int k = 1; k <= g.menuItemCount; ++k) items.push_back({g.menuItemX(k), g.menuItemY(k), g.menuItemConfirms(k)});

    g.sndMenuSelect.Play();
    // Comes before PrepareSettingsScreen, while menuScreen and the items are still those of the
    // screen below.
    SlideMenuOut();
    PrepareSettingsScreen(page);
    RunMenu();

    g.menuItemCount = static_cast<GameState::Integer>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        int k = static_cast<int>(i) + 1;
        g.menuItemX(k) = items[i].x;
        g.menuItemY(k) = items[i].y;
        g.menuItemConfirms(k) = items[i].confirms;
    }
    // Put back before SlideMenuIn, so that menuScreen names the screen below again when it comes
    // in.
    g.menuScreen = screen;
    g.prevMenuScreen = previous;
    g.menuChoice = choice;
    // The Enter that closed the settings must not also confirm the screen
    // below; it is up again long before that screen has slid back in.
    WaitForEnterRelease();
    SlideMenuIn();
}

void DrawGameSettings() {
    auto& g = G();
    g.screen2D.BeginDrawing();
    DrawBackdrop();
    bool pad = ShownPage() == SettingsPage::kPad;
    DrawListText(pad ? "Pad controls" : "Game settings", kLabelX - 20, kTitleY);
    std::vector<const GameSetting*> rows = GameSettingsOnScreen();
    for (size_t i = 0; i < rows.size() && i < kGameSettingsRows; ++i) DrawRow(*rows[i], RowY(i));
    // The pad page has twelve rows, so these two lines start at 488 and 504 and stay clear of
    // Accept.
    if (pad) {
        // What no setting changes, under the rows.
        DrawListText("Left stick, d-pad: steer", kLabelX, RowY(rows.size()));
        DrawListText("Right stick: look   Start: pause", kLabelX, RowY(rows.size()) + 16);
    }
    DrawScreenPicture("HUDacceptcancel", 50, kAcceptY, 306, kAcceptY + 16);
    DrawBullet(30, 536, 46, 555);
    DrawBullet(189, 536, 205, 555);
    g.screen2D.EndDrawing();
}

void HandleGameSettingsKeys() {
    auto& g = G();
    std::vector<const GameSetting*> rows = GameSettingsOnScreen();
    // Accept and Back lie past the rows, so they leave here before the choice is used as an index.
    if (g.menuChoice < 1 || g.menuChoice > static_cast<int>(rows.size())) return;
    const GameSetting& s = *rows[static_cast<size_t>(g.menuChoice - 1)];
    // A whole number steps at the pace of the item moves, a choice at the switches'.
    float delay = s.choices.empty() ? kMoveDelay : kKeyDelay;
    if (TakeKey(kKeyRight, delay)) {
        Change(s, 1);
    } else if (TakeKey(kKeyLeft, delay)) {
        Change(s, -1);
    }
}

// Any choice other than Accept puts the old values back.
void ApplyGameSettings() {
    auto& g = G();
    if (g.menuChoice == AcceptItem()) {
        WriteGameSettings();
        return;
    }
    const std::vector<GameSetting>& table = Table();
    for (size_t i = 0; i < table.size(); ++i) {
        GameState::Integer saved = g.savedGameSettings(static_cast<int>(i));
        // Skipping unchanged rows keeps apply from being called for nothing, such as the
        // full-screen one.
        if (g.*table[i].field == saved) continue;
        // The apply functions take no argument, so the field must hold the old value before the
        // call.
        g.*table[i].field = saved;
        if (table[i].apply) table[i].apply();
    }
}
