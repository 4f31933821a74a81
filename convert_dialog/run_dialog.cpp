// The one way the program runs a modal dialog.
#include "convert_dialog/dialogs.h"

HINSTANCE g_instance = 0;
HWND g_main_window = 0;

int run_dialog(UINT template_id, HWND owner, DlgProcFn procedure) {
    DlgProcFn instance = MakeProcInstance(procedure, g_instance);
    const int result = DialogBox(g_instance, template_id, owner, instance);
    FreeProcInstance(instance);
    return result;
}
