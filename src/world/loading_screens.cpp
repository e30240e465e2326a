// The loading screen: the same picture each time, with the stage's message.
#include "state/game_state.h"
#include "world/world.h"
#include "world/quartered_picture.h"

void ShowLoadingProgress() {
    auto& g = G();
    g.engine.Clear();
    g.screen2D.BeginDrawing();
    DrawQuarteredPicture({"LoadingA1", "LoadingA2", "LoadingA3", "LoadingA4"},
                         [] { return std::array<int32_t, 4>{-1, -2, -2, -2}; });
    g.screen2D.EndDrawing();
    g.text2D.BeginText();
    g.text2D.DrawText(g.loadingMessage, 570, 720, EngineGlobals::RGBA(0, 1, 0, 1), "Loading");
    g.text2D.EndText();
    g.engine.RenderToScreen();
}
