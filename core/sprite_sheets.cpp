#include "core/sprite_sheets.h"

// Cell counts are the highest cell the drawing code addresses plus one; sizes follow the drawn positions, pivots,
// source rectangles and scales. Rows marked "guess" are drawn by no code: they get one plausible cell.
// The masks 0x20 and 0x40 are bits that no loader tests, so those sheets are never loaded.
constexpr SpriteSheetRow SpriteSheetList[SpriteSheetListCapacity] = {
    // ---- Player effects
    {"p_ef_00", 2, 1, 2, 256, 256, SheetStage, 0},
    {"p_ef_01", 1, 1, 1, 256, 256, SheetStage, 0},  // the dark under-layer of p_ef_00
    {"p_ef_02", 1, 1, 1, 256, 256, SheetStage, 0},  // square of the target aura, drawn 172..258 wide
    {"p_ef_03", 1, 1, 1, 64, 32, SheetStage, 0},  // end image of the burst streak ribbon
    // shard variants 0..5; pivot (0, 128) is the middle of the left edge
    {"p_ef_04", 6, 3, 2, 256, 256, SheetStage, 0},
    {"p_ef_05", 3, 3, 1, 128, 128, SheetStage, 0},  // cells 0..2 of the burst and mote types
    {"p_ef_06", 1, 1, 1, 128, 128, SheetStage, 0},  // guess: drawn nowhere
    {"p_ef_07", 2, 2, 1, 128, 128, SheetStage, 0},  // emblem ring: cell 0 turning, cell 1 tinted by kind
    {"p_ef_08", 4, 4, 1, 64, 64, SheetStage, 0},  // four pieces of the special-state banner; effect 10 says 4 cells
    {"p_ef_09", 1, 1, 1, 256, 256, SheetStage, 0},  // projected glow square
    {"p_ef_10", 1, 1, 1, 400, 225, SheetStage, 0},  // low-life vignette drawn at scale 2 over the screen
    {"p_ef_11", 2, 2, 1, 32, 32, SheetStage, 0},  // cell i mod 2; drawn about its cell point (16, 16)
    {"p_ef_12", 1, 1, 1, 128, 128, SheetStage, 0},  // ring, also the special-state circular gauge
    {"p_ef_13", 1, 1, 1, 128, 128, SheetStage, 0},
    {"p_ef_14", 1, 1, 1, 64, 32, SheetStage, 0},  // skill shot after-image and glow, quads 64 wide at t 0
    {"p_ef_15", 1, 1, 1, 64, 32, SheetStage, 0},  // skill shot body
    {"p_ef_16", 3, 3, 1, 64, 64, SheetStage, 0},  // meter pips: cells 0 and 1 turning, cell 2 the burst
    {"p_ef_17", 1, 1, 1, 128, 128, SheetStage, 0},
    {"p_ef_18", 1, 1, 1, 256, 256, SheetStage, 0},  // ring, also a projected square 200 wide
    {"p_ef_19", 3, 3, 1, 64, 64, SheetStage, 0},  // aim reticle, cell (G_TIME / 4) mod 3; attack object anim()
    {"p_ef_20", 3, 3, 1, 128, 128, SheetStage, 0},  // cell min((48 - L) / 2, 2)
    {"p_ef_21", 3, 3, 1, 128, 64, SheetStage, 0},  // attack object anim(): three cells
    {"p_ef_22", 3, 3, 1, 128, 32, SheetStage, 0},  // dash streak and bolt, cell (G_TIME / 4) mod 3
    {"p_ef_23", 2, 2, 1, 16, 16, SheetStage, 0},  // arc chips: parameter i / 16 and i / 8 give cells 0 and 1
    {"p_ef_24", 1, 1, 1, 64, 32, SheetStage, 0},  // ribbon texture
    {"p_ef_25", 1, 1, 1, 256, 256, SheetStage, 0},  // projected square
    {"p_ef_26", 1, 1, 1, 256, 256, SheetStage, 0},  // drawn at scale (200 - ...) / 140
    {"p_ef_27", 1, 1, 1, 256, 32, SheetStage, 0},  // band texture
    {"p_ef_28", 1, 1, 1, 256, 256, SheetStage, 0},
    {"p_ef_29", 1, 1, 1, 256, 32, SheetStage, 0},  // band texture
    {"p_ef_30", 11, 4, 3, 64, 64, SheetStage, 0},  // puff frames; the effect types say it loads 11 cells
    {"p_ef_31", 24, 1, 24, 128, 80, SheetStage, 0},
    {"p_ef_32", 1, 1, 1, 256, 32, SheetStage, 0},  // band stretched 800 wide
    {"p_ef_33", 1, 1, 1, 128, 128, SheetStage, 0},
    {"p_ef_34", 8, 4, 2, 128, 128, SheetStage, 0},  // mark flash, cell m - 33 for m 33..40
    // enemy mark, cells 0..13 (m - 40 for m 41..53, 14 - m for m 1..13)
    {"p_ef_35", 14, 4, 4, 128, 128, SheetStage, 0},
    {"p_ef_36", 1, 1, 1, 64, 64, SheetStage, 0},  // projected spin square
    {"p_ef_37", 1, 1, 1, 512, 64, SheetStage, 0},  // special-state bar, stretched 452 wide
    {"p_ef_38", 2, 2, 1, 256, 128, SheetStage, 0},  // two halves meeting at the screen centre
    {"p_ef_39", 1, 1, 1, 128, 256, SheetStage, 0},  // pillar of light, stretched
    {"p_ef_40", 1, 1, 1, 128, 256, SheetStage, 0},  // pillar shade
    {"p_ef_41", 10, 5, 2, 16, 16, SheetStage, 0},  // rock debris chips, parameter k mod 5 (+ 5): cells 0..9
    {"p_ef_42", 32, 4, 8, 98, 16, SheetStage, 1},
    {"p_ef_43", 1, 1, 1, 256, 96, SheetStage, 0},  // skill shot glow, quads 256 x 96
    {"p_ef_44", 1, 1, 1, 256, 96, SheetStage, 0},  // skill shot body, quads 256 x 96
    {"p_ef_45", 1, 1, 1, 128, 64, SheetStage, 0},
    {"p_ef_46", 1, 1, 1, 128, 64, SheetStage, 0},
    {"p_ef_47", 1, 1, 1, 256, 32, SheetStage, 0},  // jitter strip ring texture
    {"p_ef_48", 1, 1, 1, 256, 32, SheetStage, 0},  // ring texture
    {"p_ef_49", 1, 1, 1, 288, 96, SheetStage, 0},  // drawn about its point (144, 48), the cell centre
    {"p_ef_50", 1, 1, 1, 256, 64, SheetStage, 0},  // beam and ribbon texture, beam height 160
    {"p_ef_51", 1, 1, 1, 128, 128, SheetStage, 0},
    {"p_ef_52", 1, 1, 1, 128, 128, SheetStage, 0},
    {"p_ef_53", 3, 3, 1, 128, 128, SheetStage, 0},  // cell min((48 - L) / 2, 2)
    {"p_ef_54", 3, 3, 1, 128, 128, SheetStage, 0},  // attack object anim(): three cells
    {"p_ef_55", 3, 3, 1, 128, 128, SheetStage, 0},  // cell min((48 - L) / 2, 2)
    {"p_ef_56", 1, 1, 1, 64, 32, SheetStage, 0},  // ribbon texture
    {"p_ef_57", 1, 1, 1, 64, 32, SheetStage, 0},  // ribbon texture
    {"p_ef_58", 1, 1, 1, 64, 32, SheetStage, 2},  // ribbon texture
    {"p_ef_59", 4, 2, 2, 256, 256, SheetStage, 3},  // four-picture cut-in, cells 0..3
    {"p_ef_60", 1, 1, 1, 256, 256, SheetStage, 3},
    {"p_ef_61", 1, 1, 1, 128, 256, SheetStage, 3},  // vertical beam, stretched
    {"p_ef_62", 3, 3, 1, 128, 128, SheetStage, 3},  // attack object anim(), cell (age div 4) mod 3
    // guess: loaded by its mask, drawn nowhere
    {"p_ef_63", 1, 1, 1, 128, 128, SheetPlayerType0 | SheetOnStage4 | SheetOnStage6, 0},
    {"p_ef_64", 1, 1, 1, 128, 128, 0x40, 0},  // guess: loaded by its mask, drawn nowhere
    {"p_ef_65", 1, 1, 1, 128, 128, 0x40, 0},  // guess: loaded by its mask, drawn nowhere
    {"p_ef_66", 1, 1, 1, 128, 128, 0x40, 0},  // guess: loaded by its mask, drawn nowhere
    {"p_ef_67", 1, 1, 1, 128, 128, 0x20, 0},  // guess: loaded by its mask, drawn nowhere
    {"p_ef_68", 1, 1, 1, 128, 128, 0x20, 0},  // guess: loaded by its mask, drawn nowhere
    // guess: loaded by its mask, drawn nowhere
    {"p_ef_69", 1, 1, 1, 128, 128, 0x20 | SheetOnStage4 | SheetOnStage6, 0},
    // guess: loaded by its mask, drawn nowhere
    {"p_ef_70", 1, 1, 1, 128, 128, 0x20 | SheetOnStage4 | SheetOnStage6, 0},
    // guess: loaded by its mask, drawn nowhere
    {"p_ef_71", 1, 1, 1, 128, 128, 0x20 | SheetOnStage4 | SheetOnStage6, 0},
    {"p_ef_72", 1, 1, 1, 128, 128, SheetOnStage5 | SheetOnStage6, 0},  // guess: loaded by its mask, drawn nowhere
    {"p_ef_73", 1, 1, 1, 128, 128, SheetStage, 0},  // guess: loaded by its mask, drawn nowhere
    {"p_ef_74", 1, 1, 1, 256, 64, SheetStage, 0},  // flash beam, stretched
    {"p_ef_75", 1, 1, 1, 256, 64, SheetStage, 0},  // summon glow band
    // ---- Enemy, boss and stage effects
    {"e_ef_00", 2, 2, 1, 256, 256, SheetStage, 0},  // defeat debris [V], variants 0 and 1
    {"e_ef_01", 1, 1, 1, 256, 256, SheetStage, 0},  // defeat ring; the enemy-appear [V] is always variant 0
    {"e_ef_02", 1, 1, 1, 256, 256, SheetStage, 0},
    {"e_ef_03", 1, 1, 1, 256, 256, SheetStage, 0},
    {"e_ef_04", 1, 1, 1, 256, 256, SheetOnStage0, 0},  // cell 0 each
    {"e_ef_05", 1, 1, 1, 256, 256, SheetOnStage0, 0},  // cell 0 each
    {"e_ef_06", 1, 1, 1, 256, 256, SheetStage, 0},  // cell 0 each
    {"e_ef_07", 1, 1, 1, 256, 256, SheetStage, 0},  // cell 0 each
    {"e_ef_08", 1, 1, 1, 128, 128, SheetStage, 0},
    {"e_ef_09", 1, 1, 1, 128, 128, SheetStage, 0},
    {"e_ef_10", 1, 1, 1, 512, 128, SheetOnStage0, 0},  // strip drawn in 512-pixel spans
    {"e_ef_11", 1, 1, 1, 128, 128, SheetOnStage0, 0},
    {"e_ef_12", 1, 1, 1, 128, 128, SheetOnStage0, 0},
    {"e_ef_13", 2, 2, 1, 128, 128, SheetStage, 0},  // cell ((RealFrameCount / 2) mod 4) / 3: cells 0 and 1
    {"e_ef_14", 1, 1, 1, 128, 64, SheetOnStage0, 0},  // slash streak
    // (age / 2) mod 4, + 4 from age 56, + 8 for variant 1: 16 cells, two looks of a slow and a fast set
    {"e_ef_15", 16, 4, 4, 64, 64, SheetStage, 0},
    {"e_ef_16", 1, 1, 1, 256, 128, SheetOnStage1, 0},
    {"e_ef_17", 3, 3, 1, 64, 64, SheetStage, 0},  // fuzzball cells 0, 1, 2
    {"e_ef_18", 20, 5, 4, 64, 64, SheetStage, 0},  // cell (40 - L) / 2 of 40-frame types: cells 0..19
    {"e_ef_19", 25, 5, 5, 96, 125, SheetOnStage1 | SheetOnStage2 | SheetOnStage3 | SheetOnStage4, 0},
    {"e_ef_20", 1, 1, 1, 128, 128, SheetOnStage1, 0},
    {"e_ef_21", 1, 1, 1, 128, 128, SheetOnStage1, 0},
    {"e_ef_22", 10, 5, 2, 64, 64, SheetOnStage1, 0},  // ten orbs, cells 0..9
    {"e_ef_23", 1, 1, 1, 256, 256, SheetOnStage1, 0},
    {"e_ef_24", 1, 1, 1, 256, 256, SheetOnStage1 | SheetOnStage4, 0},
    {"e_ef_25", 1, 1, 1, 512, 128, SheetStage, 0},  // glow band, always stretched across the screen
    {"e_ef_26", 1, 1, 1, 256, 32, SheetOnStage1 | SheetOnStage3, 0},  // ring texture
    {"e_ef_27", 1, 1, 1, 256, 64, SheetOnStage1 | SheetOnStage2, 0},  // beam band
    {"e_ef_28", 1, 1, 1, 128, 32, SheetOnStage1 | SheetOnStage2, 0},  // beam
    {"e_ef_29", 1, 1, 1, 128, 128, SheetOnStage1, 0},
    {"e_ef_30", 3, 3, 1, 256, 256, SheetOnStage1, 0},  // first slash: three cells
    {"e_ef_31", 4, 2, 2, 256, 256, SheetOnStage1, 0},  // second slash: four cells
    {"e_ef_32", 1, 1, 1, 256, 256, SheetOnStage1 | SheetOnStage3, 0},
    {"e_ef_33", 1, 1, 1, 256, 32, SheetOnStage1, 0},  // jitter strip texture
    {"e_ef_34", 1, 1, 1, 128, 128, SheetOnStage1, 0},  // projected square
    {"e_ef_35", 1, 1, 1, 256, 256, SheetStage, 0},  // also stretched to 512 x 512 as a mask
    {"e_ef_36", 2, 2, 1, 64, 64, SheetStage, 0},  // ghost shots: cell u, and cell 1 for action 7
    {"e_ef_37", 1, 1, 1, 64, 64, SheetStage, 0},
    {"e_ef_38", 3, 3, 1, 256, 256, SheetOnStage0, 0},  // phase emitter, cells 0..2 by life
    {"e_ef_39", 1, 1, 1, 64, 64, SheetStage, 0},
    {"e_ef_40", 1, 1, 1, 128, 128, SheetStage, 0},
    {"e_ef_41", 1, 1, 1, 64, 64, SheetOnStage2, 0},  // ribbon end image
    {"e_ef_42", 1, 1, 1, 64, 64, SheetOnStage2, 0},  // ribbon end image
    {"e_ef_43", 1, 1, 1, 64, 32, SheetOnStage2, 0},  // ribbon texture
    {"e_ef_44", 1, 1, 1, 64, 32, SheetOnStage2, 0},  // ribbon texture
    {"e_ef_45", 3, 3, 1, 64, 64, SheetOnStage2 | SheetOnStage4, 0},  // cells 0..2 (cell 2 for a side bolt)
    {"e_ef_46", 3, 3, 1, 128, 128, SheetStage, 0},  // anchor and attack flash, parameter RandomInt(2): cells 0..2
    {"e_ef_47", 1, 1, 1, 128, 128, SheetStage, 0},
    // orb looks: cell variant (0, 1) and the glow cell 2
    {"e_ef_48", 3, 3, 1, 64, 64, SheetOnStage2 | SheetOnStage4, 0},
    {"e_ef_49", 4, 2, 2, 64, 64, SheetStage, 0},  // ball cells 0..3
    {"e_ef_50", 4, 2, 2, 64, 64, SheetStage, 0},  // spark cells 0..3
    {"e_ef_51", 1, 1, 1, 64, 32, SheetOnStage2, 0},  // ribbon end
    {"e_ef_52", 1, 1, 1, 256, 256, SheetStage, 0},
    {"e_ef_53", 1, 1, 1, 128, 32, SheetOnStage2, 0},  // blade, projected rect
    {"e_ef_54", 1, 1, 1, 800, 450, SheetOnStage2, 0},  // stretched over the screen
    {"e_ef_55", 1, 1, 1, 32, 128, SheetOnStage2, 0},  // vertical bar, projected rect
    {"e_ef_56", 1, 1, 1, 128, 128, SheetOnStage2, 0},
    // ghost of the huge form, cell frame 0..3 (hurt boxes up to 256 wide)
    {"e_ef_57", 4, 2, 2, 384, 256, SheetOnStage2, 0},
    {"e_ef_58", 4, 2, 2, 384, 256, SheetOnStage2, 0},  // the huge form, cell frame 0..3 of its four held frames
    {"e_ef_59", 16, 4, 4, 64, 64, SheetStage, 0},  // cell (recordIndex x 7 + age) mod 16
    {"e_ef_60", 1, 1, 1, 128, 128, SheetStage, 0},
    {"e_ef_61", 1, 1, 1, 128, 128, SheetStage, 0},
    {"e_ef_62", 20, 5, 4, 64, 64, SheetOnStage3, 0},  // cell (40 - L) / 2 of a 40-frame type: cells 0..19
    {"e_ef_63", 3, 3, 1, 128, 128, SheetOnStage3, 0},  // the effect rolls one of its three cells
    {"e_ef_64", 1, 1, 1, 256, 32, SheetOnStage3, 0},  // band
    {"e_ef_65", 1, 1, 1, 512, 256, SheetOnStage3, 0},  // screen overlay at (400, 224)
    {"e_ef_66", 1, 1, 1, 256, 256, SheetOnStage3, 0},
    {"e_ef_67", 1, 1, 1, 128, 128, SheetOnStage3, 0},
    {"e_ef_68", 1, 1, 1, 256, 32, SheetOnStage3, 0},  // ring texture
    {"e_ef_69", 1, 1, 1, 128, 160, SheetStage, 0},  // two rocks of 64 x 160 side by side, cut by source rectangles
    {"e_ef_70", 1, 1, 1, 128, 128, SheetStage, 0},
    // shot arc chips, parameter i mod 10: cells 0..9
    {"e_ef_71", 10, 5, 2, 16, 16, SheetOnStage2 | SheetOnStage3 | SheetOnStage4, 0},
    // forming ball, cell min(age / 6, 2)
    {"e_ef_72", 3, 3, 1, 64, 64, SheetOnStage2 | SheetOnStage3 | SheetOnStage4, 0},
    {"e_ef_73", 1, 1, 1, 64, 64, SheetOnStage2 | SheetOnStage4, 0},
    {"e_ef_74", 2, 2, 1, 128, 128, SheetOnStage3 | SheetOnStage4, 0},  // summon cell (p mod 2)
    {"e_ef_75", 2, 2, 1, 64, 128, SheetStage, 0},  // arc chip [P mod 2]; bolt cell counter (40 or 60 wide)
    {"e_ef_76", 2, 2, 1, 32, 32, SheetStage, 0},  // arc chip [P mod 2]
    {"e_ef_77", 1, 1, 1, 128, 128, SheetOnStage3 | SheetOnStage4, 0},
    {"e_ef_78", 1, 1, 1, 160, 128, SheetOnStage4, 0},  // summoned body, pivot (52, 64) mirrored to (108, 64)
    {"e_ef_79", 2, 2, 1, 224, 148, SheetOnStage4, 0},  // cells 0 and 1, pivot (160, 74) mirrored to (64, 74)
    {"e_ef_80", 1, 1, 1, 128, 128, SheetOnStage4, 0},  // guess: drawn nowhere
    {"e_ef_81", 1, 1, 1, 128, 32, SheetOnStage4, 0},  // beam between two points
    {"e_ef_82", 20, 5, 4, 32, 32, SheetOnStage4, 0},  // jitter mote, parameter RandomInt(19): cells 0..19
    {"e_ef_83", 3, 3, 1, 64, 64, SheetOnStage4, 0},  // cells 0..2
    {"e_ef_84", 1, 1, 1, 128, 128, SheetOnStage4, 0},  // guess: drawn nowhere
    {"e_ef_85", 1, 1, 1, 64, 64, SheetOnStage4, 0},  // ribbon end
    {"e_ef_86", 1, 1, 1, 64, 64, SheetOnStage4, 0},  // ribbon end
    {"e_ef_87", 1, 1, 1, 64, 32, SheetOnStage4, 0},  // ribbon texture
    {"e_ef_88", 1, 1, 1, 64, 32, SheetOnStage4, 0},  // ribbon texture
    {"e_ef_89", 1, 1, 1, 144, 108, SheetOnStage4, 0},  // summon, pivot (76, 54) mirrored to (68, 54)
    {"e_ef_90", 1, 1, 1, 176, 56, SheetOnStage4, 0},  // summon, pivot (98, 28) mirrored to (78, 28)
    {"e_ef_91", 1, 1, 1, 112, 236, SheetOnStage4, 0},  // summon, pivot (36, 118) mirrored to (76, 118)
    {"e_ef_92", 1, 1, 1, 128, 128, SheetOnStage4, 0},  // projected square of size 128
    {"e_ef_93", 1, 1, 1, 128, 128, SheetOnStage2, 0},
    {"e_ef_94", 1, 1, 1, 128, 128, SheetOnStage4, 0},
    {"e_ef_95", 1, 1, 1, 128, 128, SheetOnStage4, 0},
    {"e_ef_96", 1, 1, 1, 64, 64, SheetOnStage4, 0},  // triangle fan texture
    {"e_ef_97", 3, 3, 1, 64, 64, SheetOnStage4, 0},  // cells 0..2
    {"e_ef_98", 1, 1, 1, 64, 32, SheetOnStage5, 0},  // ribbon texture
    {"e_ef_99", 1, 1, 1, 64, 32, SheetOnStage5, 0},  // ribbon texture
    {"e_ef_100", 1, 1, 1, 64, 64, SheetOnStage5, 0},  // orb
    {"e_ef_101", 4, 4, 1, 128, 32, SheetOnStage5, 0},  // beam texture, (age / 2) mod 4
    {"e_ef_102", 8, 4, 2, 64, 64, SheetOnStage5, 0},  // cell 7 - ((119 x i + L) mod 8)
    {"e_ef_103", 1, 1, 1, 128, 128, SheetOnStage5, 0},
    {"e_ef_104", 1, 1, 1, 64, 32, SheetOnStage5, 0},  // tracker texture, four sheets of one cell
    {"e_ef_105", 1, 1, 1, 64, 32, SheetOnStage5, 0},  // tracker texture, four sheets of one cell
    {"e_ef_106", 1, 1, 1, 64, 32, SheetOnStage5, 0},  // tracker texture, four sheets of one cell
    {"e_ef_107", 1, 1, 1, 64, 32, SheetOnStage5, 0},  // tracker texture, four sheets of one cell
    {"e_ef_108", 1, 1, 1, 128, 128, SheetOnStage5, 0},  // guess: drawn nowhere
    {"e_ef_109", 1, 1, 1, 512, 256, SheetStage9 | SheetOnStage2, 0},  // quad 512 wide and at most 256 high
    {"e_ef_110", 4, 4, 1, 64, 64, SheetOnStage5, 2},  // (age / 2) mod 4
    // ---- Story actors, emotion balloons and spell pictures
    {"ufo", 12, 4, 3, 128, 128, SheetOnStage2, 0},  // 4 x colour (0..2) + (G_TIME + i) / 4 mod 4
    {"velta_ken", 1, 1, 1, 64, 64, SheetOnStage6, 1},
    // emotion balloon: cells up to k = (64 - L) / 4 capped at 5; the target emote uses cells 0..5
    {"emo01", 6, 3, 2, 64, 64, SheetStage, 0},
    {"emo02", 8, 4, 2, 64, 64, SheetStage, 0},  // emotion balloon P = 1: cells 0..2, then cycling 3..7
    {"emo03", 6, 3, 2, 64, 64, SheetStage, 0},  // emotion balloon: cells up to k = (64 - L) / 4 capped at 5
    {"emo04", 6, 3, 2, 64, 64, SheetStage, 0},  // emotion balloon: cells up to k = (64 - L) / 4 capped at 5
    {"emo05", 4, 2, 2, 64, 64, SheetStage, 0},  // emotion balloon P = 4: capped at cell 3
    {"emo06", 6, 3, 2, 64, 64, SheetStage, 0},  // emotion balloon: cells up to k = (64 - L) / 4 capped at 5
    {"emo07", 6, 3, 2, 64, 64, SheetStage, 0},  // emotion balloon: cells up to k = (64 - L) / 4 capped at 5
    // emotion balloon: cells up to k = (64 - L) / 4 capped at 5; lock icon cells 3, 4 and 5
    {"emo08", 6, 3, 2, 64, 64, SheetStage, 0},
    {"spbg_00", 1, 1, 1, 256, 256, SheetStage, 0},  // tile field
    {"spbg_01", 1, 1, 1, 800, 450, SheetOnStage0, 0},  // stretched over the screen
    {"spbg_02", 1, 1, 1, 256, 256, SheetOnStage1 | SheetOnStage4, 0},  // tile field
    {"spbg_03", 1, 1, 1, 256, 256, SheetOnStage2, 0},  // tile field
    {"spbg_04", 2, 2, 1, 256, 256, SheetOnStage2, 0},  // ambient kind 5, cell param = RandomInt(1)
    {"spbg_05", 1, 1, 1, 256, 256, SheetOnStage3, 0},  // tile field
    {"spbg_06", 1, 1, 1, 800, 450, SheetOnStage3, 0},  // stretched over the screen
    {"spbg_07", 1, 1, 1, 800, 450, SheetOnStage4, 0},  // stretched over the screen
    {"spef_00", 8, 4, 2, 200, 113, SheetStage, 0},  // (G_TIME / 2) mod 8, stretched over the screen and as a beam
    {"spef_01", 10, 5, 2, 80, 64, SheetStage, 0},  // phase banner words at 80-pixel steps, cells 0..9
    {"spef_02", 1, 1, 1, 800, 26, SheetStage, 0},  // band image stretched to 800 x 26
    {"spef_03", 1, 1, 1, 64, 64, SheetStage, 0},
    {"spef_04", 1, 1, 1, 128, 32, SheetStage, 0},
    {"spn", 8, 1, 8, 256, 24, SheetStage, 0},
    {"spnp", 12, 1, 12, 256, 24, SheetStage, 0},  // spell names by slot row: spells 0..11
    // ---- Title and menu pictures
    {"t_ef_00", 1, 1, 1, 800, 250, SheetMenus, 0},  // scrolling layer, copies 800 apart at y 0
    {"t_ef_01", 1, 1, 1, 800, 200, SheetMenus, 0},  // scrolling layer, copies 800 apart at y 250
    {"t_ef_02", 4, 2, 2, 200, 113, SheetMenus | SheetOnStage3, 0},  // (G_TIME / 2) mod 4, stretched over the screen
    {"t_ef_03", 1, 1, 1, 800, 20, SheetMenus, 0},  // footer at (401, 440)
    {"t_ef_04", 3, 3, 1, 64, 64, SheetEveryLoad, 0},  // cursor, (G_TIME / 4) mod 3
    {"t_ef_05", 12, 1, 12, 256, 48, SheetMenus, 4},  // menu items and headings, cells 0..11
    {"t_ef_06", 11, 1, 11, 200, 32, SheetEveryLoad, 0},  // option labels, cell 4 + i for i 0..6
    {"t_ef_07", 11, 11, 1, 18, 32, SheetEveryLoad, 0},  // digits 0..9 and the per-cent sign
    {"t_ef_08", 20, 1, 20, 256, 64, SheetEveryLoad, 4},  // highlights, cells 0..19
    {"t_ef_09", 3, 3, 1, 32, 32, SheetEveryLoad, 0},  // arrows 0 and 1, cursor (RealFrameCount / 4) mod 3
    {"t_ef_10", 7, 1, 7, 240, 135, SheetEveryLoad, 1},  // stage-select pictures, stages 0..6
    {"t_ef_11", 1, 1, 1, 800, 450, SheetMenus, 4},  // picture at (400, 225)
    {"t_ef_12", 3, 1, 3, 128, 32, SheetMenus, 4},  // labels 0..2
    {"t_ef_13", 4, 1, 4, 192, 32, SheetMenus, 4},  // labels 0..3
    {"t_ef_14", 1, 1, 1, 128, 32, SheetMenus, 4},
    {"t_ef_15", 1, 1, 1, 576, 38, SheetMenus, 4},  // header quad 38 high
    {"t_ef_16", 41, 1, 41, 192, 26, SheetMenus, 4},
    {"t_ef_17", 1, 1, 1, 64, 64, SheetMenus, 4},
    {"t_ef_18", 6, 1, 6, 128, 32, SheetMenus, 4},  // cells 0..5 of the gallery and the subtitles
    {"t_ef_99", 1, 1, 1, 128, 128, SheetMenus, 0},  // guess: drawn nowhere
    // ---- Picture text
    {"font_01", 6, 2, 3, 200, 150, SheetStage | SheetMenus, 0},  // grade halves 2g and 2g + 1, g 0..2
    {"font_02", 1, 1, 1, 256, 32, SheetEveryLoad, 0},
    {"font_03", 1, 1, 1, 192, 48, SheetEveryLoad, 0},
    {"font_04", 10, 10, 1, 48, 48, SheetEveryLoad, 0},  // glyphs 0..9 at 50-pixel steps
    {"font_05", 7, 1, 7, 400, 48, SheetEveryLoad, 2},  // stage titles 0..6
    {"font_06", 1, 1, 1, 400, 64, SheetStage, 0},
    {"font_07", 1, 1, 1, 800, 96, SheetEndScenes, 0},  // banner quad
    {"font_08", 2, 1, 2, 400, 64, SheetStage, 0},  // cells 0 and 1
    {"font_09", 13, 1, 13, 256, 40, SheetEveryLoad, 0},  // pause rows, cells 0..12
    {"font_10", 1, 1, 1, 128, 24, SheetEveryLoad, 0},
    {"font_11", 10, 1, 10, 192, 32, SheetEveryLoad, 0},  // record item labels 0..9
    {"font_12", 20, 1, 20, 192, 24, SheetStage, 0},  // skill names 0..17, 18 not offered, 19 not owned
    {"font_13", 20, 1, 20, 192, 24, SheetStage, 0},  // spell names 0..11, 12 not offered, 19 not owned
    {"font_14", 13, 1, 13, 192, 24, SheetStage, 0},  // move names 0..11, 12 not offered
    {"font_15", 4, 1, 4, 256, 18, SheetStage, 0},  // key help lines 0..3
    {"font_16", 16, 1, 16, 256, 32, SheetStage, 0},  // captions, cells up to 15
    {"font_17", 3, 1, 3, 256, 48, SheetStage, 0},  // cells 0..2
    {"font_18", 1, 1, 1, 96, 32, SheetStage, 0},
    {"font_19", 1, 1, 1, 400, 64, SheetStage, 0},
    {"font_20", 2, 2, 1, 96, 32, SheetStage, 0},  // answers 0 and 1
    {"font_21", 1, 1, 1, 256, 128, SheetStage, 0},
    {"font_22", 2, 1, 2, 256, 32, SheetEveryLoad, 0},  // column headings 0 and 1
    {"font_23", 4, 4, 1, 48, 48, SheetEveryLoad, 0},  // grade letters 0..3
    {"font_24", 2, 1, 2, 128, 24, SheetStage | SheetMenus, 0},  // cell 1 drawn
    {"font_25", 4, 4, 1, 48, 24, SheetEveryLoad, 0},  // unit pictures 0..3
    {"font_26", 2, 2, 1, 64, 64, SheetStage, 0},  // prompt cells 0 and 1
    {"font_27", 3, 1, 3, 256, 32, SheetEveryLoad, 2},  // labels 0..2
    {"font_28", 1, 1, 1, 192, 48, SheetEveryLoad, 2},
    {"font_29", 1, 1, 1, 400, 24, SheetEveryLoad, 2},
    {"font_30", 10, 5, 2, 128, 128, SheetStage, 4},  // letters: cells stage (0..4), 5, 6 and 7, 8, 9 on stage 5
    {"font_31", 2, 1, 2, 400, 48, SheetStage, 4},  // cell 1 on stage 5, else 0
    {"font_32", 2, 2, 1, 128, 128, SheetStage, 4},  // cell 1 on stage 5, else 0
    {"font_33", 48, 1, 48, 533, 26, SheetEveryLoad, 4},
    {"font_34", 1, 1, 1, 256, 64, SheetStage, 4},
    {"font_35", 2, 1, 2, 256, 64, SheetStage, 4},  // cells 0 and 1
    {"font_36", 1, 1, 1, 400, 96, SheetStage, 4},
    {"font_37", 1, 1, 1, 256, 32, SheetStage, 4},
    {"font_38", 1, 1, 1, 800, 64, SheetStage, 4},  // band quad 800 wide
    {"font_39", 3, 1, 3, 96, 16, SheetStage, 4},  // labels 0..2
    {"font_40", 1, 1, 1, 64, 64, SheetMenus, 4},
    {"font_41", 1, 1, 1, 512, 64, SheetMenus, 4},
    // ---- Logos, title and HUD
    {"c_logo", 1, 1, 1, 400, 96, SheetMenus, 0},
    {"c_logo2", 1, 1, 1, 400, 96, SheetMenus, 0},
    {"tit00", 1, 1, 1, 780, 200, SheetMenus | SheetStage9, 0},
    {"tit01", 1, 1, 1, 192, 48, SheetStage, 0},
    {"status00", 2, 1, 2, 800, 70, SheetStage, 0},  // frame: cell 0 at the top, cell 1 at the bottom
    {"status01", 1, 1, 1, 320, 40, SheetStage, 0},  // skill gauge, top-left at (240, 410)
    {"status02", 10, 10, 1, 64, 48, SheetStage, 0},  // gauge level L 0..9
    {"status03", 10, 10, 1, 64, 48, SheetStage, 0},  // gauge level L 0..9
    {"status04", 4, 4, 1, 48, 48, SheetStage, 0},  // equipment slots 0..3
    {"status05", 2, 1, 2, 256, 64, SheetStage, 0},  // cells 0 and 1
    {"status06", 1, 1, 1, 64, 16, SheetStage, 0},  // strip, always stretched
    {"status07", 3, 3, 1, 12, 12, SheetStage, 0},  // phase pips 12 apart, cells 0 and 2
    {"status08", 1, 1, 1, 64, 64, SheetStage, 0},  // guess: drawn nowhere
    {"status09", 1, 1, 1, 128, 128, SheetStage, 0},
    {"status10", 1, 1, 1, 48, 450, SheetStage, 0},  // side frame at y 225
    {"status11", 2, 1, 2, 96, 24, SheetStage, 0},  // cells 0 and 1
    {"status12", 1, 1, 1, 160, 24, SheetStage, 0},
    {"status13", 1, 1, 1, 128, 64, SheetStage, 0},
    {"status14", 1, 1, 1, 64, 64, SheetStage, 0},  // circular gauge
    {"status15", 1, 1, 1, 160, 64, SheetStage, 0},
    {"tuto_00", 1, 1, 1, 800, 56, SheetStage, 0},  // one 800 x 56 banner
    {"tuto_01", 1, 1, 1, 630, 450, SheetStage, 0},  // panel stretched into 630 x 450
    {"tuto_02", 1, 1, 1, 90, 26, SheetStage, 0},  // one 90 x 26 emblem
    {"tuto_03", 33, 1, 33, 340, 24, SheetStage, 0},  // 33 cells of 340 x 24: the badge and hints 0..31
    {"tuto_04", 1, 1, 1, 630, 64, SheetStage, 0},
    // ---- Screens, covers, windows and gimmicks
    {"rank_00", 1, 1, 1, 128, 128, SheetStage, 0},  // guess: drawn nowhere
    {"rank_01", 1, 1, 1, 128, 128, SheetStage, 0},  // guess: drawn nowhere
    {"face_00", 10, 5, 2, 150, 160, SheetStage, 0},  // 10 portraits of 150 x 160
    {"load", 1, 1, 1, 128, 128, SheetEveryLoad, 0},  // guess: drawn nowhere
    {"style00", 1, 1, 1, 512, 512, SheetStage, 0},  // ring drawn at scale 0.2 .. 0.35
    {"style01", 1, 1, 1, 128, 128, SheetStage, 0},
    {"style02", 1, 1, 1, 128, 128, SheetStage, 0},
    {"fade00", 1, 1, 1, 800, 450, SheetEveryLoad, 0},  // full-screen cover
    {"fade01", 1, 1, 1, 800, 450, SheetEveryLoad, 0},
    {"fade02", 1, 1, 1, 800, 450, SheetEveryLoad, 0},  // full-screen cover
    {"fade03", 1, 1, 1, 800, 450, SheetEveryLoad, 0},  // full-screen cover
    {"fade04", 1, 1, 1, 800, 450, SheetEveryLoad, 4},  // full-screen cover
    {"fade05", 1, 1, 1, 800, 450, SheetEveryLoad, 4},  // full-screen cover
    {"fade06", 1, 1, 1, 800, 450, SheetEveryLoad, 4},  // full-screen cover
    {"wheather_00", 2, 2, 1, 256, 256, SheetStage, 0},  // [P mod 2]
    {"wheather_01", 1, 1, 1, 400, 128, SheetStage, 0},  // drawn at scale 2 at the top of the screen
    {"t_window00", 16, 8, 2, 16, 16, SheetStage, 0},  // 16 cells of 16 x 16: the frame and its mask
    {"t_window01", 2, 2, 1, 20, 32, SheetStage, 0},  // 2 cells of 20 x 32: the tail and its mask
    {"t_window02", 1, 1, 1, 800, 450, SheetStage, 0},  // one 800 x 450 texture
    {"tenkei00", 1, 1, 1, 400, 225, SheetStage, 0},  // zoom frame drawn at scale 2
    {"tenkei01", 1, 1, 1, 800, 128, SheetStage, 0},  // band
    {"tenkei02", 1, 1, 1, 256, 256, SheetStage, 0},
    {"tenkei03", 1, 1, 1, 800, 128, SheetStage, 0},  // band
    {"tenkei04", 1, 1, 1, 800, 450, SheetStage, 0},  // covers the screen
    {"tenkei05", 3, 3, 1, 256, 256, SheetStage, 0},  // rings, cell i mod 3
    {"tenkei06", 1, 1, 1, 128, 128, SheetStage, 0},
    {"trap00", 4, 4, 1, 64, 64, SheetOnStage0, 0},  // bear trap cells 0..3
    {"trap01", 6, 3, 2, 64, 64, SheetOnStage0, 0},  // bear trap cells 0..5
    {"trap02", 1, 1, 1, 64, 64, SheetOnStage0, 0},  // guess: drawn nowhere
    {"trap03", 6, 3, 2, 96, 96, SheetOnStage0, 0},  // cage cells 0..5
    {"trap04", 4, 4, 1, 64, 128, SheetOnStage0, 0},  // bamboo spears cells 0..3
    {"trap05", 1, 1, 1, 64, 128, SheetOnStage2 | SheetOnStage4, 0},
    {"trap06", 1, 1, 1, 64, 64, SheetOnStage1 | SheetOnStage2, 0},  // guess: drawn nowhere
    // ---- Boss intro, gauge and plates
    {"bossev00", 1, 1, 1, 512, 512, SheetStage, 0},
    {"bossev01", 1, 1, 1, 512, 512, SheetStage, 0},
    {"bossev02", 1, 1, 1, 512, 512, SheetStage, 0},
    {"bossev03", 4, 2, 2, 256, 256, SheetStage, 0},  // (t / 2) mod 4
    {"bossev04", 8, 4, 2, 200, 113, SheetStage, 0},  // (t / 2) mod 8, stretched over 800 x 450
    {"bossev05", 1, 1, 1, 512, 256, SheetStage, 0},
    {"bossev06", 2, 1, 2, 800, 100, SheetStage, 0},  // title bars, cells 0 and 1
    {"bossev07", 1, 1, 1, 800, 450, SheetStage, 0},
    {"bossgauge00", 1, 1, 1, 296, 45, SheetStage, 0},  // 296 x 45: three 15-pixel rows cut by source rectangles
    {"bossgauge01", 1, 1, 1, 320, 16, SheetStage, 0},
    {"bossgauge02", 2, 1, 2, 320, 32, SheetStage, 0},  // cells 0 and 1
    {"bossface0a", 1, 1, 1, 500, 550, SheetStage, 0},  // the same frame as bossface00
    {"bossface00", 1, 1, 1, 500, 550, SheetStage, 0},
    {"bossname0a", 1, 1, 1, 400, 80, SheetStage, 0},
    {"bossname00", 1, 1, 1, 400, 80, SheetStage, 0},
    {"bosshuta0a", 1, 1, 1, 400, 64, SheetStage, 0},
    {"bosshuta00", 1, 1, 1, 400, 64, SheetStage, 0},
    // ---- Records frame, ending, opening and staff roll
    {"r_window00", 1, 1, 1, 800, 450, SheetEveryLoad, 0},  // frame picture at (400, 225)
    {"r_window01", 1, 1, 1, 400, 225, SheetStage | SheetMenus, 0},  // drawn at scale 2 over the screen
    {"r_window02", 1, 1, 1, 112, 112, SheetStage, 0},  // windows 120 apart
    {"r_window03", 1, 1, 1, 112, 112, SheetStage, 0},  // guess: drawn nowhere
    {"r_window04", 1, 1, 1, 64, 8, SheetEveryLoad, 0},  // bar, always stretched
    {"r_window05", 1, 1, 1, 320, 48, SheetEveryLoad, 0},
    {"r_window06", 1, 1, 1, 96, 96, SheetEveryLoad, 0},
    {"fill", 1, 1, 1, 800, 450, SheetStage, 0},  // dissolved over the screen from (0, 0)
    {"edcg00", 1, 1, 1, 800, 450, SheetEndScenes, 0},  // background with its top-left at (0, 0)
    {"edcg01", 1, 1, 1, 800, 450, SheetEndScenes, 0},  // background with its top-left at (0, 0)
    {"edf00", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf01", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf02", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf03", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf04", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf05", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf06", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf07", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf08", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf09", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf10", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf11", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf12", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf13", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf14", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf15", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf16", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf17", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf18", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf19", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf20", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf21", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf22", 1, 1, 1, 512, 128, SheetEndScenes, 0},  // ending page with its top-left at (180, 320)
    {"edf23", 1, 1, 1, 512, 128, SheetEndScenes, 1},  // ending page with its top-left at (180, 320)
    {"edf24", 1, 1, 1, 512, 128, SheetEndScenes, 1},  // ending page with its top-left at (180, 320)
    {"edf25", 1, 1, 1, 512, 128, SheetEndScenes, 1},  // ending page with its top-left at (180, 320)
    {"edf26", 1, 1, 1, 512, 128, SheetEndScenes, 1},  // ending page with its top-left at (180, 320)
    {"opcg00", 1, 1, 1, 800, 450, SheetStage9, 1},  // 800 x 450 scene picture
    {"opcg01", 1, 1, 1, 800, 450, SheetStage9, 1},  // 800 x 450 scene picture
    {"opf00", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf01", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf02", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf03", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf04", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf05", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf06", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf07", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf08", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf09", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf10", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"opf11", 1, 1, 1, 512, 96, SheetStage9, 1},  // 512 x 96 text frame
    {"staff00", 1, 1, 1, 512, 256, SheetEndScenes, 0},  // title picture centred
    {"staff01", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff02", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff03", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff04", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff05", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff06", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff07", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff08", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff09", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff10", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff11", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff12", 1, 1, 1, 256, 128, SheetEndScenes, 0},  // staff page drawn as a 256 x 128 rectangle
    {"staff13", 1, 1, 1, 512, 256, SheetEndScenes, 0},  // last picture centred
    {"", -1, 0, 0, 0, 0, 0, 0},
};

namespace {

constexpr bool SameName(const char* a, const char* b)
{
    while (*a != 0 && *a == *b) {
        a++;
        b++;
    }
    return *a == *b;
}

constexpr int NameLength(const char* name)
{
    int length = 0;
    while (name[length] != 0)
        length++;
    return length;
}

// A sheet's cells must fit the per-sheet cell table and the tiles its picture is cut into.
constexpr bool EveryRowFitsItsCells()
{
    for (int k = 0; k < SpriteSheetRowCount; k++) {
        const SpriteSheetRow& row = SpriteSheetList[k];
        if (row.cellCount < 1 || row.cellCount > SheetCellCapacity || row.cellCount > row.columns * row.rows)
            return false;
        if (row.cellWidth < 1 || row.cellHeight < 1 || row.archive < 0 || row.archive > 4)
            return false;
        if (row.name == nullptr || NameLength(row.name) < 1 || NameLength(row.name) > SheetNameCapacity)
            return false;
    }
    return true;
}

constexpr bool RowIs(int k, const char* name, int cells, int columns, int rows, int width, int height, int mask,
                     int archive)
{
    const SpriteSheetRow& row = SpriteSheetList[k];
    return SameName(row.name, name) && row.cellCount == cells && row.columns == columns && row.rows == rows &&
           row.cellWidth == width && row.cellHeight == height && row.loadMask == mask && row.archive == archive;
}

static_assert(EveryRowFitsItsCells(), "a sprite sheet row exceeds its cell table or its grid");
static_assert(SpriteSheetList[SpriteSheetRowCount].cellCount == -1, "the list must end right after its last row");
static_assert(Sheet_staff13 == SpriteSheetRowCount - 1, "every row has its index name");

// The rows whose every column is fixed by the game's pictures.
static_assert(RowIs(Sheet_p_ef_00, "p_ef_00", 2, 1, 2, 256, 256, SheetStage, 0));
static_assert(RowIs(Sheet_p_ef_31, "p_ef_31", 24, 1, 24, 128, 80, SheetStage, 0));
static_assert(RowIs(Sheet_p_ef_42, "p_ef_42", 32, 4, 8, 98, 16, SheetStage, 1));
static_assert(RowIs(Sheet_e_ef_19, "e_ef_19", 25, 5, 5, 96, 125, 0x1e00, 0));
static_assert(RowIs(Sheet_velta_ken, "velta_ken", 1, 1, 1, 64, 64, 0x4000, 1));
static_assert(RowIs(Sheet_spn, "spn", 8, 1, 8, 256, 24, SheetStage, 0));
static_assert(RowIs(Sheet_t_ef_16, "t_ef_16", 41, 1, 41, 192, 26, SheetMenus, 4));
static_assert(RowIs(Sheet_font_33, "font_33", 48, 1, 48, 533, 26, 0xffff, 4));
static_assert(RowIs(Sheet_tit00, "tit00", 1, 1, 1, 780, 200, 0x9, 0));
static_assert(RowIs(Sheet_fade01, "fade01", 1, 1, 1, 800, 450, 0xffff, 0));
static_assert(RowIs(Sheet_bossface00, "bossface00", 1, 1, 1, 500, 550, SheetStage, 0));

}  // namespace
