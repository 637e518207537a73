#include "framework/G_GAMEPLAY.h"

#include "framework/G_WINDOW.h"

namespace ZOR_GF
{
G_GAMEPLAY::~G_GAMEPLAY()
{
    // Questions, fades and pop-ups over a level hand it to their callbacks: none of them may
    // call into a level screen that is gone.
    fForgetCallbackData(this);
}
}
