// Key constants of the game's string set and the keys its screens show.
#pragma once

#include <array>
#include <string_view>

namespace lullen::game {

/// The game's string set: every key constant (its value equals its name), in declaration order.
/// The localization manager of the game derives from this to expose the constants as its own members.
struct GameTitleStrings {
    /// Asset name of this set's tables; a language's table is this name, "_" and the language's suffix.
    static constexpr std::string_view kAssetName = "LocalizationGAMETITLE";

    // Each constant views a string literal, which lives as long as the program, so a copied key
    // never dangles; a static constexpr member is also implicitly inline and needs no definition
    // in a .cpp file. A new key takes three matching edits: the constant, its entry in kKeys and
    // that array's size. Too many entries fail to compile, but too few do not: std::array fills
    // the tail with empty views, so 165 entries under a size of 166 would leave kKeys[165] empty.
    static constexpr std::string_view IDS_TR_GAMENAME = "IDS_TR_GAMENAME";
    // Listed in kKeys but not in kShownKeys, so the rule that every shipped table has a text does
    // not cover it. A screen that begins to show such a key needs it added to kShownKeys, the size
    // 23 raised to match, and a text in each language's table.
    static constexpr std::string_view IDS_TR_BONUS = "IDS_TR_BONUS";
    // The two arrays are indexed independently: this key is kKeys[2] but kShownKeys[0]. Carry the
    // key itself from one to the other, not its index.
    static constexpr std::string_view IDS_TR_PLAY = "IDS_TR_PLAY";
    // The comment on kShownKeys shortens this to MORE_GAMES. The seven characters "IDS_TR_" are
    // part of the value, so comparing against the short form does not match.
    static constexpr std::string_view IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
    static constexpr std::string_view IDS_TR_NEXT = "IDS_TR_NEXT";
    static constexpr std::string_view IDS_TR_SKIP = "IDS_TR_SKIP";
    // IDS_TR_PLAY is the beginning of this key, and of IDS_TR_PLAY_AGAIN and IDS_TR_PLAY_MODE.
    // Compare whole views with ==, which checks length and characters; a prefix test for
    // IDS_TR_PLAY would accept all four.
    static constexpr std::string_view IDS_TR_PLAY_MORE = "IDS_TR_PLAY_MORE";
    static constexpr std::string_view IDS_TR_SHOW = "IDS_TR_SHOW";
    static constexpr std::string_view IDS_TR_RESET = "IDS_TR_RESET";
    static constexpr std::string_view IDS_TR_REPLAY = "IDS_TR_REPLAY";
    static constexpr std::string_view IDS_TR_PRINT = "IDS_TR_PRINT";
    static constexpr std::string_view IDS_TR_SAVE = "IDS_TR_SAVE";
    static constexpr std::string_view IDS_TR_MORE_GIRL_GAMES = "IDS_TR_MORE_GIRL_GAMES";
    static constexpr std::string_view IDS_TR_HELP = "IDS_TR_HELP";
    static constexpr std::string_view IDS_TR_MENU = "IDS_TR_MENU";
    static constexpr std::string_view IDS_TR_START = "IDS_TR_START";
    static constexpr std::string_view IDS_TR_TIME = "IDS_TR_TIME";
    static constexpr std::string_view IDS_TR_SCORE = "IDS_TR_SCORE";
    static constexpr std::string_view IDS_TR_HINT = "IDS_TR_HINT";
    // Singular and plural are two separate keys, not forms derived from a count, so code that
    // shows a number next to the word has to choose between them itself.
    static constexpr std::string_view IDS_TR_HINTS = "IDS_TR_HINTS";
    static constexpr std::string_view IDS_TR_COOKING_GAMES = "IDS_TR_COOKING_GAMES";
    static constexpr std::string_view IDS_TR_DRESS_UP_GAMES = "IDS_TR_DRESS_UP_GAMES";
    // Like the other keys, this one uses only upper-case letters, digits and underscores, which
    // lets the value equal a C++ identifier. Apostrophes and other punctuation belong in the
    // tables' texts.
    static constexpr std::string_view IDS_TR_TIMES_UP = "IDS_TR_TIMES_UP";
    static constexpr std::string_view IDS_TR_WELL_DONE = "IDS_TR_WELL_DONE";
    static constexpr std::string_view IDS_TR_BACK = "IDS_TR_BACK";
    // This key is in kShownKeys, while the similar IDS_TR_PLAY_AGAIN is not. Exchanging one for
    // the other on a button would move it outside the set that every table has to cover.
    static constexpr std::string_view IDS_TR_TRY_AGAIN = "IDS_TR_TRY_AGAIN";
    static constexpr std::string_view IDS_TR_ON = "IDS_TR_ON";
    static constexpr std::string_view IDS_TR_OFF = "IDS_TR_OFF";
    static constexpr std::string_view IDS_TR_DONE = "IDS_TR_DONE";
    static constexpr std::string_view IDS_TR_PLAY_AGAIN = "IDS_TR_PLAY_AGAIN";
    static constexpr std::string_view IDS_TR_HAPPINESS_BAR = "IDS_TR_HAPPINESS_BAR";
    static constexpr std::string_view IDS_TR_RANDOM = "IDS_TR_RANDOM";
    // The five keys of the rating prompt stand together from here to IDS_TR_DO_NOT_ASK_AGAIN, at
    // kKeys[32] to kKeys[36]; in kShownKeys the same five are at 13 to 17.
    static constexpr std::string_view IDS_TR_RATE_US = "IDS_TR_RATE_US";
    static constexpr std::string_view IDS_TR_RATE_AND_COMMENT = "IDS_TR_RATE_AND_COMMENT";
    static constexpr std::string_view IDS_TR_RATE_NOW = "IDS_TR_RATE_NOW";
    static constexpr std::string_view IDS_TR_NOT_NOW = "IDS_TR_NOT_NOW";
    static constexpr std::string_view IDS_TR_DO_NOT_ASK_AGAIN = "IDS_TR_DO_NOT_ASK_AGAIN";
    // Four keys have names close to each other: this one, IDS_TR_WALLPAPER_SAVED,
    // IDS_TR_SAVED_SUCCESSFULLY and IDS_TR_WALLPAPER_SUCESSFULLY_SET. Their values differ, so each
    // is a table entry of its own, and editing the text of one leaves the others as they were.
    static constexpr std::string_view IDS_TR_WALLPAPER_SUCCESS = "IDS_TR_WALLPAPER_SUCCESS";
    static constexpr std::string_view IDS_TR_WALLPAPER_SAVED = "IDS_TR_WALLPAPER_SAVED";
    static constexpr std::string_view IDS_TR_AD = "IDS_TR_AD";
    static constexpr std::string_view IDS_TR_LOADING = "IDS_TR_LOADING";
    static constexpr std::string_view IDS_TR_PLEASE_WAIT = "IDS_TR_PLEASE_WAIT";
    // The keys of the leave and resume dialog are not all neighbours here: this one to
    // IDS_TR_RESUME_THE_GAME are kKeys[42] to kKeys[45], but IDS_TR_OK is kKeys[63]. Only in
    // kShownKeys do the five stand together, at 8 to 12.
    static constexpr std::string_view IDS_TR_EXIT_THE_GAME = "IDS_TR_EXIT_THE_GAME";
    static constexpr std::string_view IDS_TR_YES = "IDS_TR_YES";
    static constexpr std::string_view IDS_TR_NO = "IDS_TR_NO";
    static constexpr std::string_view IDS_TR_RESUME_THE_GAME = "IDS_TR_RESUME_THE_GAME";
    // Not among the shown keys although it sits beside the dialog's keys; the dialog is listed
    // with IDS_TR_EXIT_THE_GAME instead.
    static constexpr std::string_view IDS_TR_LEAVE_THE_GAME = "IDS_TR_LEAVE_THE_GAME";
    static constexpr std::string_view IDS_TR_TAP_HERE_TO_RESUME = "IDS_TR_TAP_HERE_TO_RESUME";
    static constexpr std::string_view IDS_TR_TAP = "IDS_TR_TAP";
    static constexpr std::string_view IDS_TR_LEVEL = "IDS_TR_LEVEL";
    // Sharing the RATE_ beginning does not make a key part of the rating prompt. This one and the
    // other RATE_ keys below it are outside kShownKeys, so membership has to be read from that
    // array, not from the name.
    static constexpr std::string_view IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME = "IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME";
    static constexpr std::string_view IDS_TR_RATE_SORRY_TEXT = "IDS_TR_RATE_SORRY_TEXT";
    static constexpr std::string_view IDS_TR_RATE_LEAVE_YOUR_MESSAGE = "IDS_TR_RATE_LEAVE_YOUR_MESSAGE";
    static constexpr std::string_view IDS_TR_CANCEL = "IDS_TR_CANCEL";
    static constexpr std::string_view IDS_TR_SEND = "IDS_TR_SEND";
    static constexpr std::string_view IDS_TR_THANK_YOU = "IDS_TR_THANK_YOU";
    // The whole of IDS_TR_RATE_US is the beginning of this key, but only the shorter one is in
    // kShownKeys. A search that stops at the first partial match could return the wrong text.
    static constexpr std::string_view IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME = "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME";
    static constexpr std::string_view IDS_TR_RATE_SEND_COMMENT = "IDS_TR_RATE_SEND_COMMENT";
    static constexpr std::string_view IDS_TR_RATE_TYPE_YOUR_MESSAGE = "IDS_TR_RATE_TYPE_YOUR_MESSAGE";
    static constexpr std::string_view IDS_TR_HISTORY = "IDS_TR_HISTORY";
    // A different key from IDS_TR_LOADING, which begins with the same letters and is the one that
    // the loading screens show.
    static constexpr std::string_view IDS_TR_LOAD = "IDS_TR_LOAD";
    static constexpr std::string_view IDS_TR_WALLPAPER = "IDS_TR_WALLPAPER";
    static constexpr std::string_view IDS_TR_PHOTO_ALBUM = "IDS_TR_PHOTO_ALBUM";
    static constexpr std::string_view IDS_TR_OK = "IDS_TR_OK";
    static constexpr std::string_view IDS_TR_CLOSE = "IDS_TR_CLOSE";
    // The three difficulties are declared as easy, hard, medium, at kKeys[65], [66] and [67].
    // Adding a difficulty number to the index of this key would therefore give hard before medium;
    // map each difficulty to its constant by name.
    static constexpr std::string_view IDS_TR_EASY = "IDS_TR_EASY";
    static constexpr std::string_view IDS_TR_HARD = "IDS_TR_HARD";
    static constexpr std::string_view IDS_TR_MEDIUM = "IDS_TR_MEDIUM";
    static constexpr std::string_view IDS_TR_CHOOSE_A_SLOT = "IDS_TR_CHOOSE_A_SLOT";
    static constexpr std::string_view IDS_TR_CONTINUE = "IDS_TR_CONTINUE";
    // IDS_TR_STORE, IDS_TR_MARKET and IDS_TR_SHOP are separate keys, but nothing here requires
    // their texts to differ within a language. Keep the key when the meaning matters later, since
    // a displayed text may not lead back to a single key.
    static constexpr std::string_view IDS_TR_STORE = "IDS_TR_STORE";
    static constexpr std::string_view IDS_TR_MARKET = "IDS_TR_MARKET";
    static constexpr std::string_view IDS_TR_CHOOSE_AN_IMAGE = "IDS_TR_CHOOSE_AN_IMAGE";
    static constexpr std::string_view IDS_TR_BACKGROUND = "IDS_TR_BACKGROUND";
    // This key and the nine after it, up to IDS_TR_VERY_NICE, occupy kKeys[74] to kKeys[83]. Code
    // that picks one by index range would depend on no key being inserted or removed earlier in
    // the list; a separate list of the named constants would not.
    static constexpr std::string_view IDS_TR_FANTASTIC = "IDS_TR_FANTASTIC";
    static constexpr std::string_view IDS_TR_FABULOUS = "IDS_TR_FABULOUS";
    static constexpr std::string_view IDS_TR_GREAT_JOB = "IDS_TR_GREAT_JOB";
    static constexpr std::string_view IDS_TR_VERY_GOOD = "IDS_TR_VERY_GOOD";
    static constexpr std::string_view IDS_TR_NICE = "IDS_TR_NICE";
    static constexpr std::string_view IDS_TR_AMAZING = "IDS_TR_AMAZING";
    static constexpr std::string_view IDS_TR_AWESOME = "IDS_TR_AWESOME";
    static constexpr std::string_view IDS_TR_EXCELLENT = "IDS_TR_EXCELLENT";
    static constexpr std::string_view IDS_TR_GREAT_WORK = "IDS_TR_GREAT_WORK";
    static constexpr std::string_view IDS_TR_VERY_NICE = "IDS_TR_VERY_NICE";
    static constexpr std::string_view IDS_TR_OVERWRITE = "IDS_TR_OVERWRITE";
    static constexpr std::string_view IDS_TR_BEST_SCORE = "IDS_TR_BEST_SCORE";
    static constexpr std::string_view IDS_TR_WORLD_RANKING = "IDS_TR_WORLD_RANKING";
    static constexpr std::string_view IDS_TR_RANK = "IDS_TR_RANK";
    // The six keys from here to IDS_TR_SUPER_GOD are kKeys[88] to kKeys[93]. No score limits are
    // attached to them in this set, so whoever chooses a rank has to hold the mapping from result
    // to key.
    static constexpr std::string_view IDS_TR_NEWBIE = "IDS_TR_NEWBIE";
    static constexpr std::string_view IDS_TR_ROCKY = "IDS_TR_ROCKY";
    static constexpr std::string_view IDS_TR_VETERAN = "IDS_TR_VETERAN";
    static constexpr std::string_view IDS_TR_MASTER = "IDS_TR_MASTER";
    static constexpr std::string_view IDS_TR_GOD = "IDS_TR_GOD";
    static constexpr std::string_view IDS_TR_SUPER_GOD = "IDS_TR_SUPER_GOD";
    static constexpr std::string_view IDS_TR_AVAILABLE_MINIGAMES = "IDS_TR_AVAILABLE_MINIGAMES";
    static constexpr std::string_view IDS_TR_CONGRATULATIONS = "IDS_TR_CONGRATULATIONS";
    static constexpr std::string_view IDS_TR_GAME_OVER = "IDS_TR_GAME_OVER";
    static constexpr std::string_view IDS_TR_TRASH = "IDS_TR_TRASH";
    static constexpr std::string_view IDS_TR_PAUSE = "IDS_TR_PAUSE";
    // IDS_TR_GOAL is also the beginning of IDS_TR_GOAL_OF_THE_DAY, and IDS_TR_TARGET is a third,
    // independent entry; changing one text does not carry over to the others.
    static constexpr std::string_view IDS_TR_GOAL = "IDS_TR_GOAL";
    static constexpr std::string_view IDS_TR_TARGET = "IDS_TR_TARGET";
    static constexpr std::string_view IDS_TR_CHOOSE_MODE = "IDS_TR_CHOOSE_MODE";
    static constexpr std::string_view IDS_TR_CHOOSE_LEVEL = "IDS_TR_CHOOSE_LEVEL";
    static constexpr std::string_view IDS_TR_CHOOSE_RECIPE = "IDS_TR_CHOOSE_RECIPE";
    static constexpr std::string_view IDS_TR_TAP_TO_EAT = "IDS_TR_TAP_TO_EAT";
    // The numbered run starts at 1, not 0, and ends at 16. Number n is at kKeys[104 + n], so this
    // key is kKeys[105] and IDS_TR_VELMIRA_16 is kKeys[120]; inserting a key above the run shifts
    // that offset.
    static constexpr std::string_view IDS_TR_VELMIRA_1 = "IDS_TR_VELMIRA_1";
    static constexpr std::string_view IDS_TR_VELMIRA_2 = "IDS_TR_VELMIRA_2";
    static constexpr std::string_view IDS_TR_VELMIRA_3 = "IDS_TR_VELMIRA_3";
    static constexpr std::string_view IDS_TR_VELMIRA_4 = "IDS_TR_VELMIRA_4";
    static constexpr std::string_view IDS_TR_VELMIRA_5 = "IDS_TR_VELMIRA_5";
    static constexpr std::string_view IDS_TR_VELMIRA_6 = "IDS_TR_VELMIRA_6";
    static constexpr std::string_view IDS_TR_VELMIRA_7 = "IDS_TR_VELMIRA_7";
    static constexpr std::string_view IDS_TR_VELMIRA_8 = "IDS_TR_VELMIRA_8";
    static constexpr std::string_view IDS_TR_VELMIRA_9 = "IDS_TR_VELMIRA_9";
    // The numbers have no leading zero, so a key built from a number must end in "_2", not "_02".
    // Sorting the keys as text would put this one before IDS_TR_VELMIRA_2, which breaks the
    // numeric run that declaration order keeps.
    static constexpr std::string_view IDS_TR_VELMIRA_10 = "IDS_TR_VELMIRA_10";
    static constexpr std::string_view IDS_TR_VELMIRA_11 = "IDS_TR_VELMIRA_11";
    static constexpr std::string_view IDS_TR_VELMIRA_12 = "IDS_TR_VELMIRA_12";
    static constexpr std::string_view IDS_TR_VELMIRA_13 = "IDS_TR_VELMIRA_13";
    static constexpr std::string_view IDS_TR_VELMIRA_14 = "IDS_TR_VELMIRA_14";
    static constexpr std::string_view IDS_TR_VELMIRA_15 = "IDS_TR_VELMIRA_15";
    static constexpr std::string_view IDS_TR_VELMIRA_16 = "IDS_TR_VELMIRA_16";
    // Separate from the shorter IDS_TR_ARCADE further down, which is the beginning of this key;
    // both need their own text.
    static constexpr std::string_view IDS_TR_ARCADE_MODE = "IDS_TR_ARCADE_MODE";
    static constexpr std::string_view IDS_TR_STEP = "IDS_TR_STEP";
    static constexpr std::string_view IDS_TR_BUY = "IDS_TR_BUY";
    static constexpr std::string_view IDS_TR_TOTAL_EARNINGS = "IDS_TR_TOTAL_EARNINGS";
    static constexpr std::string_view IDS_TR_COINS = "IDS_TR_COINS";
    static constexpr std::string_view IDS_TR_SECONDS = "IDS_TR_SECONDS";
    static constexpr std::string_view IDS_TR_EARNINGS = "IDS_TR_EARNINGS";
    static constexpr std::string_view IDS_TR_BUY_TIME = "IDS_TR_BUY_TIME";
    static constexpr std::string_view IDS_TR_DAY = "IDS_TR_DAY";
    static constexpr std::string_view IDS_TR_NEW_ITEM = "IDS_TR_NEW_ITEM";
    static constexpr std::string_view IDS_TR_ARE_YOU_SURE = "IDS_TR_ARE_YOU_SURE";
    static constexpr std::string_view IDS_TR_GOAL_OF_THE_DAY = "IDS_TR_GOAL_OF_THE_DAY";
    static constexpr std::string_view IDS_TR_INSTRUCTIONS = "IDS_TR_INSTRUCTIONS";
    // Not the message of the grown-ups' check: that is IDS_TR_GATE_WRONG, which is in kShownKeys
    // while this key is not.
    static constexpr std::string_view IDS_TR_WRONG = "IDS_TR_WRONG";
    static constexpr std::string_view IDS_TR_COMPLETED = "IDS_TR_COMPLETED";
    static constexpr std::string_view IDS_TR_COOKING = "IDS_TR_COOKING";
    static constexpr std::string_view IDS_TR_FACTORY = "IDS_TR_FACTORY";
    static constexpr std::string_view IDS_TR_DECORATING = "IDS_TR_DECORATING";
    static constexpr std::string_view IDS_TR_SHOP = "IDS_TR_SHOP";
    static constexpr std::string_view IDS_TR_FREE = "IDS_TR_FREE";
    static constexpr std::string_view IDS_TR_ARCADE = "IDS_TR_ARCADE";
    static constexpr std::string_view IDS_TR_STATS = "IDS_TR_STATS";
    static constexpr std::string_view IDS_TR_INSTALL = "IDS_TR_INSTALL";
    static constexpr std::string_view IDS_TR_PLAY_MODE = "IDS_TR_PLAY_MODE";
    static constexpr std::string_view IDS_TR_PARTY_MODE = "IDS_TR_PARTY_MODE";
    static constexpr std::string_view IDS_TR_LEADERBOARD = "IDS_TR_LEADERBOARD";
    static constexpr std::string_view IDS_TR_FAILED = "IDS_TR_FAILED";
    static constexpr std::string_view IDS_TR_BEST_TIME = "IDS_TR_BEST_TIME";
    static constexpr std::string_view IDS_TR_CURRENT_TIME = "IDS_TR_CURRENT_TIME";
    static constexpr std::string_view IDS_TR_NEXT_LEVEL = "IDS_TR_NEXT_LEVEL";
    static constexpr std::string_view IDS_TR_SAVED_SUCCESSFULLY = "IDS_TR_SAVED_SUCCESSFULLY";
    // The spelling is part of the key. The constant's name, its value and the entry in every
    // language's table have to agree letter for letter, so it cannot be changed here alone.
    static constexpr std::string_view IDS_TR_WALLPAPER_SUCESSFULLY_SET = "IDS_TR_WALLPAPER_SUCESSFULLY_SET";
    static constexpr std::string_view IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK = "IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK";
    static constexpr std::string_view IDS_TR_COMING_SOON = "IDS_TR_COMING_SOON";
    static constexpr std::string_view IDS_TR_NEW_RECORD = "IDS_TR_NEW_RECORD";
    static constexpr std::string_view IDS_TR_GIVE_UP = "IDS_TR_GIVE_UP";
    static constexpr std::string_view IDS_TR_MOVES = "IDS_TR_MOVES";
    static constexpr std::string_view IDS_TR_BEST = "IDS_TR_BEST";
    // At kKeys[159], the last key before the five of the grown-ups' check. A key inserted here
    // moves those five up by one in kKeys but leaves their places in kShownKeys, 18 to 22,
    // unchanged.
    static constexpr std::string_view IDS_TR_NEW = "IDS_TR_NEW";
    // The grown-ups' check: its title, the two task sentences ("{0}" and "{1}" stand for numbers written out in
    // words), the wrong-answer and the locked messages.
    static constexpr std::string_view IDS_TR_GATE_TITLE = "IDS_TR_GATE_TITLE";
    // The constant is only the key and holds no placeholder. Numbers have to be filled into the
    // text found in the table, after the lookup, and a translation must keep the placeholders that
    // its sentence uses.
    static constexpr std::string_view IDS_TR_GATE_TYPE_NUMBER = "IDS_TR_GATE_TYPE_NUMBER";
    // Being one whole sentence per language, the text lets a translation place the numbers where
    // its grammar wants them; joining translated fragments in code would fix the word order.
    static constexpr std::string_view IDS_TR_GATE_TIMES = "IDS_TR_GATE_TIMES";
    static constexpr std::string_view IDS_TR_GATE_WRONG = "IDS_TR_GATE_WRONG";
    // The last constant, at kKeys[164], which makes the size 165. Further keys still have to be
    // declared above kKeys, because the initializer of a static member can use only class members
    // declared before it.
    static constexpr std::string_view IDS_TR_GATE_LOCKED = "IDS_TR_GATE_LOCKED";

    /// All 165 keys in declaration order (the tables may carry them in any order).
    static constexpr std::array<std::string_view, 165> kKeys = {
        IDS_TR_GAMENAME,
        IDS_TR_BONUS,
        IDS_TR_PLAY,
        IDS_TR_MORE_GAMES,
        IDS_TR_NEXT,
        IDS_TR_SKIP,
        IDS_TR_PLAY_MORE,
        IDS_TR_SHOW,
        IDS_TR_RESET,
        IDS_TR_REPLAY,
        IDS_TR_PRINT,
        IDS_TR_SAVE,
        IDS_TR_MORE_GIRL_GAMES,
        IDS_TR_HELP,
        IDS_TR_MENU,
        IDS_TR_START,
        IDS_TR_TIME,
        IDS_TR_SCORE,
        IDS_TR_HINT,
        IDS_TR_HINTS,
        IDS_TR_COOKING_GAMES,
        IDS_TR_DRESS_UP_GAMES,
        IDS_TR_TIMES_UP,
        IDS_TR_WELL_DONE,
        IDS_TR_BACK,
        IDS_TR_TRY_AGAIN,
        IDS_TR_ON,
        IDS_TR_OFF,
        IDS_TR_DONE,
        IDS_TR_PLAY_AGAIN,
        IDS_TR_HAPPINESS_BAR,
        IDS_TR_RANDOM,
        IDS_TR_RATE_US,
        IDS_TR_RATE_AND_COMMENT,
        IDS_TR_RATE_NOW,
        IDS_TR_NOT_NOW,
        IDS_TR_DO_NOT_ASK_AGAIN,
        IDS_TR_WALLPAPER_SUCCESS,
        IDS_TR_WALLPAPER_SAVED,
        IDS_TR_AD,
        IDS_TR_LOADING,
        IDS_TR_PLEASE_WAIT,
        IDS_TR_EXIT_THE_GAME,
        IDS_TR_YES,
        IDS_TR_NO,
        IDS_TR_RESUME_THE_GAME,
        IDS_TR_LEAVE_THE_GAME,
        IDS_TR_TAP_HERE_TO_RESUME,
        IDS_TR_TAP,
        IDS_TR_LEVEL,
        IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME,
        IDS_TR_RATE_SORRY_TEXT,
        IDS_TR_RATE_LEAVE_YOUR_MESSAGE,
        IDS_TR_CANCEL,
        IDS_TR_SEND,
        IDS_TR_THANK_YOU,
        IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME,
        IDS_TR_RATE_SEND_COMMENT,
        IDS_TR_RATE_TYPE_YOUR_MESSAGE,
        IDS_TR_HISTORY,
        IDS_TR_LOAD,
        IDS_TR_WALLPAPER,
        IDS_TR_PHOTO_ALBUM,
        IDS_TR_OK,
        IDS_TR_CLOSE,
        IDS_TR_EASY,
        IDS_TR_HARD,
        IDS_TR_MEDIUM,
        IDS_TR_CHOOSE_A_SLOT,
        IDS_TR_CONTINUE,
        IDS_TR_STORE,
        IDS_TR_MARKET,
        IDS_TR_CHOOSE_AN_IMAGE,
        IDS_TR_BACKGROUND,
        IDS_TR_FANTASTIC,
        IDS_TR_FABULOUS,
        IDS_TR_GREAT_JOB,
        IDS_TR_VERY_GOOD,
        IDS_TR_NICE,
        IDS_TR_AMAZING,
        IDS_TR_AWESOME,
        IDS_TR_EXCELLENT,
        IDS_TR_GREAT_WORK,
        IDS_TR_VERY_NICE,
        IDS_TR_OVERWRITE,
        IDS_TR_BEST_SCORE,
        IDS_TR_WORLD_RANKING,
        IDS_TR_RANK,
        IDS_TR_NEWBIE,
        IDS_TR_ROCKY,
        IDS_TR_VETERAN,
        IDS_TR_MASTER,
        IDS_TR_GOD,
        IDS_TR_SUPER_GOD,
        IDS_TR_AVAILABLE_MINIGAMES,
        IDS_TR_CONGRATULATIONS,
        IDS_TR_GAME_OVER,
        IDS_TR_TRASH,
        IDS_TR_PAUSE,
        IDS_TR_GOAL,
        IDS_TR_TARGET,
        IDS_TR_CHOOSE_MODE,
        IDS_TR_CHOOSE_LEVEL,
        IDS_TR_CHOOSE_RECIPE,
        IDS_TR_TAP_TO_EAT,
        IDS_TR_VELMIRA_1,
        IDS_TR_VELMIRA_2,
        IDS_TR_VELMIRA_3,
        IDS_TR_VELMIRA_4,
        IDS_TR_VELMIRA_5,
        IDS_TR_VELMIRA_6,
        IDS_TR_VELMIRA_7,
        IDS_TR_VELMIRA_8,
        IDS_TR_VELMIRA_9,
        IDS_TR_VELMIRA_10,
        IDS_TR_VELMIRA_11,
        IDS_TR_VELMIRA_12,
        IDS_TR_VELMIRA_13,
        IDS_TR_VELMIRA_14,
        IDS_TR_VELMIRA_15,
        IDS_TR_VELMIRA_16,
        IDS_TR_ARCADE_MODE,
        IDS_TR_STEP,
        IDS_TR_BUY,
        IDS_TR_TOTAL_EARNINGS,
        IDS_TR_COINS,
        IDS_TR_SECONDS,
        IDS_TR_EARNINGS,
        IDS_TR_BUY_TIME,
        IDS_TR_DAY,
        IDS_TR_NEW_ITEM,
        IDS_TR_ARE_YOU_SURE,
        IDS_TR_GOAL_OF_THE_DAY,
        IDS_TR_INSTRUCTIONS,
        IDS_TR_WRONG,
        IDS_TR_COMPLETED,
        IDS_TR_COOKING,
        IDS_TR_FACTORY,
        IDS_TR_DECORATING,
        IDS_TR_SHOP,
        IDS_TR_FREE,
        IDS_TR_ARCADE,
        IDS_TR_STATS,
        IDS_TR_INSTALL,
        IDS_TR_PLAY_MODE,
        IDS_TR_PARTY_MODE,
        IDS_TR_LEADERBOARD,
        IDS_TR_FAILED,
        IDS_TR_BEST_TIME,
        IDS_TR_CURRENT_TIME,
        IDS_TR_NEXT_LEVEL,
        IDS_TR_SAVED_SUCCESSFULLY,
        IDS_TR_WALLPAPER_SUCESSFULLY_SET,
        IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK,
        IDS_TR_COMING_SOON,
        IDS_TR_NEW_RECORD,
        IDS_TR_GIVE_UP,
        IDS_TR_MOVES,
        IDS_TR_BEST,
        IDS_TR_NEW,
        IDS_TR_GATE_TITLE,
        IDS_TR_GATE_TYPE_NUMBER,
        IDS_TR_GATE_TIMES,
        IDS_TR_GATE_WRONG,
        IDS_TR_GATE_LOCKED,
    };

    /// The keys that a screen of this game shows; every shipped table carries a text for each.
    /// Menu and scene buttons: PLAY, MORE_GAMES, REPLAY, TRY_AGAIN, DONE. Preloader and the loading
    /// screen before adverts: LOADING, PLEASE_WAIT. Leave and resume dialog: EXIT_THE_GAME, YES, NO, OK,
    /// RESUME_THE_GAME. The mark on house adverts: AD. Rating prompt: RATE_US (title), RATE_AND_COMMENT (message),
    /// RATE_NOW, NOT_NOW, DO_NOT_ASK_AGAIN (its three buttons). The grown-ups' check: GATE_TITLE, GATE_TYPE_NUMBER,
    /// GATE_TIMES, GATE_WRONG, GATE_LOCKED.
    static constexpr std::array<std::string_view, 23> kShownKeys = {
        IDS_TR_PLAY,       IDS_TR_MORE_GAMES, IDS_TR_REPLAY,           IDS_TR_TRY_AGAIN,     IDS_TR_DONE,
        IDS_TR_AD,         IDS_TR_LOADING,    IDS_TR_PLEASE_WAIT,      IDS_TR_EXIT_THE_GAME, IDS_TR_YES,
        IDS_TR_NO,         IDS_TR_OK,         IDS_TR_RESUME_THE_GAME,  IDS_TR_RATE_US,       IDS_TR_RATE_AND_COMMENT,
        IDS_TR_RATE_NOW,   IDS_TR_NOT_NOW,    IDS_TR_DO_NOT_ASK_AGAIN, IDS_TR_GATE_TITLE,    IDS_TR_GATE_TYPE_NUMBER,
        IDS_TR_GATE_TIMES, IDS_TR_GATE_WRONG, IDS_TR_GATE_LOCKED,
    };
};

}  // namespace lullen::game
