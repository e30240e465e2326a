// Loading every asset once, behind the loading screens.
#include "frame/procedures.h"

void LoadAssets() {}
void ShowLoadingProgress() {}
