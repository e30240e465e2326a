// The mark over the HUD that tells a replay being watched from a ride.
#include <string>

#include "engine/context.h"
#include "state/game_state.h"
#include "screens/menu_text.h"
#include "screens/screens.h"

void DrawReplayMark() {
    auto& g = G();
    const std::string text = eng::GetConfig().scripted ? "replay" : "replay  -  esc leaves it";
    float width = MenuWordsWidth(text);
    float x = (1024 - width) / 2;
    g.screen2D.BeginDrawing();
    int32_t shade = EngineGlobals::RGBA(0.03f, 0.08f, 0.16f, 0.6f);
    g.screen2D.DrawTexture(0, x - 10, 72, x + width + 10, 94, shade, -2, -2, -2);
    DrawMenuWords(text, x, 75, EngineGlobals::RGBA(1, 0.76f, 0.23f, 1));
    g.screen2D.EndDrawing();
}
