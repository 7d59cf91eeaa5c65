// The constant list of shared sprite sheets: for every sheet its picture name, how the picture is cut into
// cells, which resource sets load it and from which data folder. Drawing code addresses a sheet by its index in
// this list, through the SheetIndex names below.
#pragma once

// Which calls of the shared resource loader load a sheet. The menu set loads SheetMenus, and SheetEndScenes
// while the scene is one of the end scenes; the stage set loads SheetStage, SheetStage9 on the prologue,
// SheetPlayerType0 (always, as the player type is reset to 0 first) and SheetOnStage0 << s on stage s.
enum SheetLoadFlag {
    SheetMenus = 0x1,
    SheetStage = 0x2,
    SheetEndScenes = 0x4,
    SheetStage9 = 0x8,
    SheetPlayerType0 = 0x10,
    SheetOnStage0 = 0x100,
    SheetOnStage1 = 0x200,
    SheetOnStage2 = 0x400,
    SheetOnStage3 = 0x800,
    SheetOnStage4 = 0x1000,
    SheetOnStage5 = 0x2000,
    SheetOnStage6 = 0x4000,
};

// Every flag at once: the sheets that both sets load.
constexpr int SheetEveryLoad = 0xffff;

// One row of the list. The picture holds `columns` x `rows` tiles of cellWidth x cellHeight pixels, of which
// the first cellCount are loaded. archive 0 reads the picture from the folder "Resource", n from "Resource<n>".
struct SpriteSheetRow {
    const char* name;
    int cellCount, columns, rows, cellWidth, cellHeight, loadMask, archive;
};

constexpr int SpriteSheetCapacity = 512;
constexpr int SpriteSheetListCapacity = SpriteSheetCapacity;
constexpr int SheetCellCapacity = 64;
constexpr int SpriteSheetRowCount = 413;
constexpr int SheetNameCapacity = 15;  // characters of a sheet name, without the terminating zero

// Sheet indices, named after their pictures. The emotion balloons "emo01" to "emo08" and the trackers
// "e_ef_104" to "e_ef_107" are addressed as the first of their run plus an offset.
enum SheetIndex {
    Sheet_p_ef_00 = 0, Sheet_p_ef_01, Sheet_p_ef_02, Sheet_p_ef_03, Sheet_p_ef_04, Sheet_p_ef_05,
    Sheet_p_ef_06, Sheet_p_ef_07, Sheet_p_ef_08, Sheet_p_ef_09, Sheet_p_ef_10, Sheet_p_ef_11, Sheet_p_ef_12,
    Sheet_p_ef_13, Sheet_p_ef_14, Sheet_p_ef_15, Sheet_p_ef_16, Sheet_p_ef_17, Sheet_p_ef_18, Sheet_p_ef_19,
    Sheet_p_ef_20, Sheet_p_ef_21, Sheet_p_ef_22, Sheet_p_ef_23, Sheet_p_ef_24, Sheet_p_ef_25, Sheet_p_ef_26,
    Sheet_p_ef_27, Sheet_p_ef_28, Sheet_p_ef_29, Sheet_p_ef_30, Sheet_p_ef_31, Sheet_p_ef_32, Sheet_p_ef_33,
    Sheet_p_ef_34, Sheet_p_ef_35, Sheet_p_ef_36, Sheet_p_ef_37, Sheet_p_ef_38, Sheet_p_ef_39, Sheet_p_ef_40,
    Sheet_p_ef_41, Sheet_p_ef_42, Sheet_p_ef_43, Sheet_p_ef_44, Sheet_p_ef_45, Sheet_p_ef_46, Sheet_p_ef_47,
    Sheet_p_ef_48, Sheet_p_ef_49, Sheet_p_ef_50, Sheet_p_ef_51, Sheet_p_ef_52, Sheet_p_ef_53, Sheet_p_ef_54,
    Sheet_p_ef_55, Sheet_p_ef_56, Sheet_p_ef_57, Sheet_p_ef_58, Sheet_p_ef_59, Sheet_p_ef_60, Sheet_p_ef_61,
    Sheet_p_ef_62, Sheet_p_ef_63, Sheet_p_ef_64, Sheet_p_ef_65, Sheet_p_ef_66, Sheet_p_ef_67, Sheet_p_ef_68,
    Sheet_p_ef_69, Sheet_p_ef_70, Sheet_p_ef_71, Sheet_p_ef_72, Sheet_p_ef_73, Sheet_p_ef_74, Sheet_p_ef_75,
    Sheet_e_ef_00 = 76, Sheet_e_ef_01, Sheet_e_ef_02, Sheet_e_ef_03, Sheet_e_ef_04, Sheet_e_ef_05,
    Sheet_e_ef_06, Sheet_e_ef_07, Sheet_e_ef_08, Sheet_e_ef_09, Sheet_e_ef_10, Sheet_e_ef_11, Sheet_e_ef_12,
    Sheet_e_ef_13, Sheet_e_ef_14, Sheet_e_ef_15, Sheet_e_ef_16, Sheet_e_ef_17, Sheet_e_ef_18, Sheet_e_ef_19,
    Sheet_e_ef_20, Sheet_e_ef_21, Sheet_e_ef_22, Sheet_e_ef_23, Sheet_e_ef_24, Sheet_e_ef_25, Sheet_e_ef_26,
    Sheet_e_ef_27, Sheet_e_ef_28, Sheet_e_ef_29, Sheet_e_ef_30, Sheet_e_ef_31, Sheet_e_ef_32, Sheet_e_ef_33,
    Sheet_e_ef_34, Sheet_e_ef_35, Sheet_e_ef_36, Sheet_e_ef_37, Sheet_e_ef_38, Sheet_e_ef_39, Sheet_e_ef_40,
    Sheet_e_ef_41, Sheet_e_ef_42, Sheet_e_ef_43, Sheet_e_ef_44, Sheet_e_ef_45, Sheet_e_ef_46, Sheet_e_ef_47,
    Sheet_e_ef_48, Sheet_e_ef_49, Sheet_e_ef_50, Sheet_e_ef_51, Sheet_e_ef_52, Sheet_e_ef_53, Sheet_e_ef_54,
    Sheet_e_ef_55, Sheet_e_ef_56, Sheet_e_ef_57, Sheet_e_ef_58, Sheet_e_ef_59, Sheet_e_ef_60, Sheet_e_ef_61,
    Sheet_e_ef_62, Sheet_e_ef_63, Sheet_e_ef_64, Sheet_e_ef_65, Sheet_e_ef_66, Sheet_e_ef_67, Sheet_e_ef_68,
    Sheet_e_ef_69, Sheet_e_ef_70, Sheet_e_ef_71, Sheet_e_ef_72, Sheet_e_ef_73, Sheet_e_ef_74, Sheet_e_ef_75,
    Sheet_e_ef_76, Sheet_e_ef_77, Sheet_e_ef_78, Sheet_e_ef_79, Sheet_e_ef_80, Sheet_e_ef_81, Sheet_e_ef_82,
    Sheet_e_ef_83, Sheet_e_ef_84, Sheet_e_ef_85, Sheet_e_ef_86, Sheet_e_ef_87, Sheet_e_ef_88, Sheet_e_ef_89,
    Sheet_e_ef_90, Sheet_e_ef_91, Sheet_e_ef_92, Sheet_e_ef_93, Sheet_e_ef_94, Sheet_e_ef_95, Sheet_e_ef_96,
    Sheet_e_ef_97, Sheet_e_ef_98, Sheet_e_ef_99, Sheet_e_ef_100, Sheet_e_ef_101, Sheet_e_ef_102,
    Sheet_e_ef_103, Sheet_e_ef_104, Sheet_e_ef_105, Sheet_e_ef_106, Sheet_e_ef_107, Sheet_e_ef_108,
    Sheet_e_ef_109, Sheet_e_ef_110, Sheet_ufo = 187, Sheet_velta_ken, Sheet_emo01, Sheet_emo02, Sheet_emo03,
    Sheet_emo04, Sheet_emo05, Sheet_emo06, Sheet_emo07, Sheet_emo08, Sheet_spbg_00, Sheet_spbg_01,
    Sheet_spbg_02, Sheet_spbg_03, Sheet_spbg_04, Sheet_spbg_05, Sheet_spbg_06, Sheet_spbg_07, Sheet_spef_00,
    Sheet_spef_01, Sheet_spef_02, Sheet_spef_03, Sheet_spef_04, Sheet_spn, Sheet_spnp, Sheet_t_ef_00 = 212,
    Sheet_t_ef_01, Sheet_t_ef_02, Sheet_t_ef_03, Sheet_t_ef_04, Sheet_t_ef_05, Sheet_t_ef_06, Sheet_t_ef_07,
    Sheet_t_ef_08, Sheet_t_ef_09, Sheet_t_ef_10, Sheet_t_ef_11, Sheet_t_ef_12, Sheet_t_ef_13, Sheet_t_ef_14,
    Sheet_t_ef_15, Sheet_t_ef_16, Sheet_t_ef_17, Sheet_t_ef_18, Sheet_t_ef_99, Sheet_font_01 = 232,
    Sheet_font_02, Sheet_font_03, Sheet_font_04, Sheet_font_05, Sheet_font_06, Sheet_font_07, Sheet_font_08,
    Sheet_font_09, Sheet_font_10, Sheet_font_11, Sheet_font_12, Sheet_font_13, Sheet_font_14, Sheet_font_15,
    Sheet_font_16, Sheet_font_17, Sheet_font_18, Sheet_font_19, Sheet_font_20, Sheet_font_21, Sheet_font_22,
    Sheet_font_23, Sheet_font_24, Sheet_font_25, Sheet_font_26, Sheet_font_27, Sheet_font_28, Sheet_font_29,
    Sheet_font_30, Sheet_font_31, Sheet_font_32, Sheet_font_33, Sheet_font_34, Sheet_font_35, Sheet_font_36,
    Sheet_font_37, Sheet_font_38, Sheet_font_39, Sheet_font_40, Sheet_font_41, Sheet_c_logo = 273,
    Sheet_c_logo2, Sheet_tit00, Sheet_tit01, Sheet_status00, Sheet_status01, Sheet_status02, Sheet_status03,
    Sheet_status04, Sheet_status05, Sheet_status06, Sheet_status07, Sheet_status08, Sheet_status09,
    Sheet_status10, Sheet_status11, Sheet_status12, Sheet_status13, Sheet_status14, Sheet_status15,
    Sheet_tuto_00, Sheet_tuto_01, Sheet_tuto_02, Sheet_tuto_03, Sheet_tuto_04, Sheet_rank_00 = 298,
    Sheet_rank_01, Sheet_face_00, Sheet_load, Sheet_style00, Sheet_style01, Sheet_style02, Sheet_fade00,
    Sheet_fade01, Sheet_fade02, Sheet_fade03, Sheet_fade04, Sheet_fade05, Sheet_fade06, Sheet_wheather_00,
    Sheet_wheather_01, Sheet_t_window00, Sheet_t_window01, Sheet_t_window02, Sheet_tenkei00, Sheet_tenkei01,
    Sheet_tenkei02, Sheet_tenkei03, Sheet_tenkei04, Sheet_tenkei05, Sheet_tenkei06, Sheet_trap00,
    Sheet_trap01, Sheet_trap02, Sheet_trap03, Sheet_trap04, Sheet_trap05, Sheet_trap06, Sheet_bossev00 = 331,
    Sheet_bossev01, Sheet_bossev02, Sheet_bossev03, Sheet_bossev04, Sheet_bossev05, Sheet_bossev06,
    Sheet_bossev07, Sheet_bossgauge00, Sheet_bossgauge01, Sheet_bossgauge02, Sheet_bossface0a,
    Sheet_bossface00, Sheet_bossname0a, Sheet_bossname00, Sheet_bosshuta0a, Sheet_bosshuta00,
    Sheet_r_window00 = 348, Sheet_r_window01, Sheet_r_window02, Sheet_r_window03, Sheet_r_window04,
    Sheet_r_window05, Sheet_r_window06, Sheet_fill, Sheet_edcg00, Sheet_edcg01, Sheet_edf00, Sheet_edf01,
    Sheet_edf02, Sheet_edf03, Sheet_edf04, Sheet_edf05, Sheet_edf06, Sheet_edf07, Sheet_edf08, Sheet_edf09,
    Sheet_edf10, Sheet_edf11, Sheet_edf12, Sheet_edf13, Sheet_edf14, Sheet_edf15, Sheet_edf16, Sheet_edf17,
    Sheet_edf18, Sheet_edf19, Sheet_edf20, Sheet_edf21, Sheet_edf22, Sheet_edf23, Sheet_edf24, Sheet_edf25,
    Sheet_edf26, Sheet_opcg00, Sheet_opcg01, Sheet_opf00, Sheet_opf01, Sheet_opf02, Sheet_opf03, Sheet_opf04,
    Sheet_opf05, Sheet_opf06, Sheet_opf07, Sheet_opf08, Sheet_opf09, Sheet_opf10, Sheet_opf11, Sheet_staff00,
    Sheet_staff01, Sheet_staff02, Sheet_staff03, Sheet_staff04, Sheet_staff05, Sheet_staff06, Sheet_staff07,
    Sheet_staff08, Sheet_staff09, Sheet_staff10, Sheet_staff11, Sheet_staff12, Sheet_staff13,
};

// SpriteSheetRowCount rows in index order, then a row whose cellCount is -1 ends the list.
extern const SpriteSheetRow SpriteSheetList[SpriteSheetListCapacity];
