/*
 * Numbers the page's controls and menu entries for the template that creates them, the page that
 * handles them and the worker, which fetches the table and the run boxes by id. The step-mode
 * controls sit in the same dialog, so their ids must not repeat one from here: GetDlgItem would
 * find only one of the two.
 */
#pragma once
// Control ids of the Position List page (template 198) and its context menu; the
// step-mode controls are in StepModeIds.h.

#include "velquin/operation/shared/StepModeIds.h"
#include "win32/Resources.h"

inline constexpr int IDD_POSITION_LIST_PAGE = 198;
win32::DialogTemplate PositionListPageTemplate();

inline constexpr int IDC_PL_LIST = 1049;
inline constexpr int IDC_PL_LIST_GROUP = 1215;
inline constexpr int IDC_PL_INSERT_ROW = 1199;
inline constexpr int IDC_PL_INSERT_POSITION = 1211;
inline constexpr int IDC_PL_DELETE_ROW = 1201;
inline constexpr int IDC_PL_DELETE_ALL = 1207;
inline constexpr int IDC_PL_LOAD = 1126;
inline constexpr int IDC_PL_SAVE = 1053;
inline constexpr int IDC_PL_MOVE_GROUP = 1216;
inline constexpr int IDC_PL_FROM_ITEM = 1203;
inline constexpr int IDC_PL_FROM_VALUE = 1202;
inline constexpr int IDC_PL_TO_ITEM = 1205;
inline constexpr int IDC_PL_TO_VALUE = 1206;
inline constexpr int IDC_PL_ENDLESS_LOOP = 1212;
inline constexpr int IDC_PL_RELATIVE = 1213;
inline constexpr int IDC_PL_LOOPS = 1217;
inline constexpr int IDC_PL_START = 1204;
inline constexpr int IDC_PL_HALT = 1208;
inline constexpr int IDC_PL_CANCEL = 1209;
inline constexpr int IDC_PL_STEP_BACK = 1210;  // '<', never enabled
inline constexpr int IDC_PL_STEP = 1214;       // '>'
inline constexpr int IDC_PL_LOOP_COUNT = 1402;
inline constexpr int IDC_PL_CLEAR_COUNT = 1406;

// Context menu of the list.
inline constexpr int ID_PL_READ_SNAPSHOTS = 32803;
// A menu choice and a button click both arrive as WM_COMMAND with code 0, so the menu ids must
// differ from the button ids above.
inline constexpr int ID_PL_WRITE_SNAPSHOTS = 32804;
inline constexpr int ID_PL_MENU_CANCEL = 32798;
