// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog template as the Qt host builds it: a real widget for every control, placed
// where the model puts it, showing the model's state, its text fitting, in template order
// for Tab; the caption, the close box and the fixed size of the template; Enter and Escape
// as the dialog manager gives them.
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "hosts/qt/dialog_fonts.h"
#include "hosts/qt/static_widgets.h"
#include "platform/resource.h"
#include "platform/view.h"
#include "resources/ids.h"
#include "tests/qt/support/driver.h"

namespace {

// Ends on every command with its id, so the test sees which command came.
BOOL ending_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
    // The whole wparam becomes the result, so builds_every_template can compare DialogBox's return
    // value directly with the id of the command that a key gave.
    if (message == WM_COMMAND) {
        EndDialog(dialog, wparam);
        return TRUE;
    }
    // By the Windows convention, TRUE for WM_INITDIALOG leaves the first focus to the dialog
    // manager; builds_every_template then checks that the focus lies inside the dialog.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Both rectangles share one coordinate system, so subtracting the parent's client origin gives the
// position that a child widget's geometry() reports. With the client's left at 100, a control from
// 110 to 160 gives x 10 and width 50. The control must have a parent.
QRect model_rect(HWND control) {
    const RECT r = view_window_rect(control);
    const RECT client = view_client_rect(view_parent(control));
    return QRect(r.left - client.left, r.top - client.top, r.right - r.left, r.bottom - r.top);
}

// The widget must not be null, since the combo box case calls through it; check_dialog verifies
// that first.
bool widget_matches_kind(HWND control, QWidget* widget) {
    const DWORD style = view_style(control);
    switch (view_kind(control)) {
    case WindowKind::Button:
        // The button type is a number held in the low bits, not a flag, so it is masked out and
        // compared whole. QRadioButton and QPushButton are siblings in Qt, so neither cast accepts
        // the other.
        if ((style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            return qobject_cast<QRadioButton*>(widget) != nullptr;
        }
        return qobject_cast<QPushButton*>(widget) != nullptr;
    case WindowKind::ListBox:
        return qobject_cast<QListView*>(widget) != nullptr;
    case WindowKind::Edit:
        return qobject_cast<QLineEdit*>(widget) != nullptr;
    case WindowKind::ComboBox:
        // A combo box is accepted by its parts: an edit field and a list, at any depth below the
        // widget.
        return widget->findChild<QLineEdit*>() != nullptr &&
               widget->findChild<QListView*>() != nullptr;
    case WindowKind::Static:
        switch (style & SS_TYPEMASK) {
        case SS_ICON:
            return dynamic_cast<StaticIcon*>(widget) != nullptr;
        case SS_BLACKFRAME:
            return dynamic_cast<StaticFrame*>(widget) != nullptr;
        default:
            return dynamic_cast<StaticText*>(widget) != nullptr;
        }
    default:
        return false;
    }
}

// QAbstractButton covers push and radio buttons alike. A list or a combo box falls through to an
// empty string, so check_dialog's comparison holds for them only while the model's text is empty
// too.
QString shown_text(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* text = dynamic_cast<StaticText*>(widget)) {
        return text->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    return QString();
}

// A failed check returns from this function only; the driver step that called it goes on to press
// its key, so the modal dialog can still end.
void check_dialog(int id) {
    const HWND dialog = view_front_window();
    QCOMPARE(view_id(dialog), id);
    QWidget* window = dialog_widget(id);
    QVERIFY(window != nullptr);
    const DialogTemplate* dialog_template = resource_dialog(static_cast<uint16_t>(id));
    QCOMPARE(window->windowTitle(), QString(dialog_template->caption));
    // A close button alone, whatever the template: every dialog takes WM_CLOSE as Cancel.
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const RECT client = view_client_rect(dialog);
    // QWidget::size() leaves out the window frame, so it is compared with the model's client area
    // and not its window rectangle.
    QCOMPARE(window->size(), QSize(client.right - client.left, client.bottom - client.top));
    QCOMPARE(window->minimumSize(), window->maximumSize()); // the modal frame: fixed size

    std::vector<QWidget*> tab_stops;
    for (HWND control : view_children(dialog)) {
        QWidget* widget = control_widget(id, view_id(control));
        const QString where = QString("%1.%2").arg(id).arg(view_id(control));
        QVERIFY2(widget != nullptr, qPrintable(where));
        QVERIFY2(widget_matches_kind(control, widget), qPrintable(where));
        // Only static icons are spared the geometry check. The kind is tested too because the same
        // low style bits mean something else in other controls.
        if ((view_style(control) & SS_TYPEMASK) != SS_ICON ||
            view_kind(control) != WindowKind::Static) {
            QCOMPARE(widget->geometry(), model_rect(control));
        }
        const QString text = QString::fromLatin1(view_text(control).c_str());
        // The static types up to SS_RIGHT are the left, centred and right-aligned texts; icons and
        // frames above them show no text to compare.
        if (view_kind(control) != WindowKind::Static ||
            (view_style(control) & SS_TYPEMASK) <= SS_RIGHT) {
            QCOMPARE(shown_text(widget), text);
        }
        if (auto* push = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(push->isDefault(), view_is_default_button(control));
            // The caption gets 8 pixels less than the button's width: on a button 60 wide it must
            // fit in 52, on one line.
            QVERIFY2(text_fits(widget->font(), {text, widget->size() - QSize(8, 0), false}),
                     qPrintable(where + " " + text));
        }
        if (auto* label = dynamic_cast<StaticText*>(widget)) {
            QVERIFY2(text_fits(widget->font(), {text, widget->size(), label->wraps()}),
                     qPrintable(where + " " + text));
        }
        if ((view_style(control) & WS_TABSTOP) != 0) {
            // A widget with a focus proxy passes the focus on, so the proxy is what the focus
            // chain has to reach.
            tab_stops.push_back(widget->focusProxy() != nullptr ? widget->focusProxy() : widget);
        }
    }
    // Tab goes through the tab stops in template order.
    for (std::size_t i = 1; i < tab_stops.size(); ++i) {
        // The chain also holds widgets that Tab does not stop at, such as labels; they are skipped
        // until one with StrongFocus comes. With stops A and C and a label B between them, the
        // walk from A passes B and must end at C.
        QWidget* next = tab_stops[i - 1]->nextInFocusChain();
        while (next != nullptr && next->focusPolicy() != Qt::StrongFocus) {
            next = next->nextInFocusChain();
        }
        QCOMPARE(next, tab_stops[i]);
    }
}

} // namespace

class DialogTemplatesTest : public QObject {
    Q_OBJECT

  private slots:
    void builds_every_template_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("result");
        // Each pair is a dialog and the command that Enter must give in it just after opening. The
        // loop below adds an Escape row per dialog, so seven pairs make fourteen rows.
        const int enter_results[][2] = {{DLG_ABOUT, ID_OK},
                                        {DLG_CONVERT, CONVERT_CONVERT},
                                        {DLG_MULTI_GD, ID_OK},
                                        {DLG_SET_PATH, ID_OK},
                                        {DLG_GOLD_FINGER, ID_OK},
                                        {DLG_TARGET_FORMAT, TARGET_SFPRO},
                                        {DLG_SOURCE_FORMAT, SOURCE_SFPRO}};
        for (const auto& [id, enter] : enter_results) {
            QTest::newRow(qPrintable(QString("%1 enter").arg(id))) << id << "enter" << enter;
            QTest::newRow(qPrintable(QString("%1 escape").arg(id)))
                << id << "escape" << int(ID_CANCEL);
        }
    }

    void builds_every_template() {
        QFETCH(int, id);
        QFETCH(QString, key);
        QFETCH(int, result);
        // DialogBox does not return until the dialog ends, so the checks and the closing key are
        // handed to the driver beforehand and run while it is open.
        ProgramDriver driver({[id, key] {
            check_dialog(id);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr && focus->window() == dialog_widget(id));
            press_key(dialog_widget(id), key == "enter" ? Qt::Key_Return : Qt::Key_Escape);
        }});
        QCOMPARE(
            driver.run([id] { return DialogBox(1, static_cast<UINT>(id), 0, ending_procedure); }),
            result);
        QVERIFY(!driver.ran_out());
    }

    // The Convert dialog draws its progress bar in pixels at rows 70 to 75: the units of
    // its font put that between the buttons and the status lines.
    void terminal_units_fit_the_pixel_bar() {
        const DialogBaseUnits units = host_dialog_base_units("Terminal", 9);
        // Dialog units are eighths of the base height and quarters of the base width. In integer
        // arithmetic the first two checks allow heights 15 to 18 (16 gives rows 62 and 80), and
        // the third needs a width of at least 7: 6 gives only 424.
        QVERIFY(31 * units.y / 8 <= 70);
        QVERIFY(40 * units.y / 8 >= 75);
        QVERIFY(283 * units.x / 4 >= 455);
        const DialogBaseUnits helv = host_dialog_base_units("Helv", 10);
        // Helv has no pixel drawing to match, so its units need only equal those measured from the
        // font that the dialogs really use.
        QCOMPARE(helv.x, measure_base_units(dialog_font("Helv", 10).font).x);
        QCOMPARE(helv.y, measure_base_units(dialog_font("Helv", 10).font).y);
    }
};

QTEST_MAIN(DialogTemplatesTest)
#include "dialog_templates.moc"
