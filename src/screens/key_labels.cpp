#include "screens/key_labels.h"

#include "screens/screens.h"

std::string ControlKeyLabel(ControlField control) {
    auto& g = G();
    GameState::Integer code = g.keyNameCode;
    std::string text = g.keyNameText;
    g.keyNameCode = g.*control;
    KeyName();
    std::string name = g.keyNameText;
    // The control screen's scratch fields are left as they were.
    g.keyNameCode = code;
    g.keyNameText = text;
    return name;
}
