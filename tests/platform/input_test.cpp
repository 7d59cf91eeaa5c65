/*
 * Checks that SDL scan codes turn into the game's key codes, that a 256-entry key array becomes a
 * pad bitmask, and that injected keys, pad buttons, window focus and mouse state read back as the
 * game sees them. The later tests switch to injected input first and back off at their end, so
 * real devices never reach the checks.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include "platform/input.h"
#include "platform/testing.h"

TEST(InputTest, ScanCodesMapToDirectInputCodes)
{
    struct Case {
        SDL_Scancode sdl;
        int dik;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_F5, 0x3F},  {SDL_SCANCODE_P, 0x19},
        {SDL_SCANCODE_RETURN, 28},   {SDL_SCANCODE_V, 47},     {SDL_SCANCODE_G, 34},
        {SDL_SCANCODE_H, 35},        {SDL_SCANCODE_K, 37},     {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_LSHIFT, 42},   {SDL_SCANCODE_L, 38},     {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_KP_2, 0x50},   {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_KP_4, 0x4B},
        {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_RIGHT, 0xCD},
        {SDL_SCANCODE_KP_8, 0x48},   {SDL_SCANCODE_UP, 0xC8},  {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_X, 0x2D},      {SDL_SCANCODE_C, 0x2E},   {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_S, 0x1F},      {SDL_SCANCODE_D, 0x20},   {SDL_SCANCODE_Q, 0x10},
        {SDL_SCANCODE_W, 0x11},
    };
    // Failures name the SDL key, so a wrong code shows which row broke.
    for (const Case& c : cases) EXPECT_EQ(MapScanCode(c.sdl), c.dik) << SDL_GetScancodeName(c.sdl);
    // A key with no mapping, a negative value and one far past SDL's range all come back as 0.
    EXPECT_EQ(MapScanCode(SDL_SCANCODE_AUDIOPLAY), 0);
    EXPECT_EQ(MapScanCode(-1), 0);
    EXPECT_EQ(MapScanCode(100000), 0);
}

TEST(InputTest, DefaultKeyboardMappingSetsPadBits)
{
    struct Case {
        int key;
        int bits;
    } cases[] = {
        {KeyNumpad2, 0x1}, {KeyDown, 0x1},   {KeyNumpad4, 0x2}, {KeyLeft, 0x2},   {KeyNumpad6, 0x4},
        {KeyRight, 0x4},   {KeyNumpad8, 0x8}, {KeyUp, 0x8},     {KeyZ, 0x10},     {KeyX, 0x20},
        {KeyC, 0x40},      {KeyA, 0x80},      {KeyS, 0x100},    {KeyD, 0x200},    {KeyQ, 0x400},
        {KeyW, 0x800},     {KeyEscape, 0x1000}, {KeySpace, 0x2000}, {KeyP, 0},    {KeyF5, 0},
    };
    for (const Case& c : cases) {
        unsigned char keys[256] = {};
        // Only one entry is set, so each row checks one key's bit alone; P and F5 set no bit.
        keys[c.key] = 1;
        EXPECT_EQ(MapKeyboardToPadBits(keys), c.bits) << "key " << c.key;
    }
    unsigned char both[256] = {};
    both[KeyDown] = both[KeyNumpad2] = both[KeyZ] = both[KeySpace] = 1;
    // Down and Numpad2 share bit 0x1, so holding both still counts once: 0x1 | 0x10 | 0x2000 is
    // 0x2011.
    EXPECT_EQ(MapKeyboardToPadBits(both), 0x1 | 0x10 | 0x2000);
}

TEST(InputTest, PadIsMergedWithKeyboardAndSilentWhileInactive)
{
    TestUseInjectedInput(1);
    TestReleaseAllKeys();
    TestSetKey(KeyX, 1);
    TestSetKey(KeyLeft, 1);
    // Pad buttons are injected already shifted, here 0x10 << 5, which is 0x200.
    TestSetPadButtons(0x10 << 5);
    // The pad bits are ORed over the key bits: X gives 0x20 and Left gives 0x2, so the total is
    // 0x222.
    EXPECT_EQ(ReadPadState(PadInputKeyAndPad1), 0x20 | 0x2 | (0x10 << 5));
    EXPECT_EQ(IsKeyDown(KeyX), 1);
    EXPECT_EQ(IsKeyDown(KeyZ), 0);
    // A key code past the 256-entry array reads as up.
    EXPECT_EQ(IsKeyDown(300), 0);
    // With the window inactive, both the pad and the keys read as released even though they stay
    // pressed.
    TestSetWindowActive(0);
    EXPECT_EQ(ReadPadState(PadInputKeyAndPad1), 0);
    EXPECT_EQ(IsKeyDown(KeyX), 0);
    TestUseInjectedInput(0);
}

TEST(InputTest, WheelNotchesAreTakenOnce)
{
    TestUseInjectedInput(1);
    TestSetMouse(10, 20, MouseButtonLeft, 3);
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(ReadMouseButtons(), MouseButtonLeft);
    // Passing 0 reports the notches and keeps them; passing 1 reports them and clears them, so the
    // next take gives 0.
    EXPECT_EQ(TakeMouseWheelNotches(0), 3);
    EXPECT_EQ(TakeMouseWheelNotches(1), 3);
    EXPECT_EQ(TakeMouseWheelNotches(1), 0);
    TestUseInjectedInput(0);
}
