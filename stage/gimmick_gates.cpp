// The gimmicks that block and open: gates with their switches, and the whirlwind platforms that
// stand while the whirlwind special state lasts.
#include <cstdint>
#include "core/core.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/gimmicks.h"

// ---- Gates and gate switches ----------------------------------------------------------------
// The selected group (the player's gateGroup) is closed, the one before it opens; groups whose
// numbers differ by 3 move together.

constexpr int GateGroups = 3;
constexpr int GateMoveSteps = 16;

void GateUpdate(GimmickRecord& g)
{
    if (g.state == 1) return;
    int t = g.timer, group = g.link % GateGroups;
    if (group == Player.gateGroup % GateGroups)
        g.param = (int16_t)((256 - t * t) * 128 / 256);   // closing: slow at the start
    else if (group == Player.previousGateGroup % GateGroups)
        g.param = (int16_t)((t * t - 256) * 128 / 256 + 128);
    else
        g.param = 128;
    PlaceGateLines(g.link, g.y, g.param);
    CarryPlayer();
    if (g.timer >= GateMoveSteps) g.state = 1;
}

// The player stands within 192 px of the switch, facing it, on the ground.
static bool PlayerAtGateSwitch(const GimmickRecord& g)
{
    int px = WholePixels(Player.x), py = WholePixels(Player.y), x = WholePixels(g.x), y = WholePixels(g.y);
    long long dx = px - x, dy = py - y;
    bool facing = (px < x && Player.facing == 0) || (px > x && Player.facing == 1);
    return dx * dx + dy * dy < 36864 && facing && Player.jumpf == 0;
}

static void GateSwitchReady(GimmickRecord& g)
{
    if (g.link == Player.gateGroup || !PlayerAtGateSwitch(g)) {
        PromptOff(g);
        return;
    }
    PromptOn(g);
    if (!IsActivationPress()) return;
    g.state = 2;
    g.timer = 0;
    PromptOff(g);
}

static void GateSwitchPulled(GimmickRecord& g)
{
    if (!IsGimmickStep()) return;
    if (g.timer == 1) {
        StartSwitchPull();
        Player.tmp1 = 2;
    }
    if (g.timer == 12) SpawnGimmickBurst(g.x, Player.y - 260, WholePixels(g.y));
    if (g.timer == 48) {
        Player.previousGateGroup = Player.gateGroup;
        Player.gateGroup = (uint8_t)g.link;
        for (GimmickRecord& gate : GimmickTable)
            if (gate.state != 0 && gate.type == GimmickGate) {
                gate.state = 2;
                gate.timer = 0;
            }
        g.state = 1;
        g.timer = 0;
        ShakeAtLeast(16);
        PlaySoundEffect(SoundShot04);
    }
}

void GateSwitchUpdate(GimmickRecord& g)
{
    if (g.state == 1) GateSwitchReady(g);
    else if (g.state == 2) GateSwitchPulled(g);
}

// ---- Whirlwind platforms and switches -------------------------------------------------------

constexpr int SpecialStateWhirlwind = 6;
constexpr int BridgeOutOfReach = 10000;

static bool WhirlwindBlows()
{
    return SpecialState.active && SpecialState.type == SpecialStateWhirlwind;
}

// A map may hold line ends up to the largest value; those stay there.
static int32_t MoveOutOfReach(int32_t end)
{
    return end > INT32_MAX - BridgeOutOfReach ? INT32_MAX : end + BridgeOutOfReach;
}

// A platform's bridge: the first bridge line (of all 128 slots) whose group is the record's index.
static TerrainLine* WhirlwindBridge(const GimmickRecord& g)
{
    for (TerrainLine& line : CurrentArea()->lines)
        if (line.TYPE == LineBridge && line.group == g.index) return &line;
    return nullptr;
}

void WhirlwindPlatformUpdate(GimmickRecord& g)
{
    if (g.state != 2 && g.state != 3) return;
    bool step = IsGimmickStep();
    if (step && g.timer % 4 == 1) {
        int param = 90 + 20 * (g.timer % 2) + RandomInt(20);
        SpawnMovingFrontEffect(180, g.x, g.y + 32, 0.5f, EffectGimmickMote, 16, param, RandomInt(719));
    }
    TerrainLine* bridge = WhirlwindBridge(g);
    if (!WhirlwindBlows()) {
        // The bridge goes out of reach when the wind drops, even under the player's feet.
        if (g.state == 3 && bridge) {
            bridge->X1 = MoveOutOfReach(bridge->X1);
            bridge->X2 = MoveOutOfReach(bridge->X2);
        }
        g.state = 1;
        g.timer = 0;
        return;
    }
    if (g.state == 3 && step && g.timer == 1) {
        if (bridge) PlaceLevelLine(bridge, g.x - 32, g.x + 32, g.y);
        SpawnBackEffect(0, g.x, g.y + 24, EffectGimmickField, 3000, g.index, 0);
    }
}

static void WhirlwindSwitchSleep(GimmickRecord& g)
{
    g.state = 1;
    g.timer = 0;
}

void WhirlwindSwitchUpdate(GimmickRecord& g)
{
    if (g.state == 2 && !WhirlwindBlows()) {
        WhirlwindSwitchSleep(g);
    } else if (g.state == 2) {
        long long dx = WholePixels(Player.x) - WholePixels(g.x), dy = WholePixels(Player.y) - WholePixels(g.y);
        if (dx * dx + dy * dy < 4096 && Player.jumpf == 0) {
            PromptOn(g);
            if (IsActivationPress()) {
                g.state = 3;
                g.timer = 0;
                PromptOff(g);
            }
        } else {
            PromptOff(g);
        }
    } else if (g.state == 3 && IsGimmickStep()) {
        if (g.timer == 1) {
            StartSwitchPull();
            Player.tmp1 = 2;
        }
        if (g.timer == 16) {
            for (GimmickRecord& platform : GimmickTable)
                if (platform.state == 2 && platform.type == GimmickWhirlwindPlatform) {
                    platform.state = 3;
                    platform.timer = 0;
                }
            ShakeAtLeast(16);
            PlaySoundEffect(SoundShot01);
        }
    }
    if (g.state == 3 && !WhirlwindBlows()) WhirlwindSwitchSleep(g);
}
