/*
 * Holds the achievement data as compile-time tables: short codes, the number attached to each
 * code, and three lists that divide the codes into profile categories. The three-character code is
 * the key that joins them: it is the value of an ACHIEVEMENT_ constant, the suffix of a MILESTONE_
 * constant, the lookup key in MILESTONES and the entry in a category list. CDef inherits the
 * struct, and its milestone() searches MILESTONES by that code. The codes are typed out separately
 * in each place and the compiler does not check that they agree, so adding or renaming one means
 * changing all of them together.
 */
#pragma once
// Achievement codes, their milestones and the profile's achievement categories.

#include <array>
#include <string_view>

// Generated from the achievement table; keep the three lists in the order shown to the player.
struct CDefAchievements {
    static constexpr const char* ACHIEVEMENT_WELCOME = "WCM";
    // In the WP codes the last character is the milestone itself: WP3, WP6 and WP9 stand at 3, 6
    // and 9. In the numbered families that follow, the digit is only a step, so PL3 has the
    // milestone 1000.
    static constexpr const char* ACHIEVEMENT_WIPE3 = "WP3";
    static constexpr const char* ACHIEVEMENT_WIPE6 = "WP6";
    static constexpr const char* ACHIEVEMENT_WIPE9 = "WP9";
    // The constant names and the codes use different words for a family, so go through the value
    // to find the milestone: ACHIEVEMENT_PLAY_3 is "PL3", which leads to MILESTONE_PL3. The
    // families from PLAY to CREDIT have six steps each.
    static constexpr const char* ACHIEVEMENT_PLAY_1 = "PL1";
    static constexpr const char* ACHIEVEMENT_PLAY_2 = "PL2";
    static constexpr const char* ACHIEVEMENT_PLAY_3 = "PL3";
    static constexpr const char* ACHIEVEMENT_PLAY_4 = "PL4";
    static constexpr const char* ACHIEVEMENT_PLAY_5 = "PL5";
    static constexpr const char* ACHIEVEMENT_PLAY_6 = "PL6";
    static constexpr const char* ACHIEVEMENT_INVITE_1 = "IV1";
    static constexpr const char* ACHIEVEMENT_INVITE_2 = "IV2";
    static constexpr const char* ACHIEVEMENT_INVITE_3 = "IV3";
    static constexpr const char* ACHIEVEMENT_INVITE_4 = "IV4";
    static constexpr const char* ACHIEVEMENT_INVITE_5 = "IV5";
    static constexpr const char* ACHIEVEMENT_INVITE_6 = "IV6";
    static constexpr const char* ACHIEVEMENT_WINS_1 = "WN1";
    static constexpr const char* ACHIEVEMENT_WINS_2 = "WN2";
    static constexpr const char* ACHIEVEMENT_WINS_3 = "WN3";
    static constexpr const char* ACHIEVEMENT_WINS_4 = "WN4";
    static constexpr const char* ACHIEVEMENT_WINS_5 = "WN5";
    static constexpr const char* ACHIEVEMENT_WINS_6 = "WN6";
    static constexpr const char* ACHIEVEMENT_CONSECUTIVE_1 = "CS1";
    static constexpr const char* ACHIEVEMENT_CONSECUTIVE_2 = "CS2";
    static constexpr const char* ACHIEVEMENT_CONSECUTIVE_3 = "CS3";
    static constexpr const char* ACHIEVEMENT_CONSECUTIVE_4 = "CS4";
    static constexpr const char* ACHIEVEMENT_CONSECUTIVE_5 = "CS5";
    static constexpr const char* ACHIEVEMENT_CONSECUTIVE_6 = "CS6";
    static constexpr const char* ACHIEVEMENT_ALLIN_1 = "AI1";
    static constexpr const char* ACHIEVEMENT_ALLIN_2 = "AI2";
    static constexpr const char* ACHIEVEMENT_ALLIN_3 = "AI3";
    static constexpr const char* ACHIEVEMENT_ALLIN_4 = "AI4";
    static constexpr const char* ACHIEVEMENT_ALLIN_5 = "AI5";
    static constexpr const char* ACHIEVEMENT_ALLIN_6 = "AI6";
    static constexpr const char* ACHIEVEMENT_POT_1 = "PT1";
    static constexpr const char* ACHIEVEMENT_POT_2 = "PT2";
    static constexpr const char* ACHIEVEMENT_POT_3 = "PT3";
    static constexpr const char* ACHIEVEMENT_POT_4 = "PT4";
    static constexpr const char* ACHIEVEMENT_POT_5 = "PT5";
    static constexpr const char* ACHIEVEMENT_POT_6 = "PT6";
    static constexpr const char* ACHIEVEMENT_CREDIT_1 = "CR1";
    static constexpr const char* ACHIEVEMENT_CREDIT_2 = "CR2";
    static constexpr const char* ACHIEVEMENT_CREDIT_3 = "CR3";
    static constexpr const char* ACHIEVEMENT_CREDIT_4 = "CR4";
    static constexpr const char* ACHIEVEMENT_CREDIT_5 = "CR5";
    static constexpr const char* ACHIEVEMENT_CREDIT_6 = "CR6";
    // From here to the royal family there are five steps each instead of six, so a loop over steps
    // cannot use one bound for all families.
    static constexpr const char* ACHIEVEMENT_ONE_PAIR_1 = "OP1";
    static constexpr const char* ACHIEVEMENT_ONE_PAIR_2 = "OP2";
    static constexpr const char* ACHIEVEMENT_ONE_PAIR_3 = "OP3";
    static constexpr const char* ACHIEVEMENT_ONE_PAIR_4 = "OP4";
    static constexpr const char* ACHIEVEMENT_ONE_PAIR_5 = "OP5";
    static constexpr const char* ACHIEVEMENT_TWO_PAIR_1 = "TP1";
    static constexpr const char* ACHIEVEMENT_TWO_PAIR_2 = "TP2";
    static constexpr const char* ACHIEVEMENT_TWO_PAIR_3 = "TP3";
    static constexpr const char* ACHIEVEMENT_TWO_PAIR_4 = "TP4";
    static constexpr const char* ACHIEVEMENT_TWO_PAIR_5 = "TP5";
    static constexpr const char* ACHIEVEMENT_THREE_OAK_1 = "TK1";
    static constexpr const char* ACHIEVEMENT_THREE_OAK_2 = "TK2";
    static constexpr const char* ACHIEVEMENT_THREE_OAK_3 = "TK3";
    static constexpr const char* ACHIEVEMENT_THREE_OAK_4 = "TK4";
    static constexpr const char* ACHIEVEMENT_THREE_OAK_5 = "TK5";
    // The straight family uses ST and the straight flush family below uses SF; the two are easily
    // swapped when a list is edited by hand.
    static constexpr const char* ACHIEVEMENT_STRAIGHT_1 = "ST1";
    static constexpr const char* ACHIEVEMENT_STRAIGHT_2 = "ST2";
    static constexpr const char* ACHIEVEMENT_STRAIGHT_3 = "ST3";
    static constexpr const char* ACHIEVEMENT_STRAIGHT_4 = "ST4";
    static constexpr const char* ACHIEVEMENT_STRAIGHT_5 = "ST5";
    static constexpr const char* ACHIEVEMENT_FLUSH_1 = "FL1";
    static constexpr const char* ACHIEVEMENT_FLUSH_2 = "FL2";
    static constexpr const char* ACHIEVEMENT_FLUSH_3 = "FL3";
    static constexpr const char* ACHIEVEMENT_FLUSH_4 = "FL4";
    static constexpr const char* ACHIEVEMENT_FLUSH_5 = "FL5";
    static constexpr const char* ACHIEVEMENT_FULL_1 = "FH1";
    static constexpr const char* ACHIEVEMENT_FULL_2 = "FH2";
    static constexpr const char* ACHIEVEMENT_FULL_3 = "FH3";
    static constexpr const char* ACHIEVEMENT_FULL_4 = "FH4";
    static constexpr const char* ACHIEVEMENT_FULL_5 = "FH5";
    static constexpr const char* ACHIEVEMENT_FOUR_OAK_1 = "FK1";
    static constexpr const char* ACHIEVEMENT_FOUR_OAK_2 = "FK2";
    static constexpr const char* ACHIEVEMENT_FOUR_OAK_3 = "FK3";
    static constexpr const char* ACHIEVEMENT_FOUR_OAK_4 = "FK4";
    static constexpr const char* ACHIEVEMENT_FOUR_OAK_5 = "FK5";
    static constexpr const char* ACHIEVEMENT_STR_FLUSH_1 = "SF1";
    static constexpr const char* ACHIEVEMENT_STR_FLUSH_2 = "SF2";
    static constexpr const char* ACHIEVEMENT_STR_FLUSH_3 = "SF3";
    static constexpr const char* ACHIEVEMENT_STR_FLUSH_4 = "SF4";
    static constexpr const char* ACHIEVEMENT_STR_FLUSH_5 = "SF5";
    static constexpr const char* ACHIEVEMENT_ROYAL_1 = "RL1";
    static constexpr const char* ACHIEVEMENT_ROYAL_2 = "RL2";
    static constexpr const char* ACHIEVEMENT_ROYAL_3 = "RL3";
    static constexpr const char* ACHIEVEMENT_ROYAL_4 = "RL4";
    static constexpr const char* ACHIEVEMENT_ROYAL_5 = "RL5";
    static constexpr const char* ACHIEVEMENT_HAND_1 = "HD1";
    static constexpr const char* ACHIEVEMENT_HAND_2 = "HD2";
    static constexpr const char* ACHIEVEMENT_HAND_3 = "HD3";
    static constexpr const char* ACHIEVEMENT_HAND_4 = "HD4";
    static constexpr const char* ACHIEVEMENT_HAND_5 = "HD5";
    static constexpr const char* ACHIEVEMENT_HAND_6 = "HD6";
    static constexpr const char* ACHIEVEMENT_HAND_7 = "HD7";
    static constexpr const char* ACHIEVEMENT_HAND_8 = "HD8";
    static constexpr const char* ACHIEVEMENT_HAND_9 = "HD9";
    // The step count goes on after 9 with the letters A to F, which keeps the code at three
    // characters for all fifteen entries. Reading the last character as a decimal digit fails from
    // here on.
    static constexpr const char* ACHIEVEMENT_HAND_A = "HDA";
    static constexpr const char* ACHIEVEMENT_HAND_B = "HDB";
    static constexpr const char* ACHIEVEMENT_HAND_C = "HDC";
    static constexpr const char* ACHIEVEMENT_HAND_D = "HDD";
    static constexpr const char* ACHIEVEMENT_HAND_E = "HDE";
    static constexpr const char* ACHIEVEMENT_HAND_F = "HDF";
    // The names count 1 to 3, but the codes end in F, S and T, so these codes cannot be built from
    // a prefix and a step number. None of the six TD and TG codes appears in the category lists at
    // the end.
    static constexpr const char* ACHIEVEMENT_TOUR_DAILY_1 = "TDF";
    static constexpr const char* ACHIEVEMENT_TOUR_DAILY_2 = "TDS";
    static constexpr const char* ACHIEVEMENT_TOUR_DAILY_3 = "TDT";
    static constexpr const char* ACHIEVEMENT_TOUR_ZEM_1 = "TGF";
    static constexpr const char* ACHIEVEMENT_TOUR_ZEM_2 = "TGS";
    static constexpr const char* ACHIEVEMENT_TOUR_ZEM_3 = "TGT";

    // Zero here is a stored value, and milestone() returns the same number for a code it does not
    // find.
    static constexpr int MILESTONE_WCM = 0;
    static constexpr int MILESTONE_WP3 = 3;
    static constexpr int MILESTONE_WP6 = 6;
    static constexpr int MILESTONE_WP9 = 9;
    // The play steps are five times the win steps below: 200 against 40 for the first and 10000
    // against 2000 for the sixth. The win steps are in turn twice the all-in steps.
    static constexpr int MILESTONE_PL1 = 200;
    static constexpr int MILESTONE_PL2 = 500;
    static constexpr int MILESTONE_PL3 = 1000;
    static constexpr int MILESTONE_PL4 = 2000;
    static constexpr int MILESTONE_PL5 = 5000;
    static constexpr int MILESTONE_PL6 = 10000;
    // An even ladder, five times the step number, from 5 to 30.
    static constexpr int MILESTONE_IV1 = 5;
    static constexpr int MILESTONE_IV2 = 10;
    static constexpr int MILESTONE_IV3 = 15;
    static constexpr int MILESTONE_IV4 = 20;
    static constexpr int MILESTONE_IV5 = 25;
    static constexpr int MILESTONE_IV6 = 30;
    static constexpr int MILESTONE_WN1 = 40;
    static constexpr int MILESTONE_WN2 = 100;
    static constexpr int MILESTONE_WN3 = 200;
    static constexpr int MILESTONE_WN4 = 400;
    static constexpr int MILESTONE_WN5 = 1000;
    static constexpr int MILESTONE_WN6 = 2000;
    // These grow unevenly, by 2, 2, 3, 2 and 3, so they have to be looked up and cannot be
    // computed from the step.
    static constexpr int MILESTONE_CS1 = 3;
    static constexpr int MILESTONE_CS2 = 5;
    static constexpr int MILESTONE_CS3 = 7;
    static constexpr int MILESTONE_CS4 = 10;
    static constexpr int MILESTONE_CS5 = 12;
    static constexpr int MILESTONE_CS6 = 15;
    static constexpr int MILESTONE_AI1 = 20;
    static constexpr int MILESTONE_AI2 = 50;
    static constexpr int MILESTONE_AI3 = 100;
    static constexpr int MILESTONE_AI4 = 200;
    static constexpr int MILESTONE_AI5 = 500;
    static constexpr int MILESTONE_AI6 = 1000;
    static constexpr int MILESTONE_PT1 = 5000;
    static constexpr int MILESTONE_PT2 = 10000;
    static constexpr int MILESTONE_PT3 = 50000;
    static constexpr int MILESTONE_PT4 = 100000;
    static constexpr int MILESTONE_PT5 = 500000;
    static constexpr int MILESTONE_PT6 = 1000000;
    // Each credit step is five times the pot step of the same number, for example 25000 against
    // 5000 and 5000000 against 1000000. The last one is the largest milestone in the table and
    // fits a 32-bit int.
    static constexpr int MILESTONE_CR1 = 25000;
    static constexpr int MILESTONE_CR2 = 50000;
    static constexpr int MILESTONE_CR3 = 250000;
    static constexpr int MILESTONE_CR4 = 500000;
    static constexpr int MILESTONE_CR5 = 2500000;
    static constexpr int MILESTONE_CR6 = 5000000;
    // The nine hand families from here to RL share one shape, in the ratio 1 : 2.5 : 5 : 10 : 25,
    // and the whole ladder shrinks as the hand gets rarer. One pair starts at 20 and ends at 500,
    // a flush runs at half of that from 10 to 250, and a straight flush at a tenth from 2 to 50.
    static constexpr int MILESTONE_OP1 = 20;
    static constexpr int MILESTONE_OP2 = 50;
    static constexpr int MILESTONE_OP3 = 100;
    static constexpr int MILESTONE_OP4 = 200;
    static constexpr int MILESTONE_OP5 = 500;
    static constexpr int MILESTONE_TP1 = 16;
    static constexpr int MILESTONE_TP2 = 40;
    static constexpr int MILESTONE_TP3 = 80;
    static constexpr int MILESTONE_TP4 = 160;
    static constexpr int MILESTONE_TP5 = 400;
    static constexpr int MILESTONE_TK1 = 14;
    static constexpr int MILESTONE_TK2 = 35;
    static constexpr int MILESTONE_TK3 = 70;
    static constexpr int MILESTONE_TK4 = 140;
    static constexpr int MILESTONE_TK5 = 350;
    static constexpr int MILESTONE_ST1 = 12;
    static constexpr int MILESTONE_ST2 = 30;
    static constexpr int MILESTONE_ST3 = 60;
    static constexpr int MILESTONE_ST4 = 120;
    static constexpr int MILESTONE_ST5 = 300;
    static constexpr int MILESTONE_FL1 = 10;
    static constexpr int MILESTONE_FL2 = 25;
    static constexpr int MILESTONE_FL3 = 50;
    static constexpr int MILESTONE_FL4 = 100;
    static constexpr int MILESTONE_FL5 = 250;
    static constexpr int MILESTONE_FH1 = 8;
    static constexpr int MILESTONE_FH2 = 20;
    static constexpr int MILESTONE_FH3 = 40;
    static constexpr int MILESTONE_FH4 = 80;
    static constexpr int MILESTONE_FH5 = 200;
    static constexpr int MILESTONE_FK1 = 4;
    static constexpr int MILESTONE_FK2 = 10;
    static constexpr int MILESTONE_FK3 = 20;
    static constexpr int MILESTONE_FK4 = 40;
    static constexpr int MILESTONE_FK5 = 100;
    static constexpr int MILESTONE_SF1 = 2;
    static constexpr int MILESTONE_SF2 = 5;
    static constexpr int MILESTONE_SF3 = 10;
    static constexpr int MILESTONE_SF4 = 20;
    static constexpr int MILESTONE_SF5 = 50;
    static constexpr int MILESTONE_RL1 = 1;
    // A twentieth of the one-pair ladder would give 2.5 here; the milestone is an int and stands
    // at 2. The other four royal steps divide evenly.
    static constexpr int MILESTONE_RL2 = 2;
    static constexpr int MILESTONE_RL3 = 5;
    static constexpr int MILESTONE_RL4 = 10;
    static constexpr int MILESTONE_RL5 = 25;
    // The HD codes, and the TD and TG codes after them, have no number to reach, so their
    // milestone is 0. Code that works out progress as a share of the milestone has to handle these
    // before dividing.
    static constexpr int MILESTONE_HD1 = 0;
    static constexpr int MILESTONE_HD2 = 0;
    static constexpr int MILESTONE_HD3 = 0;
    static constexpr int MILESTONE_HD4 = 0;
    static constexpr int MILESTONE_HD5 = 0;
    static constexpr int MILESTONE_HD6 = 0;
    static constexpr int MILESTONE_HD7 = 0;
    static constexpr int MILESTONE_HD8 = 0;
    static constexpr int MILESTONE_HD9 = 0;
    static constexpr int MILESTONE_HDA = 0;
    static constexpr int MILESTONE_HDB = 0;
    static constexpr int MILESTONE_HDC = 0;
    static constexpr int MILESTONE_HDD = 0;
    static constexpr int MILESTONE_HDE = 0;
    static constexpr int MILESTONE_HDF = 0;
    static constexpr int MILESTONE_TDF = 0;
    static constexpr int MILESTONE_TDS = 0;
    static constexpr int MILESTONE_TDT = 0;
    static constexpr int MILESTONE_TGF = 0;
    static constexpr int MILESTONE_TGS = 0;
    static constexpr int MILESTONE_TGT = 0;
    // From here on the codes have no ACHIEVEMENT_ constant and belong to no category list; they
    // are reached by their string through MILESTONES. The values repeat the first four CS steps,
    // and CWZ stands for 10, which would not fit in one digit.
    static constexpr int MILESTONE_CW3 = 3;
    static constexpr int MILESTONE_CW5 = 5;
    static constexpr int MILESTONE_CW7 = 7;
    static constexpr int MILESTONE_CWZ = 10;
    static constexpr int MILESTONE_EXP = 0;
    // Not part of the WN family despite the similar code: "WIN" has the milestone 0, while "WN1"
    // to "WN6" run from 40 to 2000.
    static constexpr int MILESTONE_WIN = 0;
    static constexpr int MILESTONE_CKN = 0;
    static constexpr int MILESTONE_BLY = 0;
    static constexpr int MILESTONE_WPE = 0;
    static constexpr int MILESTONE_CBK = 0;

    // A plain pair that the table below fills with braces. The view owns no text and points at a
    // string literal, which lives as long as the program, so entries can be copied freely. A code
    // built at run time would have to outlive its entry.
    struct Milestone {
        std::string_view code;
        int value;
    };
    // The size is written by hand and must grow with the table. One entry too many fails to
    // compile, but a size that is too large compiles and leaves blank entries at the end with an
    // empty code and the value 0. The MILESTONE_ constants have to be declared above, since an
    // initialiser in the class body sees only earlier names. Entries need no sorting because the
    // search is linear, but each code should appear once, as a second entry would never be
    // reached. The double braces are for std::array and the C array inside it.
    static constexpr std::array<Milestone, 122> MILESTONES = {{
        {"WCM", MILESTONE_WCM}, {"WP3", MILESTONE_WP3}, {"WP6", MILESTONE_WP6}, {"WP9", MILESTONE_WP9},
        {"PL1", MILESTONE_PL1}, {"PL2", MILESTONE_PL2}, {"PL3", MILESTONE_PL3}, {"PL4", MILESTONE_PL4},
        {"PL5", MILESTONE_PL5}, {"PL6", MILESTONE_PL6}, {"IV1", MILESTONE_IV1}, {"IV2", MILESTONE_IV2},
        {"IV3", MILESTONE_IV3}, {"IV4", MILESTONE_IV4}, {"IV5", MILESTONE_IV5}, {"IV6", MILESTONE_IV6},
        {"WN1", MILESTONE_WN1}, {"WN2", MILESTONE_WN2}, {"WN3", MILESTONE_WN3}, {"WN4", MILESTONE_WN4},
        {"WN5", MILESTONE_WN5}, {"WN6", MILESTONE_WN6}, {"CS1", MILESTONE_CS1}, {"CS2", MILESTONE_CS2},
        {"CS3", MILESTONE_CS3}, {"CS4", MILESTONE_CS4}, {"CS5", MILESTONE_CS5}, {"CS6", MILESTONE_CS6},
        {"AI1", MILESTONE_AI1}, {"AI2", MILESTONE_AI2}, {"AI3", MILESTONE_AI3}, {"AI4", MILESTONE_AI4},
        {"AI5", MILESTONE_AI5}, {"AI6", MILESTONE_AI6}, {"PT1", MILESTONE_PT1}, {"PT2", MILESTONE_PT2},
        {"PT3", MILESTONE_PT3}, {"PT4", MILESTONE_PT4}, {"PT5", MILESTONE_PT5}, {"PT6", MILESTONE_PT6},
        {"CR1", MILESTONE_CR1}, {"CR2", MILESTONE_CR2}, {"CR3", MILESTONE_CR3}, {"CR4", MILESTONE_CR4},
        {"CR5", MILESTONE_CR5}, {"CR6", MILESTONE_CR6}, {"OP1", MILESTONE_OP1}, {"OP2", MILESTONE_OP2},
        {"OP3", MILESTONE_OP3}, {"OP4", MILESTONE_OP4}, {"OP5", MILESTONE_OP5}, {"TP1", MILESTONE_TP1},
        {"TP2", MILESTONE_TP2}, {"TP3", MILESTONE_TP3}, {"TP4", MILESTONE_TP4}, {"TP5", MILESTONE_TP5},
        {"TK1", MILESTONE_TK1}, {"TK2", MILESTONE_TK2}, {"TK3", MILESTONE_TK3}, {"TK4", MILESTONE_TK4},
        {"TK5", MILESTONE_TK5}, {"ST1", MILESTONE_ST1}, {"ST2", MILESTONE_ST2}, {"ST3", MILESTONE_ST3},
        {"ST4", MILESTONE_ST4}, {"ST5", MILESTONE_ST5}, {"FL1", MILESTONE_FL1}, {"FL2", MILESTONE_FL2},
        {"FL3", MILESTONE_FL3}, {"FL4", MILESTONE_FL4}, {"FL5", MILESTONE_FL5}, {"FH1", MILESTONE_FH1},
        {"FH2", MILESTONE_FH2}, {"FH3", MILESTONE_FH3}, {"FH4", MILESTONE_FH4}, {"FH5", MILESTONE_FH5},
        {"FK1", MILESTONE_FK1}, {"FK2", MILESTONE_FK2}, {"FK3", MILESTONE_FK3}, {"FK4", MILESTONE_FK4},
        {"FK5", MILESTONE_FK5}, {"SF1", MILESTONE_SF1}, {"SF2", MILESTONE_SF2}, {"SF3", MILESTONE_SF3},
        {"SF4", MILESTONE_SF4}, {"SF5", MILESTONE_SF5}, {"RL1", MILESTONE_RL1}, {"RL2", MILESTONE_RL2},
        {"RL3", MILESTONE_RL3}, {"RL4", MILESTONE_RL4}, {"RL5", MILESTONE_RL5}, {"HD1", MILESTONE_HD1},
        {"HD2", MILESTONE_HD2}, {"HD3", MILESTONE_HD3}, {"HD4", MILESTONE_HD4}, {"HD5", MILESTONE_HD5},
        {"HD6", MILESTONE_HD6}, {"HD7", MILESTONE_HD7}, {"HD8", MILESTONE_HD8}, {"HD9", MILESTONE_HD9},
        {"HDA", MILESTONE_HDA}, {"HDB", MILESTONE_HDB}, {"HDC", MILESTONE_HDC}, {"HDD", MILESTONE_HDD},
        {"HDE", MILESTONE_HDE}, {"HDF", MILESTONE_HDF}, {"TDF", MILESTONE_TDF}, {"TDS", MILESTONE_TDS},
        {"TDT", MILESTONE_TDT}, {"TGF", MILESTONE_TGF}, {"TGS", MILESTONE_TGS}, {"TGT", MILESTONE_TGT},
        {"CW3", MILESTONE_CW3}, {"CW5", MILESTONE_CW5}, {"CW7", MILESTONE_CW7}, {"CWZ", MILESTONE_CWZ},
        {"EXP", MILESTONE_EXP}, {"WIN", MILESTONE_WIN}, {"CKN", MILESTONE_CKN}, {"BLY", MILESTONE_BLY},
        {"WPE", MILESTONE_WPE}, {"CBK", MILESTONE_CBK},
    }};
    // The three lists together hold 36 + 35 + 35 = 106 codes, which is the 112 with an
    // ACHIEVEMENT_ constant less the six TD and TG codes. Each of the 106 is in exactly one list,
    // so moving a code means removing it from the old list and changing both sizes. A mistyped
    // code still compiles and then gets the milestone 0.
    static constexpr std::array<std::string_view, 36> ACHIEVEMENTS_AV_0 = {
        "WCM", "WP3", "AI1", "AI2", "CS1", "CS2", "CR1", "CR2", "IV1", "IV2", "PL1", "PL2",
        "WN1", "WN2", "PT1", "PT2", "HD1", "HD2", "HD3", "HD4", "HD5", "OP1", "OP2", "OP3",
        "OP4", "OP5", "TP1", "TP2", "TP3", "TP4", "TK1", "TK2", "TK3", "ST1", "ST2", "FL1",
    };
    // A family is split by step, not kept whole, and the cut differs between families: FL1 is in
    // the list above, FL2 to FL4 are here and FL5 is in the next. The category therefore has to be
    // found by searching the lists, not from the digit in the code.
    static constexpr std::array<std::string_view, 35> ACHIEVEMENTS_AV_1 = {
        "WP6", "AI3", "AI4", "CS3", "CS4", "CR3", "CR4", "IV3", "IV4", "PL3", "PL4", "WN3",
        "WN4", "PT3", "PT4", "HD6", "HD7", "HD8", "HD9", "HDA", "TP5", "TK4", "TK5", "ST3",
        "ST4", "ST5", "FL2", "FL3", "FL4", "FH1", "FH2", "FH3", "FK1", "FK2", "SF1",
    };
    // Holds the top steps of the families, with all five RL codes together because even the first
    // belongs here. The OP, TP, TK and ST families are already used up by the first two lists, so
    // they have no entry.
    static constexpr std::array<std::string_view, 35> ACHIEVEMENTS_AV_2 = {
        "WP9", "AI5", "AI6", "CS5", "CS6", "CR5", "CR6", "IV5", "IV6", "PL5", "PL6", "WN5",
        "WN6", "PT5", "PT6", "HDB", "HDC", "HDD", "HDE", "HDF", "FL5", "FH4", "FH5", "FK3",
        "FK4", "FK5", "SF2", "SF3", "SF4", "SF5", "RL1", "RL2", "RL3", "RL4", "RL5",
    };
};
