/*
 * Turns SDL keyboard, mouse and pad input into the DirectInput-style key codes, pad bit masks and
 * mouse values the game reads. StartKitInput builds the scan code map and opens the first pad.
 * HandleKitInputEvent takes each SDL event: it latches key and button presses into the tap
 * buffers, sums wheel notches and reopens the pad when devices come or go. BeginKitInputPoll
 * clears those taps. Each read takes a fresh SDL snapshot and ORs the taps in. While
 * KitTest.injectedInput is set, the reads return KitTest's values instead, and at most one pad, a
 * mapped controller or a raw joystick, is open at a time.
 */
#include "platform/input.h"
#include <SDL.h>
#include "platform/internal.h"

// SDL scancodes (USB usage numbers) to DirectInput scan codes, for the keys a game can bind.
struct ScanCodePair {
    SDL_Scancode sdl;
    unsigned char dik;
};
// Every dik value fits in a byte, so it indexes the 256-entry key arrays directly; SDL scancodes
// not listed here map to 0, which the readers treat as no key.
static const ScanCodePair ScanCodeTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
};

// The default keyboard mapping merged into pad 1: each bit is set by any of its keys.
struct PadKeyPair {
    int bit;
    // Two keys may set each bit; a bit with a single key lists it twice, so the test needs no
    // count.
    unsigned char keys[2];
};
// Keyboard keys reach only bits 0x1 to 0x2000; the trigger bits and the guide bit come only from a
// controller.
static const PadKeyPair PadKeyTable[] = {
    {0x1, {KeyNumpad2, KeyDown}}, {0x2, {KeyNumpad4, KeyLeft}}, {0x4, {KeyNumpad6, KeyRight}},
    {0x8, {KeyNumpad8, KeyUp}},   {0x10, {KeyZ, KeyZ}},         {0x20, {KeyX, KeyX}},
    {0x40, {KeyC, KeyC}},         {0x80, {KeyA, KeyA}},         {0x100, {KeyS, KeyS}},
    {0x200, {KeyD, KeyD}},        {0x400, {KeyQ, KeyQ}},        {0x800, {KeyW, KeyW}},
    {0x1000, {KeyEscape, KeyEscape}}, {0x2000, {KeySpace, KeySpace}},
};

// A game controller's buttons in pad bits: the D-pad as the directions, then the buttons from 0x10
// upward in the controller's own order; the two triggers follow as buttons past the guide button.
struct ControllerButtonPair {
    SDL_GameControllerButton button;
    int bit;
};
static const ControllerButtonPair ControllerButtonTable[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x1},        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x2},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x4},       {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x8},
    {SDL_CONTROLLER_BUTTON_A, 0x10},               {SDL_CONTROLLER_BUTTON_B, 0x20},
    {SDL_CONTROLLER_BUTTON_X, 0x40},               {SDL_CONTROLLER_BUTTON_Y, 0x80},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x200},
    {SDL_CONTROLLER_BUTTON_BACK, 0x400},           {SDL_CONTROLLER_BUTTON_START, 0x800},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x1000},     {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x2000},
    {SDL_CONTROLLER_BUTTON_GUIDE, 0x4000},
};
// Raw joystick buttons 0..15 become bits 0x10 << n, from 0x10 up to 0x80000.
enum { LeftTriggerBit = 0x8000, RightTriggerBit = 0x10000, JoystickButtonCount = 16 };
// Stick and trigger travel beyond half way counts as pressed.
static const int PadDeadZone = 16384;

// Filled lazily by MapScanCode; a zero entry means the scancode is not bound.
static unsigned char ScanCodeToKey[SDL_NUM_SCANCODES];
// Only one of Controller and Joystick is non-null at a time; OpenFirstPad uses the controller
// interface whenever SDL recognises the device as one.
static SDL_GameController* Controller;
static SDL_Joystick* Joystick;
// Sum of wheel y steps since TakeMouseWheelNotches last consumed them.
static int WheelNotches;
// Keys and pad buttons that went down since the last poll of the window's messages. The devices
// are read as one snapshot per frame, so a tap that goes down and up between two snapshots would
// never reach the game; a tap counts as held for the one poll after it.
static unsigned char KeysTapped[256];
static int PadBitsTapped;

// Out-of-range input returns 0. The table is built on first use, and escape's slot shows whether
// it is built, since escape maps to the nonzero 0x01. Example: SDL_SCANCODE_A gives 0x1E.
int MapScanCode(int sdlScanCode)
{
    if (sdlScanCode < 0 || sdlScanCode >= SDL_NUM_SCANCODES) return 0;
    if (!ScanCodeToKey[SDL_SCANCODE_ESCAPE])
        for (const ScanCodePair& pair : ScanCodeTable) ScanCodeToKey[pair.sdl] = pair.dik;
    return ScanCodeToKey[sdlScanCode];
}

// keys is indexed by DirectInput code. Example: KeyLeft and KeyZ held give 0x2 | 0x10 = 0x12.
int MapKeyboardToPadBits(const unsigned char keys[256])
{
    int bits = 0;
    for (const PadKeyPair& pair : PadKeyTable)
        if (keys[pair.keys[0]] || keys[pair.keys[1]]) bits |= pair.bit;
    return bits;
}

static void OpenFirstPad()
{
    // The loop stops once either handle is set; when an open returns null, it moves on to the next
    // device index.
    for (int i = 0; i < SDL_NumJoysticks() && !Controller && !Joystick; i++) {
        if (SDL_IsGameController(i)) Controller = SDL_GameControllerOpen(i);
        else Joystick = SDL_JoystickOpen(i);
    }
}

static void ClosePad()
{
    if (Controller) SDL_GameControllerClose(Controller);
    if (Joystick) SDL_JoystickClose(Joystick);
    // Both are reset so that OpenFirstPad's loop condition lets it open a device again.
    Controller = nullptr;
    Joystick = nullptr;
}

void StartKitInput()
{
    // Called only to build the scan code table; the result is ignored.
    MapScanCode(0);
    OpenFirstPad();
}

void StopKitInput()
{
    ClosePad();
}

// Ends the previous poll's taps, which reads have reported as held until now.
void BeginKitInputPoll()
{
    for (unsigned char& tapped : KeysTapped) tapped = 0;
    PadBitsTapped = 0;
}

static int ControllerButtonBit(int button)
{
    // Buttons missing from the table give 0 and add no bit.
    for (const ControllerButtonPair& pair : ControllerButtonTable)
        if (pair.button == button) return pair.bit;
    return 0;
}

static bool IsOpenPad(SDL_JoystickID which, SDL_Joystick* joystick)
{
    // A null joystick never matches, so events from other devices are ignored.
    return joystick && SDL_JoystickInstanceID(joystick) == which;
}

void HandleKitInputEvent(const void* sdlEvent)
{
    const SDL_Event* event = (const SDL_Event*)sdlEvent;
    switch (event->type) {
    case SDL_KEYDOWN:
        // Unmapped keys (0) are skipped; auto-repeats are ignored because the first press already
        // latched the key.
        if (int key = MapScanCode(event->key.keysym.scancode); key && !event->key.repeat) KeysTapped[key] = 1;
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (Controller && IsOpenPad(event->cbutton.which, SDL_GameControllerGetJoystick(Controller)))
            PadBitsTapped |= ControllerButtonBit(event->cbutton.button);
        break;
    case SDL_JOYBUTTONDOWN:
        // Example: joystick button 2 taps bit 0x10 << 2 = 0x40.
        if (IsOpenPad(event->jbutton.which, Joystick) && event->jbutton.button < JoystickButtonCount)
            PadBitsTapped |= 0x10 << event->jbutton.button;
        break;
    case SDL_MOUSEWHEEL:
        // Signed steps: two notches up and one down leave 1.
        WheelNotches += event->wheel.y;
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
        if (!Controller && !Joystick) OpenFirstPad();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
        // Any removal closes the open pad, then reopens the first device present, which may be the
        // same one.
        ClosePad();
        OpenFirstPad();
        break;
    }
}

static void ReadKeyboard(unsigned char keys[256])
{
    // Injected keys replace both the live keyboard and the taps.
    if (KitTest.injectedInput) {
        for (int i = 0; i < 256; i++) keys[i] = KitTest.keys[i];
        return;
    }
    for (int i = 0; i < 256; i++) keys[i] = 0;
    if (!KitWindow.initialized) return;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const ScanCodePair& pair : ScanCodeTable)
        if (pair.sdl < count && state[pair.sdl]) keys[pair.dik] = 1;
    // A key pressed and released within one poll still reads as down here.
    for (int i = 0; i < 256; i++) keys[i] |= KeysTapped[i];
}

// The stick's x and y in the direction bits.
static int StickBits(int x, int y)
{
    int bits = 0;
    // SDL axis y grows downward, so a positive y sets the down bit. Example: x = -20000, y = 0
    // gives 0x2.
    if (y > PadDeadZone) bits |= 0x1;
    if (x < -PadDeadZone) bits |= 0x2;
    if (x > PadDeadZone) bits |= 0x4;
    if (y < -PadDeadZone) bits |= 0x8;
    return bits;
}

static int ReadControllerBits()
{
    // The stick and the D-pad both set the direction bits, so either one steers.
    int bits = StickBits(SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTX),
                         SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTY));
    for (const ControllerButtonPair& pair : ControllerButtonTable)
        if (SDL_GameControllerGetButton(Controller, pair.button)) bits |= pair.bit;
    // Triggers run from 0 to 32767, so PadDeadZone is half their travel.
    if (SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > PadDeadZone) bits |= LeftTriggerBit;
    if (SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > PadDeadZone) bits |= RightTriggerBit;
    return bits;
}

// A pad without a controller mapping: axes 0 and 1 and the first hat steer, buttons count up.
static int ReadJoystickBits()
{
    int bits = StickBits(SDL_JoystickGetAxis(Joystick, 0), SDL_JoystickGetAxis(Joystick, 1));
    Uint8 hat = SDL_JoystickNumHats(Joystick) > 0 ? SDL_JoystickGetHat(Joystick, 0) : 0;
    // The hat is read as flags, so a diagonal such as down-left sets both 0x1 and 0x2.
    if (hat & SDL_HAT_DOWN) bits |= 0x1;
    if (hat & SDL_HAT_LEFT) bits |= 0x2;
    if (hat & SDL_HAT_RIGHT) bits |= 0x4;
    if (hat & SDL_HAT_UP) bits |= 0x8;
    int buttons = SDL_JoystickNumButtons(Joystick);
    for (int n = 0; n < buttons && n < JoystickButtonCount; n++)
        if (SDL_JoystickGetButton(Joystick, n)) bits |= 0x10 << n;
    return bits;
}

static int ReadPadButtons()
{
    // Injected pad bits replace both the live pad and the taps.
    if (KitTest.injectedInput) return KitTest.padBits;
    int bits = PadBitsTapped;
    // Taps are included even when no pad is open.
    if (Controller) bits |= ReadControllerBits();
    else if (Joystick) bits |= ReadJoystickBits();
    return bits;
}

int IsKeyDown(int scanCode)
{
    // The window is checked before any injected input, so an inactive window reads every key as up
    // even in test mode.
    if (scanCode < 0 || scanCode > 255 || !IsWindowActive()) return 0;
    unsigned char keys[256];
    ReadKeyboard(keys);
    return keys[scanCode] ? 1 : 0;
}

// Only bits 0x1 (pad) and 0x1000 (keyboard) of inputType are used. Example: 0x1001 merges both
// sources; any other bit adds nothing.
int ReadPadState(int inputType)
{
    if (!IsWindowActive()) return 0;
    int bits = 0;
    if (inputType & 0x1000) {
        unsigned char keys[256];
        ReadKeyboard(keys);
        bits |= MapKeyboardToPadBits(keys);
    }
    if (inputType & 0x1) bits |= ReadPadButtons();
    return bits;
}

int ReadMouseButtons()
{
    if (!IsWindowActive()) return 0;
    if (KitTest.injectedInput) return KitTest.mouseButtons;
    // Without a window, nothing reads as pressed.
    if (!KitWindow.initialized) return 0;
    Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    int bits = 0;
    if (state & SDL_BUTTON_LMASK) bits |= MouseButtonLeft;
    if (state & SDL_BUTTON_RMASK) bits |= MouseButtonRight;
    if (state & SDL_BUTTON_MMASK) bits |= MouseButtonMiddle;
    return bits;
}

// The window may be stretched to a full-screen mode: mouse positions are given in game pixels.
static void WindowScale(float* sx, float* sy)
{
    *sx = *sy = 1.0f;
    // With no window, or a zero size, the scale stays 1.
    if (!KitWindow.window) return;
    int w, h;
    SDL_GetWindowSize(KitWindow.window, &w, &h);
    // The game area is 800 x 450. Example: a 1600 x 900 window gives 0.5 on each axis.
    if (w > 0) *sx = 800.0f / (float)w;
    if (h > 0) *sy = 450.0f / (float)h;
}

void GetMousePosition(int* x, int* y)
{
    // Injected coordinates are already in game pixels and are not scaled.
    if (KitTest.injectedInput) {
        if (x) *x = KitTest.mouseX;
        if (y) *y = KitTest.mouseY;
        return;
    }
    int mx = 0, my = 0;
    if (KitWindow.initialized) SDL_GetMouseState(&mx, &my);
    float sx, sy;
    WindowScale(&sx, &sy);
    // Casting truncates toward zero. Example: window x 401 at scale 0.5 gives 200.
    if (x) *x = (int)((float)mx * sx);
    if (y) *y = (int)((float)my * sy);
}

void SetMousePosition(int x, int y)
{
    if (KitTest.injectedInput) {
        KitTest.mouseX = x;
        KitTest.mouseY = y;
        return;
    }
    if (!KitWindow.window) return;
    float sx, sy;
    WindowScale(&sx, &sy);
    // Dividing by the scale undoes GetMousePosition's mapping. Example: game (200, 150) in a 1600
    // x 900 window warps to (400, 300).
    SDL_WarpMouseInWindow(KitWindow.window, (int)((float)x / sx), (int)((float)y / sy));
}

int TakeMouseWheelNotches(int consume)
{
    // In test mode KitTest's counter is used, while HandleKitInputEvent still adds real wheel
    // steps to WheelNotches.
    int *notches = KitTest.injectedInput ? &KitTest.wheelNotches : &WheelNotches;
    int n = *notches;
    // With consume 0 the call only peeks, and the notches stay for the next call.
    if (consume) *notches = 0;
    return n;
}
