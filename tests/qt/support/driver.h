// Plays a user into the running program: each step runs from the event loop when the program
// waits for the user (in a modal loop, or with a message box up). Steps act on the real
// widgets with QTest's clicks and keys.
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

// Real clicks: the menu bar's popup, then its item (both by their texts without '&').
void click_menu(const QString& popup, const QString& item);
void click_button(int dialog_id, int control_id);
// Clicks (or double-clicks) the entry with this text in a list box.
void click_entry(int dialog_id, int control_id, const QString& entry, bool twice = false);
void answer(QMessageBox::StandardButton button);
