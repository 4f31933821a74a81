// Static texts, frames, icons and edit controls: all they keep is their text.
#include "platform/model/message.h"

LRESULT static_message(Window& control, const Message& m) {
    return window_text_message(control, m);
}

LRESULT edit_message(Window& edit, const Message& m) {
    return window_text_message(edit, m);
}
