#pragma once
// DDX_ (exchange) and DDV_ (validate) functions. DDV_ functions check the value of the
// DDX_ call just before them, when saving. Failure messages (MFC's texts) go through
// AfxMessageBox with MB_ICONEXCLAMATION.
//
// Numbers are shown as MFC does: integers in decimal, float with 6 and double with
// 15 significant digits ("%.*g"). Reading accepts surrounding blanks only.

#include "mfc/CString.h"
#include "mfc/Forward.h"
#include "win32/Windows.h"

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);   // "Please enter an integer."
void DDX_Text(CDataExchange* dx, int id, UINT& value);  // also DWORD: "Please enter a positive integer."
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, float& value);  // "Please enter a number."
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);  // BST_ state
// The group of radio buttons that starts at id (a WS_GROUP control) up to the next
// WS_GROUP control: the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
// Binds (subclasses) the control into the object the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);  // also limits an edit
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max);
void DDV_MinMaxLong(CDataExchange* dx, long value, long min, long max);
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD min, DWORD max);
void DDV_MinMaxFloat(CDataExchange* dx, float value, float min, float max);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double min, double max);
