// The Convert dialog's procedure.
#include "convert_dialog/convert_dialog.h"

#include "resources/ids.h"

BOOL CONVERTMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        PostMessage(dialog, WM_COMMAND, ID_CANCEL, 0);
        return TRUE;
    case WM_COMMAND:
        if (wparam == ID_CANCEL) {
            EndDialog(dialog, 0);
        }
        return FALSE;
    default:
        return FALSE;
    }
}
