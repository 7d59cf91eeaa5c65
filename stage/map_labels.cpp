// The names the map editor shows: line types, enemy types and gimmick types, by number.
#include "stage/map_editor.h"

namespace {

// Holds 12 entries, numbered 0 to 11.
const char* const LineLabels[] = {
    "-NONE-", "RIGHT", "TOP", "LEFT", "BUTTOM", "UP", "DOWN", "CIRCLE", "FLOAT", "*EVENT*", "SEESAW", "BRIDGE",
};

// Holds 27 entries, numbered 0 to 26.
const char* const EnemyLabels[] = {
    "-NONE-", "毛玉白", "毛玉赤", "毛玉緑", "毛玉青", "毛玉黄", "毛玉黒", "妖怪兎", "素妖精", "緑妖精",
    "青妖精", "白妖精", "黒妖精", "中堅妖精１", "中堅妖精２", "幽霊白", "幽霊赤", "地霊１", "地霊２", "UFO",
    "陰陽玉", "地獄鴉１", "地獄鴉２", "鬼", "天狗", "河童", "破壊岩",
};

// Holds 20 entries, numbered 0 to 19.
const char* const GimmickLabels[] = {
    "-NONE-", "【地脈】", "トラバサミ", "竹檻落下(スイッチ)", "竹檻落下(本体)", "足元から竹槍",
    "転がる岩(スイッチ)", "転がる岩(本体)", "野火", "シーソー", "浮島", "振り子足場", "リフト", "水場",
    "マグマ", "落下ブロック", "ゲート", "ゲートスイッチ", "辻風足場", "辻風足場スイッチ",
};

template <int N>
const char* Label(const char* const (&labels)[N], int index)
{
    return index >= 0 && index < N ? labels[index] : "???";
}

}  // namespace

const char* TerrainLineLabel(int type)
{
    return Label(LineLabels, type);
}

const char* EnemyTypeLabel(int type)
{
    return Label(EnemyLabels, type);
}

const char* GimmickTypeLabel(int type)
{
    return Label(GimmickLabels, type);
}
