#include "platform/model/model_reset.h"

#include "platform/model/classes.h"
#include "platform/model/cursors.h"
#include "platform/model/dialogs.h"
#include "platform/model/message_queue.h"
#include "platform/model/window.h"

void model_reset() {
    clear_running_dialogs();
    clear_queue();
    clear_windows();
    clear_classes();
    reset_cursor();
}
