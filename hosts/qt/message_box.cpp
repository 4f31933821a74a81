// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes: a QMessageBox with the icon and the buttons of the style (the default one as
// the style says), over its owner and modal, its buttons plain like the dialogs' (no pictures
// that some styles add), its text broken only at spaces. Escape and the
// close box answer No (or Cancel) where the box has such a button.
#include <QAbstractButton>
#include <QMessageBox>
#include <vector>

#include "hosts/qt/entry_list.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/peer.h"
#include "hosts/qt/plain_buttons.h"
#include "hosts/qt/program_message_box.h"
#include "hosts/qt/repaint_throttle.h"
#include "platform/host.h"

namespace {

// What the original platform shows when a message box is given no caption.
constexpr const char* DEFAULT_CAPTION = "Error";

constexpr UINT MB_ABORTRETRYIGNORE = 2;
constexpr UINT MB_YESNOCANCEL = 3;
constexpr UINT MB_RETRYCANCEL = 5;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;

QMessageBox::Icon icon_of(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons of the style in their order.
std::vector<QMessageBox::StandardButton> button_order(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case MB_ABORTRETRYIGNORE:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MB_YESNOCANCEL:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MB_YESNO:
        return {QMessageBox::Yes, QMessageBox::No};
    case MB_RETRYCANCEL:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::StandardButtons buttons_of(UINT style) {
    QMessageBox::StandardButtons buttons;
    for (QMessageBox::StandardButton button : button_order(style)) {
        buttons |= button;
    }
    return buttons;
}

// The first button is the default unless the style names another (MB_DEFBUTTON2, 3).
QMessageBox::StandardButton default_of(UINT style) {
    const std::vector<QMessageBox::StandardButton> order = button_order(style);
    const std::size_t wanted = (style & MB_DEFMASK) >> 8;
    return wanted < order.size() ? order[wanted] : order.front();
}

int answer_of(QMessageBox::StandardButton button, UINT style) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // Closed without a button: the answer that declines.
        switch (style & MB_TYPEMASK) {
        case MB_YESNO:
            return IDNO;
        case MB_OK:
            return IDOK;
        default:
            return IDCANCEL;
        }
    }
}

} // namespace

void remove_button_icons(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) {
        button->setIcon(QIcon());
    }
}

int host_message_box(HWND owner, const char* text, const char* caption, UINT style) {
    UserTurnScope turn;
    BusyPause pause;
    show_pending_entries(); // what the box is about shows behind it
    const Peer* owner_peer = find_peer(owner);
    QWidget* parent = owner_peer == nullptr ? nullptr : owner_peer->widget();
    ProgramMessageBox box(
        icon_of(style), QString::fromLatin1(caption == nullptr ? DEFAULT_CAPTION : caption),
        QString::fromLatin1(text == nullptr ? "" : text), buttons_of(style), parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(default_of(style));
    announce_wait(true);
    box.exec();
    if (parent != nullptr && parent->isVisible()) {
        parent->activateWindow(); // the keyboard goes back to the window that asked
    }
    const QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton button =
        clicked == nullptr ? QMessageBox::NoButton
                           : box.standardButton(const_cast<QAbstractButton*>(clicked));
    return answer_of(button, style);
}
