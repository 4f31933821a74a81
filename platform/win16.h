// SPDX-License-Identifier: GPL-3.0-or-later
// The windowing, drawing and memory services that the program is written against: a small
// Windows 3.x personality of our own. Handles are 16-bit numbers into the layer's tables; a
// stale or unknown handle makes a call fail softly (0 or -1), never crash.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Basic types --------------------------------------------------------------------------

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;
using BOOL = int16_t;
using LONG = int32_t;
using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using ATOM = uint16_t;
using COLORREF = uint32_t;
using LPSTR = char*;
using LPCSTR = const char*;

using HANDLE = uint16_t;
using HWND = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HBRUSH = HANDLE;
using HPEN = HANDLE;
using HBITMAP = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HMENU = HANDLE;
using HGLOBAL = HANDLE;
using HINSTANCE = HANDLE;

// BOOL is a 16-bit integer, so any nonzero value counts as true, not just 1. Test a result against
// FALSE rather than TRUE: a call that returned 2 would succeed and still differ from TRUE.
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using WndProcFn = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DlgProcFn = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Right and bottom lie one past the last pixel, as in Windows, so the width is right - left: 10 to
// 30 is 20 pixels. The subtraction itself is done in int; storing its result back in 16 bits is
// what can overflow.
struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

struct POINT {
    int16_t x;
    int16_t y;
};

// lParam has 32 bits, so a queued message cannot carry a pointer on a 64-bit host. Pass handles,
// numbers or packed words here.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct WNDCLASS {
    UINT style;
    WndProcFn lpfnWndProc;
    int16_t cbClsExtra;
    int16_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// bmBits is a host pointer, so this structure is larger on a 64-bit host than in 16-bit Windows.
// Give GetObject sizeof(BITMAP), never a fixed count.
struct BITMAP {
    int16_t bmType;
    int16_t bmWidth;
    int16_t bmHeight;
    int16_t bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

// The parameter is unsigned, so a negative LPARAM converts modulo 2^32 and keeps its bits: -1
// becomes 0xFFFFFFFF, whose low word is 0xFFFF.
inline constexpr WORD LOWORD(DWORD v) {
    return static_cast<WORD>(v & 0xFFFFu);
}
// For the long parameter 0x03000012 this gives 0x0300, which is EN_CHANGE when the message is a
// WM_COMMAND from an edit control.
inline constexpr WORD HIWORD(DWORD v) {
    return static_cast<WORD>((v >> 16) & 0xFFFFu);
}
// Both words are widened to DWORD before the shift. A bare WORD would be promoted to signed int,
// and 0x8000 shifted left by 16 does not fit there. A high word of 0x8000 or more makes the result
// negative, yet LOWORD and HIWORD still recover both halves.
inline constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// Red sits in the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412. The rasters of view.h are
// 0xFFRRGGBB, so red and blue must change places on the way there and the alpha byte must be
// added.
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
inline constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
inline constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// ---- Messages -----------------------------------------------------------------------------

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
// Control messages count up from here separately for each kind of control, so their numbers
// collide: LB_DELETESTRING and CB_ADDSTRING are both 0x0403. Only the receiving window decides the
// meaning, so a message must go to the kind of control that its prefix names.
inline constexpr UINT WM_USER = 0x0400;

// List box messages.
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
// This is the same number as CB_GETCURSEL. Asking a list box with the combo box message would
// therefore set its selection instead of reading it.
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_DIR = WM_USER + 14;
inline constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;

// Combo box messages.
inline constexpr UINT CB_ADDSTRING = WM_USER + 3;
inline constexpr UINT CB_DELETESTRING = WM_USER + 4;
inline constexpr UINT CB_GETCOUNT = WM_USER + 6;
inline constexpr UINT CB_GETCURSEL = WM_USER + 7;
inline constexpr UINT CB_GETLBTEXT = WM_USER + 8;
inline constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
inline constexpr UINT CB_RESETCONTENT = WM_USER + 11;
inline constexpr UINT CB_SETCURSEL = WM_USER + 14;

// Button messages.
inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;

// Dialog messages.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;

// Edit control messages: the selection (low word its start, high word its end; an end of -1
// is the end of the text) and the most characters that the user may type.
inline constexpr UINT EM_GETSEL = WM_USER + 0;
// MAKELPARAM(0, 0xFFFF) selects the whole text: the start is 0, and the high word 0xFFFF is -1 as
// a signed 16-bit number.
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;

// Notification codes (high word of a WM_COMMAND's long parameter).
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
// Equal to LBN_SELCHANGE, as CBN_DBLCLK is to LBN_DBLCLK. A WM_COMMAND handler has to look at the
// control id before the code can tell it what happened.
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DBLCLK = 2;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD EN_CHANGE = 0x0300;

inline constexpr LRESULT LB_OKAY = 0;
// Index 0 is a valid answer, so a result must be compared with LB_ERR and not tested for zero.
// Where text is added, test for less than 0 instead, which catches LB_ERRSPACE (-2) too.
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;

// ---- Styles -------------------------------------------------------------------------------

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
// The two bits of WS_BORDER and WS_DLGFRAME together. A window has a caption only if (style &
// WS_CAPTION) == WS_CAPTION; a plain nonzero test would also accept a window with just a border.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. The first pair
// applies to controls in a dialog, the second to framed windows, so check the kind of window
// before reading these bits.
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Comes to 0x00CF0000. WS_VISIBLE is not among the bits, so a window created with this style alone
// needs ShowWindow to appear.
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;

inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
// Button types are numbers in the low four bits, not flags. Mask first, then compare:
// BS_AUTORADIOBUTTON (9) also has the bit of BS_DEFPUSHBUTTON (1), so testing that bit alone would
// take a radio button for the default push button.
inline constexpr DWORD BS_TYPEMASK = 0xF;

inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_CENTER = 0x1;
inline constexpr DWORD SS_RIGHT = 0x2;
inline constexpr DWORD SS_ICON = 0x3;
inline constexpr DWORD SS_BLACKRECT = 0x4;
inline constexpr DWORD SS_BLACKFRAME = 0x7;
// As with buttons, the static type is one number: SS_ICON (3) equals SS_CENTER | SS_RIGHT, so
// compare the masked value as a whole.
inline constexpr DWORD SS_TYPEMASK = 0x1F;

inline constexpr DWORD ES_LEFT = 0x0;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80;

inline constexpr DWORD LBS_NOTIFY = 0x1;
inline constexpr DWORD LBS_SORT = 0x2;
inline constexpr DWORD LBS_MULTICOLUMN = 0x200;

inline constexpr DWORD CBS_SIMPLE = 0x1;
inline constexpr DWORD CBS_DROPDOWN = 0x2;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x40;
inline constexpr DWORD CBS_SORT = 0x100;

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;

// ---- Assorted constants -------------------------------------------------------------------

inline constexpr int16_t CW_USEDEFAULT = static_cast<int16_t>(0x8000);

inline constexpr int COLOR_WINDOW = 5;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_WAIT = 32514;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0004;
// A message box style packs one choice into each hexadecimal digit. MB_YESNO | MB_ICONQUESTION |
// MB_DEFBUTTON2 is 0x0124, and the three masks split it into 0x0004, 0x0020 and 0x0100. Compare
// after masking, since MB_ICONEXCLAMATION holds the bits of both MB_ICONHAND and MB_ICONQUESTION.
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr int PS_SOLID = 0;

inline constexpr UINT DDL_READWRITE = 0x0000;
inline constexpr UINT DDL_DIRECTORY = 0x0010;
inline constexpr UINT DDL_DRIVES = 0x4000;
// In Windows, a directory listing includes ordinary files besides the kinds asked for unless this
// bit is set. DDL_DRIVES | DDL_DIRECTORY | DDL_EXCLUSIVE, 0xC010, thus lists drives and
// directories alone.
inline constexpr UINT DDL_EXCLUSIVE = 0x8000;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;

// ---- The program's entry point (defined by the program, called by the host) --------------

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

// ---- USER: classes, windows, messages -----------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR class_name, HINSTANCE instance);
HWND CreateWindow(LPCSTR class_name, LPCSTR text, DWORD style, int16_t x, int16_t y, int16_t w,
                  int16_t h, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int show);
void UpdateWindow(HWND hwnd);
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The type of the last argument picks the overload. A plain 0 matches this one exactly, but 0L
// fits an integer and a pointer equally well and does not compile. A char array passed without a
// size is taken as text to send, not as a buffer to fill.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// String-carrying messages (LB_ADDSTRING, CB_ADDSTRING, LB_DIR, WM_SETTEXT): the text goes as
// a pointer, since a long parameter of 32 bits cannot hold one on this machine.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, const char* text);
// Messages that fill a buffer (LB_GETTEXT, CB_GETLBTEXT, WM_GETTEXT): at most size - 1
// characters and a terminator are copied; the result is the count copied, or LB_ERR.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, char* buffer, int size);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int code);

// ---- USER: dialogs and controls -----------------------------------------------------------

DlgProcFn MakeProcInstance(DlgProcFn proc, HINSTANCE instance);
void FreeProcInstance(DlgProcFn proc);
// Modal, as in Windows: the call returns once the dialog procedure has called EndDialog, with the
// result given there. The template is chosen by number, one of the DLG_ ids in resources/ids.h.
int DialogBox(HINSTANCE instance, UINT template_id, HWND owner, DlgProcFn proc);
void EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int max);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
void CheckRadioButton(HWND dialog, int first, int last, int check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int max);
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
void MessageBeep(UINT type);

// ---- USER: geometry, cursors, resources ---------------------------------------------------

void GetWindowRect(HWND hwnd, RECT* rect);
void GetClientRect(HWND hwnd, RECT* rect);
// Converts the point in place, so keep a copy if the client coordinates are still needed.
void ClientToScreen(HWND hwnd, POINT* point);
void MoveWindow(HWND hwnd, int16_t x, int16_t y, int16_t w, int16_t h, BOOL repaint);
void OffsetRect(RECT* rect, int16_t dx, int16_t dy);
int16_t GetSystemMetrics(int index);

HCURSOR LoadCursor(HINSTANCE instance, int id);
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int max);

// ---- GDI ----------------------------------------------------------------------------------

HDC GetDC(HWND hwnd);
// Each way of getting a device context has its own release: GetDC with ReleaseDC, BeginPaint with
// EndPaint, CreateCompatibleDC with DeleteDC.
int ReleaseDC(HWND hwnd, HDC hdc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Returns the object selected before. Keep it and select it back before deleting your own object
// or the context, as GDI does not expect an object to be deleted while it is selected.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* out);
HBRUSH CreateSolidBrush(COLORREF colour);
HPEN CreatePen(int style, int width, COLORREF colour);
BOOL Rectangle(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int SetStretchBltMode(HDC hdc, int mode);
BOOL StretchBlt(HDC dest, int16_t x, int16_t y, int16_t w, int16_t h, HDC source, int16_t sx,
                int16_t sy, int16_t sw, int16_t sh, DWORD rop);

// ---- KERNEL: global memory ----------------------------------------------------------------

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
// By the Windows contract success is 0 and failure returns the handle, the reverse of most calls
// here.
HGLOBAL GlobalFree(HGLOBAL memory);
// Reports the largest free block, which reserves nothing. A later GlobalAlloc can still fail, so
// its handle must be checked for 0 as well.
DWORD GlobalCompact(DWORD min_free);
