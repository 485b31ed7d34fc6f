// The window tests' handle on the simulated instrument: a missing entry fails the test that
// asked for it, and what reads through it gives nothing instead of crashing.
#include <QTest>

#include "gui_sim.h"

using porvel::testing::GuiSim;

class GuiSimTest : public QObject {
    Q_OBJECT
private slots:
    void aMissingEntryFailsTheTest() {
        GuiSim sim;
        QVERIFY(sim.Load("demo\n"));
        QEXPECT_FAIL("", "the library has no such entry", Continue);
        const auto entry = sim.Entry<int (*)()>("porvel_sim_no_such_entry");
        QVERIFY(!entry);
        QEXPECT_FAIL("", "the list is asked for through a missing entry", Continue);
        const auto block = sim.List<porvel::ObjectListBlock>("porvel_sim_no_such_list");
        QVERIFY(block == porvel::ObjectListBlock{});
    }
};

QTEST_MAIN(GuiSimTest)
#include "gui_sim_test.moc"
