#include "screens/run_notices.h"

void DrawRunNotices() {
    DrawDeathMessage();
}
