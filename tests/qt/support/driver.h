// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a user into the running program: each step runs from the event loop when the program
// waits for the user (in a modal loop, or with a message box up). Steps click and type the
// way a person does: at a point of a top-level window, so that whatever widget lies there
// gets the click, and keys go to the window, so that the widget with the focus gets them.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

using Step = std::function<void()>;

// Sets a hook for as long as the scope lasts.
template <class Hook> class HookScope {
  public:
    HookScope(Hook& hook, Hook value) : hook_(hook) { hook_ = std::move(value); }
    ~HookScope() { hook_ = nullptr; }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

  private:
    Hook& hook_;
};

class ProgramDriver {
  public:
    explicit ProgramDriver(std::vector<Step> steps);
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // Runs the program until it ends. When the steps run out (or one fails) while the
    // program still waits, every dialog and the program are ended and ran_out() is true.
    int run();
    int run(const std::function<int()>& program);
    bool ran_out() const { return ran_out_; }

  private:
    void next();
    void end_program();

    QObject context_; // the driver's own timers go with it
    std::vector<Step> steps_;
    std::size_t next_step_ = 0;
    bool running_ = false;
    bool ran_out_ = false;
};

// The widgets of the program, found by the names the host gives them: "main", a dialog's
// template id ("200"), a control as dialog.control ("200.108").
QMainWindow* main_window_widget();
QWidget* dialog_widget(int dialog_id);
QWidget* control_widget(int dialog_id, int control_id);
QMessageBox* message_box();

// A click (or double-click) at point at of the top-level window: Qt delivers it to the widget
// that lies there, as it does a click of the mouse.
void click_in_window(QWidget* window, const QPoint& at, bool twice = false);
// A click at the centre of widget's rectangle, through its top-level window.
void click_over(const QWidget* widget, bool twice = false);
// A key (with modifiers) / a text typed into the top-level window: the widget with the focus
// gets them.
void press_key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void type_text(QWidget* window, const QString& text);

// Clicks of a person: the menu bar's popup, then its item (both by their texts without '&').
void click_menu(const QString& popup, const QString& item);
// At the centre of control control_id of dialog dialog_id.
void click_button(int dialog_id, int control_id);
// Clicks (or double-clicks) the entry with this text in a list box.
void click_entry(int dialog_id, int control_id, const QString& entry, bool twice = false);
void answer(QMessageBox::StandardButton button);

// A drag of the local file or folder path dropped at point at of the top-level window: Qt
// hands it to the widget that lies there (or the nearest parent that takes drops). True when
// the drop was accepted.
bool drop_in_window(QWidget* window, const QPoint& at, const QString& path);
