// What the window tells a screen reader: sliders as levels, displays as their
// numbers in words, locks in words, and the notifications after an action.
// Orca itself is heard in tests/e2e; here the interfaces are checked directly.
#include "spoken_text.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QTest>
#include <memory>

namespace {

// Throws instead of returning null, so callers need no check. The interface belongs to Qt's
// accessibility cache and must not be deleted.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    if (!found) throw std::logic_error("no accessible interface");
    return found;
}

QString description_of(QObject* object) { return accessible(object)->text(QAccessible::Description); }

// With no gains, hit points are 29.4 + 9.8 + 9.8 = 49 and mana is 1 + 4 + 25 = 30, by the formulas
// in ReferenceRules.
const QString reset_results =
    QStringLiteral("Uber 0, strength 10, dexterity 10, intelligence 10, hit points 49, mana 30");
// Melee at level 1 lifts Uber from 0 to 1, and its shares 0.64, 0.27 and 0.09 are added to the
// base of 10. Hit points and mana drop their fractions rather than round, so 33.97 reads as 33.
const QString melee_1_results =
    QStringLiteral("Uber 1, strength 10.64, dexterity 10.27, intelligence 10.09, hit points 71, mana 33");

}  // namespace

// QTest calls init and cleanup around each test function and each data row, so a row starts with
// its own new window and no locks or levels carry over. Tests act on a control by key, click or
// accessible interface, then read back what a screen reader would be told.
class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ListenedWindow> window;

    QStringList lock_states() const
    {
        QStringList states;
        for (int i = 0; i < 4; ++i) states << description_of(lock_box(window.get(), i));
        return states;
    }

private slots:
    void initTestCase() { pin_test_style(); }

    void init()
    {
        window = std::make_unique<ListenedWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    // In the comma row the first comma is the decimal sign, so the text has to be split after the
    // closing bracket and not at the first comma. Text without brackets comes back unchanged.
    void box_texts_read_as_words_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("level box") << "(52.31), 3109080"
                                   << "52.31, experience 3109080";
        QTest::newRow("exponent form") << "(150), 2.63944664055765E+15"
                                       << "150, experience 2.63944664055765E+15";
        QTest::newRow("comma separator") << "(10,64), 45"
                                         << "10,64, experience 45";
        QTest::newRow("a plain number stays") << "49"
                                              << "49";
    }

    void box_texts_read_as_words()
    {
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QCOMPARE(QString::fromStdString(spoken_text::box_in_words(shown.toStdString())), spoken);
    }

    void locks_read_as_words_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("spoken");
        // The index is the lock's order, with 0 for unlocked, so the loop bound must follow the
        // array.
        const char* const words[] = {"unlocked", "locked, 1st", "locked, 2nd", "locked, 3rd", "locked, 4th"};
        for (int order = 0; order <= 4; ++order)
            QTest::addRow("%d", order) << order << QString::fromLatin1(words[order]);
    }

    void locks_read_as_words()
    {
        QFETCH(int, order);
        QFETCH(QString, spoken);
        QCOMPARE(QString::fromStdString(spoken_text::lock_in_words(order)), spoken);
    }

    void slider_reports_its_level()
    {
        ScrollBar* melee = slider(window.get(), 0);
        // Fetched once and read again after each key, so it must report live values: one step
        // right is level 0.01, and End is 150.
        QAccessibleValueInterface* value = accessible(melee)->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 150.0);
        QCOMPARE(value->minimumStepSize().toDouble(), 0.01);  // a screen reader then says two decimals
        melee->setFocus();
        QTest::keyClick(melee, Qt::Key_Right);
        QCOMPARE(value->currentValue().toDouble(), 0.01);
        QTest::keyClick(melee, Qt::Key_End);
        QCOMPARE(value->currentValue().toDouble(), 150.0);
    }

    void setting_a_level_through_the_bus_acts_as_a_key_would()
    {
        ScrollBar* melee = slider(window.get(), 0);
        QAccessibleValueInterface* value = accessible(melee)->valueInterface();
        // Drops anything recorded while the window was set up, so the check below sees this one
        // change alone.
        window->recalculations.clear();
        value->setCurrentValue(12.34);
        QCOMPARE(melee->value(), 1234);
        // Keeps the part before the first comma, so it relies on a point as the decimal sign.
        QCOMPARE(level_box(window.get(), 0)->text().section(u',', 0, 0), QStringLiteral("(12.34)"));
        QCOMPARE(window->recalculations, std::vector<int>{0});

        value->setCurrentValue(5.0);  // levels never fall: the slider springs back
        QCOMPARE(melee->value(), 1234);
        QCOMPARE(value->currentValue().toDouble(), 12.34);
    }

    // The strength level includes the base of 10, but its experience is that of the gain alone:
    // 0.64 of the 70 for level 1 is 44.8, rounded to 45.
    void displays_are_named_with_their_numbers_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("at_reset");
        QTest::addColumn<QString>("at_melee_1");
        QTest::newRow("Uber box") << "txt_uber"
                                  << "Uber level 0, experience 0"
                                  << "Uber level 1, experience 70";
        QTest::newRow("attribute box") << "txt_attributes(0)"
                                       << "Strength level 10, experience 0"
                                       << "Strength level 10.64, experience 45";
        QTest::newRow("skill box") << "txt_skill_lvl(0)"
                                   << "Melee level 0, experience 0"
                                   << "Melee level 1, experience 70";
        QTest::newRow("hit points") << "lbl_hitpoints"
                                    << "Hit points 49"
                                    << "Hit points 71";
        QTest::newRow("mana") << "lbl_mana"
                              << "Mana 30"
                              << "Mana 33";
        QTest::newRow("a caption reads as itself") << "lbl_skills(1)"
                                                   << "Ranged"
                                                   << "Ranged";
    }

    void displays_are_named_with_their_numbers()
    {
        QFETCH(QString, object);
        QFETCH(QString, at_reset);
        QFETCH(QString, at_melee_1);
        QWidget* display = control<QWidget>(window.get(), object);
        QAccessibleInterface* told = accessible(display);
        QCOMPARE(told->role(), QAccessible::StaticText);
        QCOMPARE(told->text(QAccessible::Name), at_reset);
        // A reader may take the words from the name or from the text interface, so both must
        // agree.
        QAccessibleTextInterface* text = told->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), at_reset);

        slider(window.get(), 0)->set_position(100);
        // The interface was fetched before the slider moved, so its name has to follow the
        // display.
        QCOMPARE(told->text(QAccessible::Name), at_melee_1);
    }

    void slider_description_tells_the_results()
    {
        // Slider 3 is asked while slider 0 moves: the description tells the results of the whole
        // window, not the slider's own level.
        QCOMPARE(description_of(slider(window.get(), 3)), reset_results);
        slider(window.get(), 0)->set_position(100);
        QCOMPARE(description_of(slider(window.get(), 3)), melee_1_results);
    }

    // Locking 2 and then 0 makes them 1st and 2nd. An unlock closes the gap it leaves, and reset
    // clears the rest.
    void locks_are_described_in_words()
    {
        QCOMPARE(lock_states(), QStringList(4, QStringLiteral("unlocked")));
        QTest::mouseClick(lock_box(window.get(), 2), Qt::LeftButton);
        QTest::mouseClick(lock_box(window.get(), 0), Qt::LeftButton);
        QCOMPARE(lock_states(), (QStringList{"locked, 2nd", "unlocked", "locked, 1st", "unlocked"}));
        QTest::mouseClick(lock_box(window.get(), 2), Qt::LeftButton);  // the others move up
        QCOMPARE(lock_states(), (QStringList{"locked, 1st", "unlocked", "unlocked", "unlocked"}));
        QTest::mouseClick(lock_box(window.get(), 3), Qt::LeftButton);
        QTest::mouseClick(lock_box(window.get(), 0), Qt::LeftButton);
        QCOMPARE(lock_states(), (QStringList{"unlocked", "unlocked", "unlocked", "locked, 1st"}));
        control<PushButton>(window.get(), QStringLiteral("cmd_Reset"))->click();
        QCOMPARE(lock_states(), QStringList(4, QStringLiteral("unlocked")));
    }

    void actions_are_answered_with_what_they_did()
    {
        // A reference, so the list grows as the test goes on and the indices count through the
        // whole test. Past the end, value gives an empty string, so a missing announcement fails
        // the comparison instead of reading out of range.
        const QStringList& announcements = window->announcements;
        PushButton* advance = advance_button(window.get(), 0);
        advance->setFocus();
        QTest::keyClick(advance, Qt::Key_Space);
        QCOMPARE(announcements.value(0), QStringLiteral("Nothing advanced: no skill is locked"));

        ToggleBox* lock = lock_box(window.get(), 2);
        lock->setFocus();
        QTest::keyClick(lock, Qt::Key_Space);
        QCOMPARE(announcements.value(1), QStringLiteral("Nature Magic locked, 1st"));

        advance->setFocus();
        QTest::keyClick(advance, Qt::Key_Space);
        // The description is read after the advance, so the announcement has to carry the new
        // results and not the old ones.
        QCOMPARE(announcements.value(2),
                 QStringLiteral("Advanced Nature Magic 0.1. ") + description_of(slider(window.get(), 0)));

        ToggleBox* melee_lock = lock_box(window.get(), 0);
        melee_lock->setFocus();
        QTest::keyClick(melee_lock, Qt::Key_Space);
        lock->setFocus();
        QTest::keyClick(lock, Qt::Key_Space);  // Melee moves up to 1st
        // mid(3) takes everything from the fourth announcement on, so an extra one fails here just
        // as a missing one does.
        QCOMPARE(announcements.mid(3), (QStringList{"Melee locked, 2nd", "Nature Magic unlocked. Locked: Melee 1st"}));

        PushButton* reset = control<PushButton>(window.get(), QStringLiteral("cmd_Reset"));
        reset->setFocus();
        QTest::keyClick(reset, Qt::Key_Space);  // unlocks Melee, but says so only once, as a reset
        QCOMPARE(announcements.mid(5), QStringList{QStringLiteral("All reset. ") + reset_results});

        ScrollBar* melee = slider(window.get(), 0);
        melee->setFocus();
        QTest::keyClick(melee, Qt::Key_Right);  // a step is heard as the slider's value instead
        QCOMPARE(announcements.size(), 6);
    }

    void nothing_is_sent_while_no_one_listens()
    {
        // With a listener active the test would prove nothing, so this is checked first. After the
        // call, no announcer child may exist.
        QVERIFY(!QAccessible::isActive());
        accessibility::announce(window.get(), QStringLiteral("All reset."));
        QVERIFY(!window->findChild<QObject*>(QStringLiteral("announcer")));
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file and not in a header.
VKCALC_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
