// Keyboard by DirectInput scan code, the pad merged with the default keyboard mapping, the mouse.
#pragma once

enum KeyCode {
    KeyEscape = 0x01, KeyQ = 0x10, KeyW = 0x11, KeyP = 0x19, KeyEnter = 0x1C, KeyLeftControl = 0x1D,
    KeyA = 0x1E, KeyS = 0x1F, KeyD = 0x20, KeyG = 0x22, KeyH = 0x23, KeyK = 0x25, KeyL = 0x26,
    KeyLeftShift = 0x2A, KeyZ = 0x2C, KeyX = 0x2D, KeyC = 0x2E, KeyV = 0x2F, KeySpace = 0x39,
    KeyF5 = 0x3F, KeyNumpad8 = 0x48, KeyNumpad4 = 0x4B, KeyNumpad6 = 0x4D, KeyNumpad2 = 0x50,
    KeyUp = 0xC8, KeyLeft = 0xCB, KeyRight = 0xCD, KeyDown = 0xD0,
};

enum PadInputType { PadInputKeyAndPad1 = 0x1001 };

enum MouseButtonBit { MouseButtonLeft = 0x1, MouseButtonRight = 0x2, MouseButtonMiddle = 0x4 };

int IsKeyDown(int scanCode);        // 1 while held, else 0
int ReadPadState(int inputType);    // bit word: 0x1 down, 0x2 left, 0x4 right, 0x8 up, buttons 0x10 << n
int ReadMouseButtons();
void GetMousePosition(int* x, int* y);   // in the game's 800 x 450 screen pixels
void SetMousePosition(int x, int y);
int TakeMouseWheelNotches(int consume);

// The default keyboard mapping merged into the pad word.
// The DirectInput scan code of an SDL scancode, 0 for a key the game cannot see.
int MapScanCode(int sdlScanCode);
int MapKeyboardToPadBits(const unsigned char keys[256]);
