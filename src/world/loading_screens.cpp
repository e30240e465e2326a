// The loading screen: the same picture each time, with the stage's message.
#include "frame/game_state.h"
#include "frame/procedures.h"

void ShowLoadingProgress() {
    auto& g = G();
    g.engine.Clear(false);
    g.screen2D.BeginDrawing();
    // A 1024x1024 picture in four quarters; its lowest 256 rows lie below the screen.
    struct Quarter {
        const char* texture;
        float x1, y1, x2, y2;
    };
    const Quarter quarters[] = {{"LoadingA1", 0, 0, 512, 512},
                                {"LoadingA2", 512, 0, 1024, 512},
                                {"LoadingA3", 0, 512, 512, 1024},
                                {"LoadingA4", 512, 512, 1024, 1024}};
    for (const Quarter& q : quarters)
        g.screen2D.DrawTexture(EngineGlobals::GetTexture(q.texture), q.x1, q.y1, q.x2, q.y2, -1, -2, -2, -2, 0, 0, 1,
                               1);
    g.screen2D.EndDrawing();
    g.text2D.BeginText();
    g.text2D.DrawText(g.loadingMessage, 570, 720, EngineGlobals::RGBA(0, 1, 0, 1), "Loading");
    g.text2D.EndText();
    g.engine.RenderToScreen();
}
