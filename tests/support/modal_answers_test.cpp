// The window tests' modal-window scope: an expected window that never comes fails the test at
// the end of the scope, and nothing of a scope answers a window shown after it ended.
#include <QMessageBox>
#include <QTest>

#include "modal_answers.h"

using porvel::testing::AnswerNext;
using porvel::testing::ModalScript;

class ModalAnswersTest : public QObject {
    Q_OBJECT
private slots:
    void anExpectedWindowThatNeverCameFailsTheTest();
    void aScopeAnswersNothingAfterItEnds();
};

void ModalAnswersTest::anExpectedWindowThatNeverCameFailsTheTest() {
    {
        ModalScript modal({QMessageBox::No});
        QMessageBox box(QMessageBox::Question, QStringLiteral("Внимание"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.exec(), int(QMessageBox::No));
        QVERIFY(modal.Answered());
    }
    QVERIFY(!QTest::currentTestFailed());

    // Each of these fails the test when its scope ends; an expected failure is what passes here.
    QEXPECT_FAIL("", "the step's message box never comes", Continue);
    {
        AnswerNext<QMessageBox> never([](QMessageBox* box) { box->accept(); });
    }
    QEXPECT_FAIL("", "the scripted file dialog never comes", Continue);
    { ModalScript never({}, {QStringLiteral("a.wpa")}); }
}

void ModalAnswersTest::aScopeAnswersNothingAfterItEnds() {
    bool answered = false;
    QEXPECT_FAIL("", "the box comes only after the scope ended", Continue);
    {
        AnswerNext<QMessageBox> early([&](QMessageBox* box) {
            answered = true;
            box->accept();
        });
    }
    QMessageBox later(QMessageBox::Warning, QStringLiteral("Внимание"), QStringLiteral("!"));
    later.setWindowModality(Qt::ApplicationModal);
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QTest::qWait(50);  // many turns of the event loop
    QVERIFY(!answered);
    QVERIFY(later.isVisible());
}

QTEST_MAIN(ModalAnswersTest)
#include "modal_answers_test.moc"
