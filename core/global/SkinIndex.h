#pragma once
// The indices of the skin bitmaps and application icons loaded at start, by which screens ask
// their services for one.

// Skin bitmaps by index, as LoadSkinBitmaps loads them.
enum SkinIndex : int {
    SKIN_LOGIN = 0,
    SKIN_BUTTON_LOGIN,
    SKIN_BUTTON_QUIT,
    SKIN_BUTTON_FIND,
    SKIN_BUTTON_SERVICE,
    SKIN_BUTTON_REMOTE,
    SKIN_LOGOUT,
    SKIN_BUTTON_OK,
    SKIN_BUTTON_CANCEL,
    SKIN_ALARM_GENERAL,
    SKIN_ALARM_EMERGENCY,
    SKIN_THEME1_MENUBAR = 11, // Theme1 (administrator): menubar and its seven buttons, 11 to 18
    SKIN_THEME2_MENUBAR = 19, // Theme2 (customer): the same eight, 19 to 26
    SKIN_BUTTON_DEFAULT = 27,
    SKIN_BUTTON_DEFAULT_SELL,
    SKIN_BUTTON_DEFAULT_BUYING,
    SKIN_BUTTON_DEFAULT_SELECT,
    SKIN_BUTTON_DEFAULT_MODIFY,
    SKIN_BUTTON_DEFAULT_CANCEL,
    SKIN_BUTTON_DEFAULT_LIQUIDATION,
    SKIN_BUTTON_TYPE1_01 = 34, // to 38
    SKIN_BUTTON_TYPE2_01 = 39, // to 42
    SKIN_CHART_ZOOMIN = 43,
    SKIN_CHART_ZOOMOUT,
    SKIN_CHART_ZOOMALL,
    SKIN_BUTTON_CHANGE_EXPCODE,
    SKIN_BUTTON_CHANGE_FUTURE,
    SKIN_BUTTON_CHANGE_OPTION,
    SKIN_BUTTON_CHANGE_CALL,
    SKIN_BUTTON_CHANGE_PUT,
    SKIN_COUNT = 53,
};
// Offsets of the eight images within a theme set.
enum ThemeSkin : int {
    THEME_MENUBAR = 0,
    THEME_BUTTON_MENU,
    THEME_BUTTON_TOOLBAR,
    THEME_BUTTON_ALL,
    THEME_BUTTON_CONFIG,
    THEME_BUTTON_MINIMIZE,
    THEME_BUTTON_TOP,
    THEME_BUTTON_LOGOUT,
};

enum AppIconIndex : int {
    ICON_SKIN = 0,
    ICON_SKIN_INACTIVE,
    ICON_OK,
    ICON_CLOSE,
    ICON_HOME,
    ICON_FAVORITES,
    ICON_INTERNET,
    ICON_SETTING,
    ICON_COUNT = 8,
};
