// SPDX-License-Identifier: GPL-3.0-or-later
// SendMessage runs the procedure at once; PostMessage queues, and the message loops
// (GetMessage, the dialogs' modal loops, MessageBox) deliver what is queued before they wait.
#include "platform/model/message_queue.h"

#include <deque>

#include "platform/host.h"
#include "platform/model/message.h"
#include "platform/model/paint.h"

namespace {

// Keeps posted messages and a pending quit in one queue shared by the whole program, and passes
// messages on to windows. Sent messages bypass the queue, while posted ones wait until GetMessage,
// dispatch_pending or dispatch_queued takes them out. A message leaves the queue before it is
// delivered, so its handler can post more or run a loop of its own without meeting it again. Paint
// messages are not stored here but made when no posted message is left to take.
struct Queue {
    std::deque<MSG> messages;
    bool quit = false;
    int quit_code = 0;
};

Queue& queue() {
    // Built on first use, so it does not depend on the order in which other static objects are set
    // up.
    static Queue instance;
    return instance;
}

// A zero hwnd matches every window, and first and last both zero match every message; otherwise
// both ends of the range are included.
bool matches(const MSG& msg, HWND hwnd, UINT first, UINT last) {
    if (hwnd != 0 && msg.hwnd != hwnd) {
        return false;
    }
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

void deliver_msg(const MSG& msg) {
    deliver(msg.hwnd, Message{msg.message, msg.wParam, msg.lParam});
}

} // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return deliver(hwnd, Message{message, wparam, lparam});
}

// The pointer travels in its own field and lparam stays 0, so a control must read text, not
// lparam.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, const char* text) {
    return deliver(hwnd, Message{message, wparam, 0, text});
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, char* buffer, int size) {
    return deliver(hwnd, Message{message, wparam, 0, nullptr, buffer, size});
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (find_window(hwnd) == nullptr) {
        return FALSE;
    }
    queue().messages.push_back(MSG{hwnd, message, wparam, lparam});
    return TRUE;
}

// Only sets a flag, so messages and paints already waiting still come first. A second call before
// the quit is taken replaces the code.
void PostQuitMessage(int code) {
    queue().quit = true;
    queue().quit_code = code;
}

// Queued messages first, then paints, then a posted quit; with nothing at all the host lets
// the user act, and the search starts again.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    MSG got{};
    for (;;) {
        auto& messages = queue().messages;
        // Takes the oldest message that matches; those passed over keep their places.
        auto found = messages.begin();
        while (found != messages.end() && !matches(*found, hwnd, first, last)) {
            ++found;
        }
        if (found != messages.end()) {
            got = *found;
            messages.erase(found);
            break;
        }
        if (const HWND paint = take_window_to_paint()) {
            got = MSG{paint, WM_PAINT, 0, 0};
            break;
        }
        if (queue().quit) {
            // Cleared so that one PostQuitMessage ends one loop only.
            queue().quit = false;
            got = MSG{0, WM_QUIT, static_cast<WPARAM>(queue().quit_code), 0};
            if (msg != nullptr) {
                *msg = got;
            }
            return FALSE;
        }
        host_wait_for_input();
    }
    if (msg != nullptr) {
        *msg = got;
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG* /*msg*/) {
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
    // WM_QUIT belongs to no window, so there is nothing to deliver.
    if (msg == nullptr || msg->message == WM_QUIT) {
        return 0;
    }
    return deliver(msg->hwnd, Message{msg->message, msg->wParam, msg->lParam});
}

// Handles one message or one paint per call and returns false when there is neither. A pending
// quit is left alone.
bool dispatch_pending() {
    auto& messages = queue().messages;
    if (!messages.empty()) {
        // Copied, because pop_front destroys the element.
        const MSG msg = messages.front();
        messages.pop_front();
        deliver_msg(msg);
        return true;
    }
    if (const HWND paint = take_window_to_paint()) {
        deliver_msg(MSG{paint, WM_PAINT, 0, 0});
        return true;
    }
    return false;
}

void dispatch_queued() {
    auto& messages = queue().messages;
    // Messages that handlers post meanwhile are delivered too; paints are not.
    while (!messages.empty()) {
        const MSG msg = messages.front();
        messages.pop_front();
        deliver_msg(msg);
    }
}

// Messages for other windows keep their order.
void purge_messages(HWND hwnd) {
    std::erase_if(queue().messages, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

int clear_queue() {
    // Counted before clearing; a pending quit is dropped but not counted.
    const int waiting = static_cast<int>(queue().messages.size());
    queue().messages.clear();
    queue().quit = false;
    queue().quit_code = 0;
    return waiting;
}
