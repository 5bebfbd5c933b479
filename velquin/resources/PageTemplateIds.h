/*
 * Gives each page's dialog template the number that its template function puts into the template.
 * The numbers follow no sequence, so neither a page's position nor a neighbour's id can be worked
 * out from them. They must differ from one another and from the other dialog templates' ids, such
 * as 102 for the main dialog. The order of the lines matches kPageTemplateMakers in
 * PageTemplates.h.
 */
#pragma once
// Dialog template of each page, in the order the pages are constructed.

inline constexpr int IDD_MANUAL_MOVE_PAGE = 150;
inline constexpr int IDD_IO1_PAGE = 151;
inline constexpr int IDD_TERMINAL_PAGE = 152;
inline constexpr int IDD_MEANDER_PAGE = 153;
inline constexpr int IDD_POSITION_LIST_PAGE = 198;
inline constexpr int IDD_EMPTY_PAGE = 203;
inline constexpr int IDD_INFO_PAGE = 169;
inline constexpr int IDD_CONNECT_PAGE = 170;
inline constexpr int IDD_AXES_PAGE = 199;
inline constexpr int IDD_LIMIT_SWITCH_PAGE = 296;
inline constexpr int IDD_HDI_DEVICES_PAGE = 270;
inline constexpr int IDD_HDI_PARAMETERS_PAGE = 239;
inline constexpr int IDD_CLOSED_LOOP_PAGE = 202;
inline constexpr int IDD_AUX_IO_PAGE = 287;
inline constexpr int IDD_IO1_SETUP_PAGE = 290;
inline constexpr int IDD_IO2_SETUP_PAGE = 307;
inline constexpr int IDD_PROGRAM_SETTINGS_PAGE = 213;
inline constexpr int IDD_FUNCTION_KEYS_PAGE = 223;
inline constexpr int IDD_SYNC_PAGE = 205;
inline constexpr int IDD_ENCODER_SCOPE_PAGE = 231;
inline constexpr int IDD_ETS_PAGE = 237;
inline constexpr int IDD_ETS_OPTION_PAGE = 271;
inline constexpr int IDD_TRIGGER_PAGE = 250;
inline constexpr int IDD_SNAPSHOT_PAGE = 312;
inline constexpr int IDD_FIRMWARE_UPDATE_PAGE = 268;
inline constexpr int IDD_MOVE_SCOPE_PAGE = 280;
inline constexpr int IDD_ETS_CORRECTION_PAGE = 282;
inline constexpr int IDD_TRAYVANCE_PAGE = 289;
