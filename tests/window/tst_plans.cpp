// Plans on the real window: copy, paste, save and open carry the whole
// state exactly, each plan that comes in is one step that can be undone, and
// bad input shows its reason and leaves the window exactly as it was.
#include "test_main.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The corpus folder is joined to the slash by the compiler, so VKCALC_PLAN_CORPUS must be defined
// as a string literal.
QString corpus(const char* name) { return QStringLiteral(VKCALC_PLAN_CORPUS "/") + QLatin1String(name); }

// Reads the whole file as raw bytes. A file that cannot be opened throws instead of giving empty
// bytes, so a missing fixture cannot pass for an empty plan.
QByteArray contents_of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no fixture " + path.toStdString());
    return file.readAll();
}

}  // namespace

// Plays a fixed set of moves on a fresh window, sends the resulting plan through the clipboard, a
// file or a drop, and compares the window before and after by texts, slider positions and stored
// state. Where a plan reaches a second window, both then get the same further moves, so that a
// difference the displays hide at first can still come out. Refused input must show one message
// box and leave state and undo history alone. The window is new for each test and data row, while
// the temporary folder is shared by the whole run.
class PlansTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ListenedWindow> window;
    // Shared by all tests of the run, so each file written here needs a name of its own; Qt
    // removes the folder when this object goes.
    QTemporaryDir folder;

    // Melee three tenths up, a level of Nature Magic, Ranged then Melee locked.
    static void play(frm_main* w)
    {
        // Page Down raises a slider by 10 positions of a hundredth of a level each: three presses
        // give 30, shown as (0.3), and ten presses give 100, one whole level.
        slider(w, 0)->setFocus();
        for (int k = 0; k < 3; ++k) QTest::keyClick(slider(w, 0), Qt::Key_PageDown);
        slider(w, 2)->setFocus();
        for (int k = 0; k < 10; ++k) QTest::keyClick(slider(w, 2), Qt::Key_PageDown);
        // The click order is the lock order: Ranged is locked first and shows 1, Melee second and
        // shows 2. Tests below rely on Melee's lock being the last step taken.
        QTest::mouseClick(lock_box(w, 1), Qt::LeftButton);
        QTest::mouseClick(lock_box(w, 0), Qt::LeftButton);
    }

    // The same moves on both windows, which must stay alike.
    static void go_on(frm_main* w)
    {
        // The second advance button steps the locked skills in lock order, so a plan that lost
        // that order could part from the original here.
        QTest::mouseClick(advance_button(w, 1), Qt::LeftButton);
        slider(w, 3)->setFocus();
        QTest::keyClick(slider(w, 3), Qt::Key_PageDown);
    }

    // A failing check returns from this helper only; the calling test runs on. Texts come first
    // because their message prints both windows in full.
    void expect_same(const Look& actual, const Look& expected, const char* what)
    {
        QVERIFY2(actual.texts == expected.texts,
                 qPrintable(QLatin1String(what) + QStringLiteral(": ") + actual.texts.join('|') +
                            QStringLiteral("  !=  ") + expected.texts.join('|')));
        QCOMPARE(actual.positions, expected.positions);
        QVERIFY2(same_results(actual.state, expected.state), what);
    }

    // Gives back the full path, or an empty string if the file could not be opened or fully
    // written. The file closes on return, so its bytes are written out before the caller opens it.
    QString write_file(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }

private slots:
    // Runs once, before the first window is made, so that all windows here are drawn in the same
    // style.
    void initTestCase()
    {
        pin_test_style();
        QVERIFY(folder.isValid());
    }

    // Runs before each test and each data row. The clipboard is emptied so that a plan copied by
    // an earlier test cannot satisfy a later one.
    void init()
    {
        window = std::make_unique<ListenedWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QGuiApplication::clipboard()->clear();
    }

    void cleanup() { window.reset(); }

    void copy_puts_what_the_window_shows_and_the_code()
    {
        play(window.get());
        // The key goes to a slider, where no text is selected, so the shortcut must reach the
        // window's plan copy.
        QTest::keyClick(slider(window.get(), 2), Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        // On an empty list value(0) gives an empty string, so a failed copy shows as a mismatch
        // and not as a crash.
        QCOMPARE(lines.value(0), QStringLiteral("VK Calculator plan"));
        // The window's own texts, as the rules give them for these moves.
        QVERIFY2(lines.contains(QStringLiteral("Melee         2     (0.3), 21")), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("Ranged        1     (0), 0")));
        QVERIFY(lines.contains(QStringLiteral("Nature Magic  U     (1), 70")));
        QVERIFY(lines.contains(QStringLiteral("Combat Magic  U     (0), 0")));
        // The figures support each other: the parts above 10 in the next three lines are 0.26,
        // 0.21 and 0.56, together 1.03, which is the Uber level to two decimals.
        QVERIFY(lines.contains(QStringLiteral("Uber                (1.0362), 91")));
        QVERIFY(lines.contains(QStringLiteral("Strength            (10.26), 18")));
        QVERIFY(lines.contains(QStringLiteral("Dexterity           (10.21), 15")));
        QVERIFY(lines.contains(QStringLiteral("Intelligence        (10.56), 40")));
        QVERIFY(lines.contains(QStringLiteral("Hit Points          64")));
        QVERIFY(lines.contains(QStringLiteral("Mana Points         45")));
        const auto code =
            std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("VKPLAN1-"); });
        // Must come before the next line, which reads through the iterator.
        QVERIFY(code != lines.end());
        QVERIFY(code->size() <= 200);
        QCOMPARE(window->announcements.last(), QStringLiteral("Plan copied"));
    }

    void a_selection_in_a_box_still_copies_as_it_did()
    {
        play(window.get());
        QLineEdit* box = uber_box(window.get());
        box->setFocus();
        // In "(1.0362), 91" this skips the bracket and takes six characters, 1.0362.
        box->setSelection(1, 6);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1.0362"));
        // Focus stays in the box, so the selection alone decides whether the same keys copy the
        // text or the plan.
        box->deselect();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("VK Calculator plan\n")));
    }

    void a_pasted_plan_is_the_same_plan_and_goes_on_alike()
    {
        play(window.get());
        window->copy_plan();
        // A chat program's line breaks and spaces inside the code change nothing.
        QString sent = QGuiApplication::clipboard()->text();
        // Position 40 after the prefix falls inside the code, so the break splits the code itself
        // and not the summary above it. The quote mark that goes in with it must be ignored as
        // well.
        sent.insert(sent.indexOf(QStringLiteral("VKPLAN1")) + 40, QStringLiteral("\n> "));
        QGuiApplication::clipboard()->setText(sent);

        // This window has not been played, so what it shows after the paste can only come from the
        // plan.
        ListenedWindow other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::keyClick(slider(&other, 0), Qt::Key_V, Qt::ControlModifier);
        expect_same(look(&other), look(window.get()), "pasted");
        QCOMPARE(other.announcements.last(), QStringLiteral("Plan pasted. Uber 1.0362, strength 10.26, dexterity "
                                                            "10.21, intelligence 10.56, hit points 64, mana 45"));

        go_on(window.get());
        go_on(&other);
        expect_same(look(&other), look(window.get()), "after the same moves in both");
        // Comparing the two windows would miss a mistake both make alike; this fixed text catches
        // it.
        QCOMPARE(uber_box(&other)->text(), QStringLiteral("(1.5534), 391"));  // as the rules give it
    }

    void a_paste_is_one_step_that_can_be_undone()
    {
        play(window.get());
        window->copy_plan();
        const Look played = look(window.get());
        // The state before the paste is made unlike both an empty window and the pasted plan, so
        // an undo that lands on either of those is caught.
        QTest::mouseClick(reset_button(window.get()), Qt::LeftButton);
        slider(window.get(), 1)->setFocus();
        QTest::keyClick(slider(window.get(), 1), Qt::Key_End);
        const Look before = look(window.get());

        window->paste_plan();
        expect_same(look(window.get()), played, "pasted");
        // A single undo must take back levels, locks and results together.
        window->undo();
        expect_same(look(window.get()), before, "the paste undone");
        window->redo();
        expect_same(look(window.get()), played, "the paste redone");
    }

    void bad_input_says_why_and_changes_nothing_data()
    {
        // Qt stores a string literal streamed into a row as a QString, which is why the rows fit
        // these column types.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << "no_code.summary_only.vkplan"
                                 << "No VK Calculator plan code was found.";
        QTest::newRow("checksum") << "damaged.checksum.txt"
                                  << "The plan code is damaged or cut short: its checksum does not match, so copy it "
                                     "again in full.";
        QTest::newRow("newer version") << "newer_version.v2.txt"
                                       << "The plan code comes from a newer version of VK Calculator; a newer version "
                                          "is needed to open it.";
        QTest::newRow("gains off the Uber level")
            << "gains_off_uber_level.txt"
            << "The plan code's attribute gains do not add up to its Uber level, which the calculator never shows.";
        QTest::newRow("lock order with a gap")
            << "lock_order_broken.gap.txt"
            << "The plan code's lock order has gaps or repeats, which the calculator never shows.";
        QTest::newRow("NaN") << "gain_not_finite.nan.txt"
                             << "The plan code holds an attribute gain that is not a finite number.";
        // Positions count hundredths of a level, so the limit of 150 is position 15000.
        QTest::newRow("level above 150")
            << "position_out_of_range.15001.txt"
            << "The plan code holds a skill level outside 0 to 150, which the calculator never reaches.";
    }

    void bad_input_says_why_and_changes_nothing()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, message);
        play(window.get());
        const Look before = look(window.get());
        // The characters from qPrintable live until the end of this statement, which is long
        // enough because corpus builds its own string from them.
        const QString path = corpus(qPrintable(fixture));

        QGuiApplication::clipboard()->setText(QString::fromUtf8(contents_of(path)));
        {
            // The watcher is made before the call that opens the box. Each block has its own, so
            // the count starts again from zero.
            ModalWatcher watcher;
            window->paste_plan();
            // Also guards the indexing below: on a mismatch the test returns before seen[0] is
            // read.
            QCOMPARE(watcher.seen.size(), std::size_t(1));
            QCOMPARE(watcher.seen[0].title, QStringLiteral("Paste plan"));
            QCOMPARE(watcher.seen[0].text, message);
            QCOMPARE(watcher.seen[0].icon, QMessageBox::Warning);
        }
        QCOMPARE(window->announcements.last(), QStringLiteral("Paste plan refused: ") + message);
        expect_same(look(window.get()), before, "after the refused paste");
        QVERIFY(every_bit_equal(window->take(), before.state));

        {
            ModalWatcher watcher;
            window->open_plan_file(path);
            QCOMPARE(watcher.seen.size(), std::size_t(1));
            QCOMPARE(watcher.seen[0].title, QStringLiteral("Open plan"));
            // Opening a file puts its path before the reason, so the message is looked for inside
            // the text; the check below pins down the path at the start.
            QVERIFY2(watcher.seen[0].text.contains(message), qPrintable(watcher.seen[0].text));
            // names the file as the system writes paths (backslashes on Windows)
            QVERIFY(watcher.seen[0].text.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ")));
        }
        expect_same(look(window.get()), before, "after the refused file");
        QVERIFY(every_bit_equal(window->take(), before.state));
        // Had a refusal been recorded as a step, this undo would take back that step and Melee
        // would still show 2.
        window->undo();  // the last step is still the last lock, nothing of the refusals
        QCOMPARE(lock_box(window.get(), 0)->text(), QStringLiteral("U"));
    }

    void files_that_are_no_plans_are_refused_data()
    {
        // Qt builds the rows before init() runs, so no window exists yet and only the folder and
        // the corpus can be used here.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << folder.filePath(QStringLiteral("nowhere.vkplan")) << "There is no such file.";
        QTest::newRow("binary") << corpus("file_binary.nul.vkplan") << "The file holds binary data, not a plan.";
        QTest::newRow("not UTF-8") << corpus("file_not_utf8.latin1.vkplan")
                                   << "The file is not UTF-8 text, so it is not a plan.";
        // 1 << 20 is 1,048,576 bytes, sixteen times the limit the message names.
        QTest::newRow("huge") << write_file("huge.vkplan", QByteArray(1 << 20, 'x'))
                              << "The file is larger than 64 KiB, far larger than a plan, so it was not read.";
        // The test looks for this text within the message, so whatever follows it there is not
        // checked.
        QTest::newRow("a folder") << folder.path() << "The file cannot be read";
    }

    void files_that_are_no_plans_are_refused()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        play(window.get());
        const Look before = look(window.get());
        ModalWatcher watcher;
        window->open_plan_file(path);
        QCOMPARE(watcher.seen.size(), std::size_t(1));
        QVERIFY2(watcher.seen[0].text.contains(message), qPrintable(watcher.seen[0].text));
        expect_same(look(window.get()), before, "after the refused file");
    }

    void a_saved_plan_opens_as_it_was()
    {
        play(window.get());
        const QString path = folder.filePath(QStringLiteral("saved.vkplan"));
        window->save_plan_to(path);
        QCOMPARE(window->announcements.last(), QStringLiteral("Plan saved to saved.vkplan"));
        // The file must hold exactly the text a copy would give, with nothing added before or
        // after it.
        QCOMPARE(QString::fromUtf8(contents_of(path)), window->plan_text());

        ListenedWindow other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.open_plan_file(path);
        expect_same(look(&other), look(window.get()), "opened");
        // Only the start is compared; the figures that follow are covered by comparing the two
        // windows.
        QVERIFY(other.announcements.last().startsWith(QStringLiteral("Plan opened from saved.vkplan. Uber ")));
        go_on(window.get());
        go_on(&other);
        expect_same(look(&other), look(window.get()), "after the same moves in both");
    }

    void a_save_that_fails_names_the_file_and_keeps_the_old_one()
    {
        // The parent folder is never created, so the file cannot be opened for writing.
        const QString blocked = folder.filePath(QStringLiteral("no-such-folder/plan.vkplan"));
        ModalWatcher watcher;
        window->save_plan_to(blocked);
        QCOMPARE(watcher.seen.size(), std::size_t(1));
        QCOMPARE(watcher.seen[0].title, QStringLiteral("Save plan"));
        QVERIFY2(watcher.seen[0].text.startsWith(QDir::toNativeSeparators(blocked) + QStringLiteral(": ")),
                 qPrintable(watcher.seen[0].text));
        // Guards against a second full stop after a reason that already ends in one.
        QVERIFY2(!watcher.seen[0].text.endsWith(QStringLiteral("..")), qPrintable(watcher.seen[0].text));
        QVERIFY(!QFile::exists(blocked));
    }

    void a_file_dropped_on_the_window_opens()
    {
        // The fixture is written again under a .vkplan name, since the corpus keeps it as .txt.
        const QString path = write_file("dropped.vkplan", contents_of(corpus("none.played.txt")));
        // Both events keep only a pointer to this object, so it must outlive them.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // In a real drag, a window that does not accept the enter event gets no drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        // Position 1334 is level 13.34.
        QCOMPARE(slider(window.get(), 0)->position(), 1334);
        QCOMPARE(lock_box(window.get(), 0)->text(), QStringLiteral("2"));
        window->undo();
        QCOMPARE(slider(window.get(), 0)->position(), 0);
    }

    void the_context_menu_offers_the_plan_actions()
    {
        // Found by its object name, so renaming the menu breaks this lookup.
        const QMenu* menu = window->findChild<QMenu*>(QStringLiteral("context_menu"));
        QStringList items;
        // Each entry becomes its text, a tab and its shortcut, so the comparison fixes order,
        // access keys, separators and shortcuts at once. toString() uses the portable form, which
        // reads Ctrl+Z on all platforms.
        for (const QAction* action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + u'\t' + action->shortcut().toString());
        QCOMPARE(items, (QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Shift+Z", "-", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                                     QStringLiteral("&Open…\tCtrl+O"), QStringLiteral("&Save plan as…\tCtrl+S")}));
    }
};

VKCALC_TEST_MAIN(PlansTest)
#include "tst_plans.moc"
