#pragma once

namespace Platform {

/// Keys the game and its tools poll. The desktop build maps its keyboard onto these; keys
/// without a code here are not reported.
enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftShift,
    LeftControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count,  // not a key: the number of codes
};

/// Buttons of the pointer; a touch is the primary (left) button.
enum class PointerButton { Left, Right, Middle, Count };

}  // namespace Platform
