// The keyboard and the pad through SDL's own event and device path: key events pushed into SDL's
// queue, and SDL's virtual joystick standing in for a pad, with and without a controller mapping.
#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include "platform/input.h"
#include "platform/window.h"
#include "tests/platform/graphics_fixture.h"

namespace {
enum { VirtualAxes = 4, VirtualButtons = 17, VirtualHats = 1 };

// Joystick buttons in another order than the controller's, so the test sees which order the
// pad bits follow; the hat is the D-pad, axes 2 and 3 the triggers.
const char* ControllerMapping =
    "Quenvary Test Pad,a:b4,b:b5,x:b6,y:b7,back:b0,guide:b1,start:b2,leftstick:b8,rightstick:b9,"
    "leftshoulder:b10,rightshoulder:b3,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,leftx:a0,lefty:a1,"
    "lefttrigger:a2,righttrigger:a3,";

struct PadDevicesTest : GraphicsTest {
    SDL_Joystick* pad = nullptr;

    void TearDown() override
    {
        Unplug();
        GraphicsTest::TearDown();
    }

    static int VirtualIndex()
    {
        for (int i = 0; i < SDL_NumJoysticks(); i++)
            if (SDL_JoystickIsVirtual(i)) return i;
        return -1;
    }

    // Plugs in a virtual pad and lets the kit see it arrive. The pads' GUIDs hold the start of
    // their names, so the mapping never reaches the unmapped pad; neither is of SDL's controller
    // type, whose own mapping would win over the test's.
    void PlugIn(bool mapped)
    {
        // The offscreen window never has the focus, and SDL drops pad input without it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc = {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = VirtualAxes;
        desc.nbuttons = VirtualButtons;
        desc.nhats = VirtualHats;
        desc.name = mapped ? "Mapped Quenvary Pad" : "Plain Quenvary Pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        if (mapped) {
            char guid[64];
            SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
            // SDL matches a mapping to this pad only without the name checksum (GUID bytes 2 and 3).
            std::string mapping = std::string(guid).replace(4, 4, "0000") + "," + ControllerMapping;
            ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0);
        }
        ASSERT_EQ(SDL_IsGameController(index), mapped ? SDL_TRUE : SDL_FALSE);
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr);
        // Triggers rest fully released.
        SDL_JoystickSetVirtualAxis(pad, 2, -32768);
        SDL_JoystickSetVirtualAxis(pad, 3, -32768);
        ASSERT_EQ(PumpWindowMessages(), 0);
    }

    void Unplug()
    {
        if (!pad) return;
        SDL_JoystickClose(pad);
        pad = nullptr;
        SDL_JoystickDetachVirtual(VirtualIndex());
        PumpWindowMessages();
    }

    // The pad word of the next frame.
    static int Poll()
    {
        EXPECT_EQ(PumpWindowMessages(), 0);
        return ReadPadState(PadInputKeyAndPad1);
    }
};

enum InputKind { Button, Axis, Hat };
struct PadCase {
    InputKind kind;
    int index;
    int value;
    int bits;
};

void SetPadInput(SDL_Joystick* pad, const PadCase& c, bool on)
{
    switch (c.kind) {
    case Button: SDL_JoystickSetVirtualButton(pad, c.index, on ? 1 : 0); break;
    case Axis: SDL_JoystickSetVirtualAxis(pad, c.index, on ? (Sint16)c.value : (c.index >= 2 ? -32768 : 0)); break;
    case Hat: SDL_JoystickSetVirtualHat(pad, c.index, on ? (Uint8)c.value : SDL_HAT_CENTERED); break;
    }
}

void CheckEachInput(PadDevicesTest& test, const PadCase* cases, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        const PadCase& c = cases[i];
        SetPadInput(test.pad, c, true);
        EXPECT_EQ(test.Poll(), c.bits) << "case " << i;
        SetPadInput(test.pad, c, false);
        EXPECT_EQ(test.Poll(), 0) << "case " << i << " released";
    }
}
}   // namespace

TEST_F(PadDevicesTest, UnmappedJoystickButtonsCountUpAndAxesAndHatSteer)
{
    PlugIn(false);
    // Stick travel counts beyond half way (16384) only.
    const PadCase cases[] = {
        {Button, 0, 1, 0x10},         {Button, 1, 1, 0x20},        {Button, 5, 1, 0x200},
        {Button, 11, 1, 0x8000},      {Button, 15, 1, 0x80000},    {Button, 16, 1, 0},
        {Axis, 0, -16384, 0},         {Axis, 0, -16385, 0x2},      {Axis, 0, 16384, 0},
        {Axis, 0, 16385, 0x4},        {Axis, 1, 32767, 0x1},       {Axis, 1, -32768, 0x8},
        {Axis, 2, 32767, 0},          {Axis, 3, 32767, 0},
        {Hat, 0, SDL_HAT_UP, 0x8},    {Hat, 0, SDL_HAT_RIGHTDOWN, 0x4 | 0x1},
        {Hat, 0, SDL_HAT_LEFT, 0x2},
    };
    CheckEachInput(*this, cases, sizeof cases / sizeof cases[0]);
}

TEST_F(PadDevicesTest, MappedControllerBitsFollowTheControllerButtonOrder)
{
    PlugIn(true);
    const PadCase cases[] = {
        {Button, 4, 1, 0x10},          // A
        {Button, 5, 1, 0x20},          // B
        {Button, 6, 1, 0x40},          // X
        {Button, 7, 1, 0x80},          // Y
        {Button, 10, 1, 0x100},        // left shoulder
        {Button, 3, 1, 0x200},         // right shoulder
        {Button, 0, 1, 0x400},         // back
        {Button, 2, 1, 0x800},         // start
        {Button, 8, 1, 0x1000},        // left stick
        {Button, 9, 1, 0x2000},        // right stick
        {Button, 1, 1, 0x4000},        // guide
        {Button, 16, 1, 0},            // not in the mapping
        {Hat, 0, SDL_HAT_DOWN, 0x1},   // the D-pad
        {Hat, 0, SDL_HAT_LEFTUP, 0x2 | 0x8},
        {Axis, 0, 16384, 0},           // the left stick, with the same dead zone
        {Axis, 0, 16385, 0x4},
        {Axis, 1, -16385, 0x8},
        {Axis, 2, 32767, 0x8000},      // left trigger pulled in full
        {Axis, 3, 32767, 0x10000},     // right trigger
        {Axis, 2, 0, 0},               // half way is not pulled
    };
    CheckEachInput(*this, cases, sizeof cases / sizeof cases[0]);
}

TEST_F(PadDevicesTest, PadPluggedInAndPulledOutWhileRunning)
{
    EXPECT_EQ(Poll(), 0);
    for (bool mapped : {false, true}) {
        PlugIn(mapped);
        SDL_JoystickSetVirtualButton(pad, 0, 1);
        // Joystick button 0 is the first button, or back in the mapping.
        EXPECT_EQ(Poll(), mapped ? 0x400 : 0x10) << mapped;
        // Pulled out with the button still down: the pad goes silent, nothing stays held.
        SDL_JoystickClose(pad);
        pad = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(VirtualIndex()), 0);
        EXPECT_EQ(Poll(), 0) << mapped;
        EXPECT_EQ(Poll(), 0) << mapped;
    }
}

// A tap that goes down and up between two frames' polls is held for exactly the next poll.
TEST_F(PadDevicesTest, PadTapBetweenTwoPollsIsHeldForOnePoll)
{
    for (bool mapped : {false, true}) {
        PlugIn(mapped);
        SDL_JoystickSetVirtualButton(pad, 7, 1);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(pad, 7, 0);
        SDL_JoystickUpdate();
        // Joystick button 7 is the eighth button, or Y in the mapping.
        EXPECT_EQ(Poll(), mapped ? 0x80 : 0x800) << mapped;
        EXPECT_EQ(Poll(), 0) << mapped;
        Unplug();
    }
}

TEST_F(PadDevicesTest, KeyTapBetweenTwoPollsIsHeldForOnePoll)
{
    struct KeyCase {
        SDL_Scancode scancode;
        int key;
        int padBits;
        bool repeat;
        bool pressed;   // false: only the release arrives
        int heldPolls;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, KeyEscape, 0x1000, false, true, 1},
        {SDL_SCANCODE_Z, KeyZ, 0x10, false, true, 1},
        {SDL_SCANCODE_F5, KeyF5, 0, false, true, 1},
        {SDL_SCANCODE_X, KeyX, 0x20, true, true, 0},    // a key repeat is no new press
        {SDL_SCANCODE_C, KeyC, 0x40, false, false, 0},
    };
    for (const KeyCase& c : cases) {
        SDL_Event event = {};
        event.key.keysym.scancode = c.scancode;
        event.key.repeat = c.repeat;
        if (c.pressed) {
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        }
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        for (int poll = 0; poll < 2; poll++) {
            ASSERT_EQ(PumpWindowMessages(), 0);
            bool held = poll < c.heldPolls;
            EXPECT_EQ(IsKeyDown(c.key), held ? 1 : 0) << SDL_GetScancodeName(c.scancode) << " poll " << poll;
            EXPECT_EQ(ReadPadState(PadInputKeyAndPad1), held ? c.padBits : 0) << SDL_GetScancodeName(c.scancode);
        }
    }
}
