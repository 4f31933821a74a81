// The keyboard in the dialogs, typed into their windows: the default push button (its thick
// border) follows the focus and Enter presses it; Alt with a letter is a mnemonic, never text,
// even in an edit field. And a dialog that is minimised comes back.
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "hosts/qt/qt_hooks.h"
#include "platform/drives.h"
#include "platform/view.h"
#include "resources/ids.h"
#include "tests/qt/support/driver.h"

namespace {

bool shown_as_default(int dialog_id, int control_id) {
    auto* push = qobject_cast<QPushButton*>(control_widget(dialog_id, control_id));
    return push != nullptr && push->isDefault();
}

QString edit_text(int dialog_id, int control_id) {
    auto* edit = qobject_cast<QLineEdit*>(control_widget(dialog_id, control_id));
    return edit == nullptr ? QString("<none>") : edit->text();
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
