// Virtual-key codes: the windows' key maps are written in them.
#pragma once

namespace rotekar::platform {

enum VirtualKey : int {
    VK_NONE = 0,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_INSERT = 45,
    VK_F1 = 112,
    VK_F8 = 119,
    VK_F9 = 120,
    VK_F10 = 121,
    VK_UNASSIGNED = 255, // a key without a code of its own: never 0, which means consumed
};

// The virtual-key code of a Qt key; VK_UNASSIGNED for keys that have none.
int VirtualKeyFromQt(int qtKey);

} // namespace rotekar::platform
