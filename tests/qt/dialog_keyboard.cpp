// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard in the dialogs, typed into their windows: the default push button (its thick
// border) follows the focus and Enter presses it; Tab and Shift+Tab move among the tab stops;
// Alt with a letter is a mnemonic, never text, even in an edit field, and one that two controls
// share only moves the focus; an edit field takes no more than its limit and is selected when
// Tab reaches it; Delete's question answers No to Enter. And a dialog that is minimised comes
// back.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/format_choice.h"
#include "hosts/qt/qt_hooks.h"
#include "platform/drives.h"
#include "platform/view.h"
#include "resources/ids.h"
#include "tests/qt/support/driver.h"

namespace {

// An SFPro image of one megabit.
bool write_image(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(QByteArray(512 + 131072, '\x11')) == 512 + 131072;
}

bool shown_as_default(int dialog_id, int control_id) {
    auto* push = qobject_cast<QPushButton*>(control_widget(dialog_id, control_id));
    return push != nullptr && push->isDefault();
}

QString edit_text(int dialog_id, int control_id) {
    auto* edit = qobject_cast<QLineEdit*>(control_widget(dialog_id, control_id));
    return edit == nullptr ? QString("<none>") : edit->text();
}

QString selected_text(int dialog_id, int control_id) {
    auto* edit = qobject_cast<QLineEdit*>(control_widget(dialog_id, control_id));
    return edit == nullptr ? QString("<none>") : edit->selectedText();
}

// The control whose widget has the keyboard focus, as "dialog.control".
QString focused() {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QString("<none>") : focus->objectName();
}

QString at(int dialog_id, int control_id) {
    return QString("%1.%2").arg(dialog_id).arg(control_id);
}

} // namespace

class DialogKeyboardTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QFile notes(dir_.path() + "/notes.txt");
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("hello") == 5);
    }

    void init() {
        drives_set_defaults();
        drives_choose_current(dir_.path().toStdString());
    }

    // "&Path" and "Convert &Protected" share P: from the list, Alt+P only moves the focus (to
    // Convert Protected, the next in tab order, then to Path), and nothing runs until Enter
    // presses the focused button. Alt+I, which Get Info alone has, presses it at once.
    void a_shared_mnemonic_only_moves_the_focus() {
        QVERIFY(write_image(dir_.path() + "/sfhello.smc"));
        QStringList boxes;
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] { click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfhello.smc"); },
            [] {
                QCOMPARE(focused(), at(DLG_CONVERT, CONVERT_FILE_LIST));
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_P, Qt::AltModifier);
            },
            [this] {
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                QCOMPARE(focused(), at(DLG_CONVERT, CONVERT_PROTECTED));
                QVERIFY(shown_as_default(DLG_CONVERT, CONVERT_PROTECTED));
                QVERIFY(!QFile::exists(dir_.path() + "/sfhelloA.078"));
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_P, Qt::AltModifier);
            },
            [] {
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                QCOMPARE(focused(), at(DLG_CONVERT, CONVERT_PATH));
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Return);
            },
            [] {
                QCOMPARE(view_id(view_front_window()), int(DLG_SET_PATH));
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Escape);
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_I, Qt::AltModifier); },
            [&boxes] {
                QVERIFY(message_box() != nullptr);
                boxes << message_box()->windowTitle();
                press_key(message_box(), Qt::Key_Return);
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(boxes, QStringList{"Information"});
        QVERIFY(!QFile::exists(dir_.path() + "/sfhelloA.078"));
        QVERIFY(!QFile::exists(dir_.path() + "/sfhelloB.078"));
        QVERIFY(QFile::remove(dir_.path() + "/sfhello.smc"));
    }

    // The format dialog: Tab and Shift+Tab move among SFPro, MGD and Cancel (the default
    // follows), and Enter presses the one with the focus: MGD gives 3.
    void tab_reaches_every_button_of_the_format_dialog() {
        QStringList path;
        ProgramDriver driver({[&path] {
            QWidget* dialog = dialog_widget(DLG_TARGET_FORMAT);
            path << focused();
            for (Qt::Key key :
                 {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab}) {
                press_key(dialog, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                path << focused();
            }
            QVERIFY(shown_as_default(DLG_TARGET_FORMAT, TARGET_MGD));
            QVERIFY(!shown_as_default(DLG_TARGET_FORMAT, TARGET_SFPRO));
            press_key(dialog, Qt::Key_Return);
        }});
        QCOMPARE(driver.run([] { return DialogBox(1, DLG_TARGET_FORMAT, 0, CHOOSEMSGPROC); }), 3);
        QVERIFY(!driver.ran_out());
        const QString sfpro = at(DLG_TARGET_FORMAT, TARGET_SFPRO);
        const QString mgd = at(DLG_TARGET_FORMAT, TARGET_MGD);
        const QString cancel = at(DLG_TARGET_FORMAT, ID_CANCEL);
        QCOMPARE(path, QStringList({sfpro, mgd, cancel, sfpro, cancel, mgd}));
    }

    // Set Path takes no more than OK keeps: of forty typed characters 29 stay, the rest beep.
    // Opened again it offers the path whole, all of it selected, so typing replaces it; Tab
    // (to the field again, the only tab stop) selects it all once more.
    void the_set_path_field_is_limited_and_selected() {
        int beeps = 0;
        HookScope hook(qt_hooks().beeped, std::function<void()>([&beeps] { ++beeps; }));
        const QString typed(40, 'x');
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] { click_button(DLG_CONVERT, CONVERT_PATH); },
            [&typed] {
                QCOMPARE(focused(), at(DLG_SET_PATH, PATH_EDIT));
                type_text(dialog_widget(DLG_SET_PATH), typed);
            },
            [&] {
                QCOMPARE(edit_text(DLG_SET_PATH, PATH_EDIT), QString(29, 'x'));
                QCOMPARE(view_text(GetDlgItem(view_front_window(), PATH_EDIT)),
                         std::string(29, 'x'));
                QCOMPARE(beeps, 11);
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Return);
            },
            [] { click_button(DLG_CONVERT, CONVERT_PATH); },
            [] {
                const QString stored = QString(29, 'x') + "\\";
                QCOMPARE(edit_text(DLG_SET_PATH, PATH_EDIT), stored);
                QCOMPARE(selected_text(DLG_SET_PATH, PATH_EDIT), stored);
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_End);
                QCOMPARE(selected_text(DLG_SET_PATH, PATH_EDIT), QString());
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Tab);
                QCOMPARE(focused(), at(DLG_SET_PATH, PATH_EDIT));
                QCOMPARE(selected_text(DLG_SET_PATH, PATH_EDIT), stored);
                type_text(dialog_widget(DLG_SET_PATH), "out");
            },
            [] {
                QCOMPARE(edit_text(DLG_SET_PATH, PATH_EDIT), QString("out"));
                for (int i = 0; i < 3; ++i) {
                    press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Backspace);
                }
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Return); // the path empty again
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
    }

    // Alt+D, Enter, Enter, Enter: the question's default is No, so Enter keeps the file, and
    // the next Enter (the focus still on Delete) asks again about the same file.
    void a_quick_enter_deletes_nothing() {
        for (const char* name : {"/sfzz1.smc", "/sfzz2.smc"}) {
            QVERIFY(write_image(dir_.path() + name));
        }
        QStringList questions;
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] { click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfzz1.smc"); },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_D, Qt::AltModifier); },
            [&questions] {
                QVERIFY(message_box() != nullptr);
                QCOMPARE(message_box()->defaultButton(), message_box()->button(QMessageBox::No));
                questions << message_box()->text();
                press_key(message_box(), Qt::Key_Return);
            },
            [] {
                QCOMPARE(view_id(view_focus(view_front_window())), int(CONVERT_DELETE));
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Return);
            },
            [&questions] {
                QVERIFY(message_box() != nullptr);
                questions << message_box()->text();
                press_key(message_box(), Qt::Key_Return);
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(questions, QStringList({"Delete sfzz1.smc?", "Delete sfzz1.smc?"}));
        QVERIFY(QFile::remove(dir_.path() + "/sfzz1.smc"));
        QVERIFY(QFile::remove(dir_.path() + "/sfzz2.smc"));
    }

    // Get Info clicked, its box closed with Escape: Get Info has the focus and the thick
    // border, and Enter runs it again; a click into the list gives both back to Convert.
    void the_default_button_follows_the_focus() {
        QStringList boxes;
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] {
                QVERIFY(shown_as_default(DLG_CONVERT, CONVERT_CONVERT));
                click_button(DLG_CONVERT, CONVERT_ALL_FILES);
            },
            [] { click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "notes.txt"); },
            [] { click_button(DLG_CONVERT, CONVERT_GET_INFO); },
            [&boxes] {
                QVERIFY(message_box() != nullptr);
                boxes << message_box()->windowTitle();
                press_key(message_box(), Qt::Key_Escape);
            },
            [] {
                QVERIFY(shown_as_default(DLG_CONVERT, CONVERT_GET_INFO));
                QVERIFY(!shown_as_default(DLG_CONVERT, CONVERT_CONVERT));
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Return);
            },
            [&boxes] {
                QVERIFY(message_box() != nullptr);
                boxes << message_box()->windowTitle();
                press_key(message_box(), Qt::Key_Return);
            },
            [] { click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "notes.txt"); },
            [] {
                QVERIFY(shown_as_default(DLG_CONVERT, CONVERT_CONVERT));
                QVERIFY(!shown_as_default(DLG_CONVERT, CONVERT_GET_INFO));
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Return);
            },
            [&boxes] {
                QVERIFY(message_box() != nullptr); // Convert asks about a file of that size
                boxes << message_box()->windowTitle();
                answer(QMessageBox::No);
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(boxes, QStringList({"Incorrect file format.", "Incorrect file format.",
                                     "Incorrect file format"}));
    }

    // Set Path: Alt+X and Alt+K (no control has them) leave the typed path as it is, and
    // Enter takes it.
    void alt_letters_are_never_text() {
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] { click_button(DLG_CONVERT, CONVERT_PATH); },
            [] {
                click_button(DLG_SET_PATH, PATH_EDIT);
                type_text(dialog_widget(DLG_SET_PATH), "c:\\out\\");
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_X, Qt::AltModifier);
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_K, Qt::AltModifier);
            },
            [] {
                QCOMPARE(edit_text(DLG_SET_PATH, PATH_EDIT), QString("c:\\out\\"));
                QCOMPARE(view_text(GetDlgItem(view_front_window(), PATH_EDIT)),
                         std::string("c:\\out\\"));
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Return);
            },
            [] {
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                click_button(DLG_CONVERT, CONVERT_PATH);
            },
            [] {
                QCOMPARE(view_id(view_front_window()), int(DLG_SET_PATH));
                QCOMPARE(edit_text(DLG_SET_PATH, PATH_EDIT), QString("c:\\out\\"));
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Escape);
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
    }

    // A window manager that offers to minimise a dialog, and minimises its owner with it
    // (a transient's group), leaves nothing to click on: both come back at once.
    void a_minimised_dialog_comes_back_with_its_owner() {
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] {
                QWidget* dialog = dialog_widget(DLG_CONVERT);
                QVERIFY(dialog != nullptr);
                main_window_widget()->setWindowState(Qt::WindowMinimized);
                dialog->setWindowState(Qt::WindowMinimized);
                QTRY_VERIFY(!dialog->isMinimized() && dialog->isVisible());
                QTRY_VERIFY(!main_window_widget()->isMinimized());
                press_key(dialog, Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
    }

    // Alt+O in the About box is its "&OK" button, which ends it with 1.
    void a_mnemonic_presses_its_button() {
        std::vector<int> ended;
        HookScope hook(qt_hooks().dialog_ended,
                       std::function<void(HWND, int)>(
                           [&ended](HWND, int result) { ended.push_back(result); }));
        ProgramDriver driver({
            [] { click_menu("Help", "About"); },
            [] { press_key(dialog_widget(DLG_ABOUT), Qt::Key_O, Qt::AltModifier); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(ended, std::vector<int>{1});
    }
};

QTEST_MAIN(DialogKeyboardTest)
#include "dialog_keyboard.moc"
