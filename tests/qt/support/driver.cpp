// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/qt/support/driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "hosts/qt/entry_list.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/qt_hooks.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/repaint_throttle.h"
#include "platform/view.h"

namespace {

// The text comes in by value, so the action's own text stays as it is. Every '&' goes, not just
// the first: "&File" becomes "File".
QString without_mnemonic(QString text) {
    return text.remove('&');
}

} // namespace

// The hook holds this object's address, so it may not outlive the driver. It is in place from here
// on, but next() does nothing until run() has set running_.
ProgramDriver::ProgramDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
    qt_hooks().waiting = [this] { next(); };
}

ProgramDriver::~ProgramDriver() {
    // The hook is cleared, not put back to an earlier value, so two drivers must not overlap in
    // time.
    qt_hooks().waiting = nullptr;
}

int ProgramDriver::run() {
    return run(qt_host_run_program);
}

int ProgramDriver::run(const std::function<int()>& program) {
    // Waits before or after program() must not consume steps; next() checks this flag first.
    running_ = true;
    const int result = program();
    running_ = false;
    return result;
}

void ProgramDriver::next() {
    if (!running_) {
        return;
    }
    // A failed QVERIFY only returns from the step it stands in, so the failure has to be looked
    // for here before another step starts.
    if (next_step_ >= steps_.size() || QTest::currentTestFailed()) {
        end_program();
        return;
    }
    // Both counts are taken before the step runs, so that the timer below can tell whether the
    // step itself changed them.
    const unsigned serial = wait_serial();
    const unsigned inputs = forwarded_inputs();
    // The index moves on before the call: a step may serve the event loop itself, and a wait
    // reached in there must not start the same step again.
    steps_[next_step_++]();
    // A step that gave the program nothing to do leaves it waiting: go on with the next. (A
    // step that answered a message box in a long operation lets it go on: the operation
    // serves the window system meanwhile, and its next wait starts the next step.)
    QTimer::singleShot(0, &context_, [this, serial, inputs] {
        // If either count has moved, the step did reach the program, and going on here as well
        // could start a step too early. An open message box or a busy program also holds the next
        // step back.
        if (running_ && wait_serial() == serial && forwarded_inputs() == inputs &&
            message_box() == nullptr && !is_busy()) {
            next();
        }
    });
}

void ProgramDriver::end_program() {
    ran_out_ = true;
    // The box is closed alone. The next wait comes back here through next(), since the steps are
    // still used up or the test still failed, and then the dialogs and the program are ended.
    if (QMessageBox* box = message_box()) {
        box->reject();
        return; // the next wait ends the rest
    }
    for (HWND dialog : view_dialogs()) {
        EndDialog(dialog, -1);
    }
    // The tests compare the result of run() with 0, so 99 stands apart from a normal end. The quit
    // is posted before the model is woken, so that it is there to be found.
    PostQuitMessage(99);
    wake_model();
}

QMainWindow* main_window_widget() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "main" && widget->isVisible()) {
            return qobject_cast<QMainWindow*>(widget);
        }
    }
    return nullptr;
}

QWidget* dialog_widget(int dialog_id) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QString::number(dialog_id) && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

QWidget* control_widget(int dialog_id, int control_id) {
    QWidget* dialog = dialog_widget(dialog_id);
    return dialog == nullptr
               ? nullptr
               : dialog->findChild<QWidget*>(QString("%1.%2").arg(dialog_id).arg(control_id));
}

QMessageBox* message_box() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

void click_in_window(QWidget* window, const QPoint& at, bool twice) {
    // A failure here only leaves this function, and the caller's remaining lines still run; next()
    // then sees the failed test and ends the program.
    QVERIFY(window != nullptr && window->isWindow());
    QWindow* handle = window->windowHandle();
    QVERIFY(handle != nullptr);
    if (twice) {
        QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    }
}

void click_over(const QWidget* widget, bool twice) {
    QVERIFY(widget != nullptr);
    QWidget* window = widget->window();
    // For a 101x21 widget at 30,40 in its window, the centre is 50,10 and the click lands at
    // 80,50.
    click_in_window(window, widget->mapTo(window, widget->rect().center()), twice);
}

void press_key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QVERIFY(window != nullptr && window->windowHandle() != nullptr);
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

void type_text(QWidget* window, const QString& text) {
    QVERIFY(window != nullptr && window->windowHandle() != nullptr);
    for (const QChar c : text) {
        // toLatin1() gives 0 for a character outside Latin-1, so text has to stay within that set.
        QTest::keyClick(window->windowHandle(), c.toLatin1());
    }
}

void click_menu(const QString& popup, const QString& item) {
    QMainWindow* window = main_window_widget();
    QVERIFY(window != nullptr);
    QMenuBar* bar = window->menuBar();
    QAction* popup_action = nullptr;
    for (QAction* action : bar->actions()) {
        if (without_mnemonic(action->text()) == popup) {
            popup_action = action;
        }
    }
    QVERIFY2(popup_action != nullptr, qPrintable("no menu " + popup));
    click_in_window(window, bar->mapTo(window, bar->actionGeometry(popup_action).center()));
    QMenu* menu = popup_action->menu();
    // The click above must have opened the popup by now; nothing here waits for it.
    QVERIFY(menu != nullptr && menu->isVisible());
    for (QAction* action : menu->actions()) {
        if (without_mnemonic(action->text()) == item) {
            // An open popup is a top-level window of its own, so the click goes to the menu, in
            // the menu's coordinates, and not to the main window.
            click_in_window(menu, menu->actionGeometry(action).center());
            return;
        }
    }
    QFAIL(qPrintable("no menu item " + item));
}

void click_button(int dialog_id, int control_id) {
    QWidget* control = control_widget(dialog_id, control_id);
    QVERIFY2(control != nullptr,
             qPrintable(QString("no control %1.%2").arg(dialog_id).arg(control_id)));
    click_over(control);
}

void click_entry(int dialog_id, int control_id, const QString& entry, bool twice) {
    auto* list = qobject_cast<QListView*>(control_widget(dialog_id, control_id));
    QVERIFY(list != nullptr);
    const int row = entry_row(list, entry);
    QVERIFY2(row >= 0, qPrintable("no entry " + entry));
    const QModelIndex index = list->model()->index(row, 0);
    // Scrolling comes first because visualRect() depends on the scroll position; a row out of view
    // would give a point outside the list.
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QWidget* window = list->window();
    // visualRect() is in viewport coordinates, so the point is mapped from the viewport; mapping
    // from the list would be off by its frame.
    click_in_window(window, list->viewport()->mapTo(window, at), twice);
}

void answer(QMessageBox::StandardButton button) {
    QMessageBox* box = message_box();
    QVERIFY(box != nullptr);
    QAbstractButton* pressed = box->button(button);
    // button() returns null when the box does not offer this standard button.
    QVERIFY(pressed != nullptr);
    click_over(pressed);
}

bool drop_in_window(QWidget* window, const QPoint& at, const QString& path) {
    if (window == nullptr) {
        return false;
    }
    // As Qt finds the target of a drag: the widget there, or its nearest parent that takes
    // drops.
    QWidget* target = window->childAt(at);
    if (target == nullptr) {
        target = window;
    }
    // childAt() yields a descendant of window, so the climb through the parents is sure to end
    // there.
    while (target != window && !(target->acceptDrops() && target->isEnabled())) {
        target = target->parentWidget();
    }
    // The loop stops at window without testing it, so the window's own readiness for drops is
    // checked here.
    if (!target->acceptDrops() || !target->isEnabled()) {
        return false;
    }
    const QPoint local = target->mapFrom(window, at);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once, so data on the stack outlives both events. A target that
    // refuses the enter event gets no drop.
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
