// The archive table in the main window, driven by real clicks: the header sort with its shared
// direction, row selection and clearing, the Delete pop-up, the hints, the wheel, dragging rows
// and the Ctrl+C copy.
#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "app/archive_grid_view.h"
#include "app/find_bar.h"
#include "app/main_window.h"
#include "archive/row_filter.h"
#include "device/exchange_types.h"
#include "modal_answers.h"
#include "named_child.h"
#include "output/clipboard_text.h"
#include "table_rows_builder.h"

using porvel::testing::Named;
using namespace porvel;
using namespace porvel::testing;
namespace col = porvel::column;

class TableBehaviourTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { w_.reset(); }
    void headerClicksShareOneDirection();
    void draggingAHeaderBorderResizesWithoutSorting();
    void aCellThatDoesNotConvertStopsTheSortWithAMessage();
    void numberCellSelectsTheRowThatItsDoubleClickCharts();
    void popupOnlyOnTheNumberCellThatTopsTheSelection();
    void deleteRemovesTheTopRowAndMarksTheArchive();
    void hintsFollowTheMouse();
    void wheelScrollsOneLineAndLeavesTheSelection();
    void draggingANumberCellMovesTheWholeRow();
    void ctrlCCopiesTheTableForOneCellAndTheBlockOtherwise();
    void aSelectionOfSeveralRowsIsSummedUpUnderTheTable();
    void theFindBarShowsTheRowsThatMatchAndClosesWithEscape();
    void theFindBarsDatesAreTypedOrPickedFromTheCalendar();

private:
    QWidget* View() { return Grid()->viewport(); }
    QPoint At(int c, int row) {
        return Grid()->visualRect(Grid()->model()->index(row - 1, c)).center();
    }
    void Click(int c, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(View(), button, {}, At(c, row));
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(View(), Qt::LeftButton, {}, from);
        QTest::mouseMove(View(), to);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
    }
    void ClickHeader(int c) {
        QHeaderView* h = Grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          {h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2});
    }
    QList<int> Selection() {
        const GridSelection s = Grid()->Selection();
        return {s.left, s.top, s.right, s.bottom};
    }
    ArchiveTable& T() { return *w_->Archive(); }

    ArchiveGridView* Grid() const { return Named<ArchiveGridView>(*w_, "archiveGrid"); }
    std::unique_ptr<MainWindow> w_;
};

const QList<int> kRow2 = {0, 2, ArchiveTable::kShownColumns - 1, 2};

void TableBehaviourTest::init() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    w_ = std::make_unique<MainWindow>();
    w_->resize(1400, 700);  // room right of the last column and below the last row
    FillColumn(T(), col::kNumber, {"5", "12", "7"});
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void TableBehaviourTest::headerClicksShareOneDirection() {
    T().SetGridRowCount(2);
    T().ClearRow(1);
    ClickHeader(col::kObject);  // an empty table: nothing sorted, yet the direction turns
    QCOMPARE(T().Cell(col::kObject, 1), QString());
    FillColumn(T(), col::kNumber, {"5", "12", "7"});
    ClickHeader(col::kNumber);  // the run's second click, whichever column: ascending
    QCOMPARE(Column(T(), col::kNumber), QStringList({"5", "7", "12"}));
    ClickHeader(col::kNumber);
    QCOMPARE(Column(T(), col::kNumber), QStringList({"12", "7", "5"}));
    const QStringList objects{"Б", "А", "В"};
    for (int r = 1; r <= 3; ++r) T().SetCell(col::kObject, r, objects[r - 1]);
    ClickHeader(col::kObject);
    QCOMPARE(Column(T(), col::kObject), QStringList({"А", "Б", "В"}));
    QCOMPARE(Column(T(), col::kNumber), QStringList({"7", "12", "5"}));
    QCOMPARE(Column(T(), col::kSlot), QStringList({"2", "1", "0"}));  // each row its own curve
}

void TableBehaviourTest::draggingAHeaderBorderResizesWithoutSorting() {
    QHeaderView* h = Grid()->horizontalHeader();
    const int width = h->sectionSize(col::kObject);
    const int border = h->sectionViewportPosition(col::kObject) + width - 1;
    const QStringList before = Snapshot(T());
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, {border, h->height() / 2});
    QTest::mouseMove(h->viewport(), {border + 40, h->height() / 2});
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, {border + 40, h->height() / 2});
    QVERIFY(h->sectionSize(col::kObject) > width);
    QCOMPARE(Snapshot(T()), before);
    QVERIFY(!h->isSortIndicatorShown());
    // A click in the middle sorts, and the arrow shows it.
    ClickHeader(col::kNumber);
    QCOMPARE(Column(T(), col::kNumber), QStringList({"12", "7", "5"}));
    QVERIFY(h->isSortIndicatorShown());
    QCOMPARE(h->sortIndicatorSection(), int(col::kNumber));
    // Falling values: the arrow as drawn points down, wide at its top.
    const QImage section = h->grab(QRect(h->sectionViewportPosition(col::kNumber), 0,
                                         h->sectionSize(col::kNumber), h->height()))
                               .toImage();
    int top = -1, bottom = -1;
    std::vector<int> widths(static_cast<std::size_t>(section.height()), 0);
    for (int y = 0; y < section.height(); ++y)
        for (int x = section.width() / 2; x < section.width() - 2; ++x)  // right of the text
            if (qGray(section.pixel(x, y)) < 128) {
                ++widths[static_cast<std::size_t>(y)];
                if (top < 0) top = y;
                bottom = y;
            }
    QVERIFY(top >= 0 && bottom > top);
    QVERIFY2(widths[static_cast<std::size_t>(top)] > widths[static_cast<std::size_t>(bottom)],
             "the arrow points up over a descending sort");
}

void TableBehaviourTest::aCellThatDoesNotConvertStopsTheSortWithAMessage() {
    T().SetCell(col::kA, 2, QStringLiteral("NAN"));
    const QStringList before = Snapshot(T());
    QStringList seen;
    AnswerNext<QMessageBox> answerer([&](QMessageBox* box) {
        seen << box->windowTitle() << box->text();
        QCOMPARE(box->icon(), QMessageBox::Critical);
        box->buttons().first()->click();
    });
    ClickHeader(col::kA);
    QTRY_VERIFY(answerer.Answered());
    QCOMPARE(seen.value(0), QStringLiteral("Ошибка"));
    QVERIFY2(seen.value(1).contains(QStringLiteral("«NAN»")), qPrintable(seen.value(1)));
    QCOMPARE(Snapshot(T()), before);
}

void TableBehaviourTest::numberCellSelectsTheRowThatItsDoubleClickCharts() {
    QSignalSpy charted(Grid(), &ArchiveGridView::RowDoubleClicked);
    Click(col::kNumber, 2);
    QCOMPARE(Selection(), kRow2);
    QTest::mouseDClick(View(), Qt::LeftButton, {}, At(col::kNumber, 2));
    QCOMPARE(charted.count(), 1);
    QCOMPARE(charted.first().first().toInt(), 2);
    Click(col::kObject, 1);  // a data cell is selected as one cell and charts nothing
    QCOMPARE(Selection(), QList<int>({3, 1, 3, 1}));
    QTest::mouseDClick(View(), Qt::LeftButton, {}, At(col::kObject, 1));
    QCOMPARE(charted.count(), 1);
    QTest::mouseClick(View(), Qt::LeftButton, {}, {At(col::kObject, 1).x(), View()->height() - 5});
    QCOMPARE(Selection(), QList<int>({3, 1, 3, 1}));  // below the rows, in a column: kept
    QTest::mouseClick(View(), Qt::LeftButton, {}, {View()->width() - 5, View()->height() - 5});
    QVERIFY(Grid()->Selection().IsEmpty());  // outside both: cleared
}

void TableBehaviourTest::popupOnlyOnTheNumberCellThatTopsTheSelection() {
    Click(col::kNumber, 2);
    Click(col::kNumber, 3, Qt::RightButton);
    Click(col::kTime, 2, Qt::RightButton);
    QVERIFY(!Named<QMenu>(*w_, "rowMenu")->isVisible());
    QCOMPARE(Selection(), kRow2);  // the right button selects nothing
    Click(col::kNumber, 2, Qt::RightButton);
    QVERIFY(Named<QMenu>(*w_, "rowMenu")->isVisible());
    QCOMPARE(Named<QAction>(*w_, "deleteRowAction")->text(), QStringLiteral("Удалить"));
    QVERIFY(!Named<QMenu>(*w_, "seriesMenu")->isVisible());
    Named<QMenu>(*w_, "rowMenu")->hide();
    // Inside a block of two rows the right button offers the series itself.
    Drag(At(col::kObject, 2), At(col::kMaterial, 3));
    Click(col::kMaterial, 3, Qt::RightButton);
    QVERIFY(Named<QMenu>(*w_, "seriesMenu")->isVisible());
    QCOMPARE(Named<QAction>(*w_, "printRowsAction")->text(),
             QStringLiteral("Печать выделенных строк..."));
    QCOMPARE(Named<QMenu>(*w_, "seriesMenu")->actions().size(), 3);
    Named<QMenu>(*w_, "seriesMenu")->hide();
    Click(col::kTime, 1, Qt::RightButton);  // outside the block: nothing
    QVERIFY(!Named<QMenu>(*w_, "seriesMenu")->isVisible());
    Click(col::kNumber, 2);
    // A drag over data cells stops at the number column.
    QTest::mousePress(View(), Qt::LeftButton, {}, At(1, 1));
    QTest::mouseMove(View(), At(col::kNumber, 2));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, At(1, 2));
    QCOMPARE(Selection().first(), 1);
    Click(col::kNumber, 1, Qt::RightButton);
    QVERIFY(!Named<QMenu>(*w_, "rowMenu")->isVisible());
    FillColumn(T(), col::kNumber, {""});  // an empty table offers nothing
    Click(col::kNumber, 1);
    Click(col::kNumber, 1, Qt::RightButton);
    QVERIFY(!Named<QMenu>(*w_, "rowMenu")->isVisible());
}

void TableBehaviourTest::deleteRemovesTheTopRowAndMarksTheArchive() {
    for (int round = 0; round < 2; ++round) {  // the caption's star comes once
        Click(col::kNumber, 2);
        Click(col::kNumber, 2, Qt::RightButton);
        QTest::mouseClick(Named<QMenu>(*w_, "rowMenu"), Qt::LeftButton, {},
                          Named<QMenu>(*w_, "rowMenu")
                              ->actionGeometry(Named<QAction>(*w_, "deleteRowAction"))
                              .center());
        QVERIFY(w_->File().named && w_->File().modified);
        QCOMPARE(w_->windowTitle(), QStringLiteral("Porvel*"));  // never given a name
    }
    QCOMPARE(Column(T(), col::kNumber), QStringList({"5"}));
    FillColumn(T(), col::kNumber, {"1", "2", "3", "4", "5"});
    Drag(At(1, 2), At(2, 4));
    Named<QAction>(*w_, "deleteRowAction")->trigger();
    QCOMPARE(Column(T(), col::kNumber), QStringList({"1", "3", "4", "5"}));
}

void TableBehaviourTest::hintsFollowTheMouse() {
    QStatusBar* status = w_->statusBar();
    QHeaderView* header = Grid()->horizontalHeader();
    QTest::mouseMove(header->viewport(), {header->sectionViewportPosition(4) + 5, 5});
    QTRY_COMPARE(status->currentMessage(), QStringLiteral("Левая кнопка мыши - Сортировка"));
    QTest::mouseMove(View(), At(col::kNumber, 2));
    QTRY_COMPARE(status->currentMessage(),
                 QStringLiteral("Двойной клик левой кнопкой мыши - Построить график"));
    QTest::mouseMove(View(), At(col::kM, 1));
    QTRY_COMPARE(status->currentMessage(),
                 QStringLiteral("Левая кнопка мыши + Тащить - Выделение"));
    const QPoint form((Named<QPushButton>(*w_, "readArchiveButton")->geometry().right() +
                       Named<QPushButton>(*w_, "objectsButton")->geometry().left()) /
                          2,
                      5);
    QTest::mouseMove(w_->centralWidget(), form);
    QTRY_VERIFY(status->currentMessage().isEmpty());
    Named<QAction>(*w_, "englishAction")->trigger();
    QTest::mouseMove(View(), {View()->width() - 5, 5});  // outside the cells
    QTRY_COMPARE(status->currentMessage(), QStringLiteral("Left mouse button + drag - Highlight"));
}

void TableBehaviourTest::wheelScrollsOneLineAndLeavesTheSelection() {
    FillColumn(T(), col::kNumber, QStringList(80, QStringLiteral("1")));
    Click(col::kObject, 2);
    const QList<int> selected = Selection();
    const QModelIndex current = Grid()->currentIndex();
    auto wheel = [&](int steps) {
        const QPoint at = View()->rect().center();
        QWheelEvent event(at, View()->mapToGlobal(at), {}, {0, steps * 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &event);
        QVERIFY(event.isAccepted());
    };
    wheel(-1);
    wheel(-1);
    wheel(1);
    QCOMPARE(Grid()->verticalScrollBar()->value(), 1);
    QCOMPARE(Selection(), selected);
    QCOMPARE(Grid()->currentIndex(), current);
}

void TableBehaviourTest::draggingANumberCellMovesTheWholeRow() {
    T().SetCell(col::kH, 1, QString());
    Drag(At(col::kNumber, 1), At(col::kNumber, 3));
    QCOMPARE(Column(T(), col::kNumber), QStringList({"12", "7", "5"}));
    QCOMPARE(Column(T(), col::kSlot), QStringList({"1", "2", "0"}));
    QCOMPARE(T().Cell(col::kH, 3), QString());  // moved as it was
    QCOMPARE(Selection(), QList<int>({0, 3, ArchiveTable::kShownColumns - 1, 3}));
}

void TableBehaviourTest::ctrlCCopiesTheTableForOneCellAndTheBlockOtherwise() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    Click(col::kObject, 2);
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        clipboard->clear();
        QTest::keyClick(Grid(), Qt::Key_C, modifiers);
        QCOMPARE(clipboard->text(), TableClipboardText(T(), Language::Russian));
    }
    Drag(At(col::kObject, 1), At(col::kMaterial, 2));
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    // Under "Материал" (8 characters) the shorter text gets one TAB more.
    QCOMPARE(clipboard->text(), QStringLiteral("Плита\tБетон\t\r\nПлита\tБетон\t\r\n"));

    // An empty table, whatever the last read or Open counted.
    T().ReplaceDataRows({});
    clipboard->setText(QStringLiteral("before"));
    QStringList seen;
    AnswerNext<QMessageBox> answerer([&](QMessageBox* box) {
        seen << box->windowTitle() << box->text();
        box->buttons().first()->click();
    });
    Named<QAction>(*w_, "copyTableAction")->trigger();
    QTRY_VERIFY(answerer.Answered());
    QCOMPARE(seen, QStringList({"Внимание", "Таблтца пуста"}));
    QCOMPARE(clipboard->text(), QStringLiteral("before"));
}

void TableBehaviourTest::aSelectionOfSeveralRowsIsSummedUpUnderTheTable() {
    T().SetCell(col::kM, 2, QStringLiteral("NAN"));
    T().SetCell(col::kM, 3, QStringLiteral("14,0"));
    T().SetCell(col::kA, 3, QStringLiteral("0,0714"));
    const int gridHeight = Grid()->height();
    Click(col::kObject, 2);
    QVERIFY(!Named<QLabel>(*w_, "summaryLabel")->isVisible());  // one row is no series
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier, At(col::kMaterial, 3));
    QTRY_VERIFY(Named<QLabel>(*w_, "summaryLabel")->isVisible());
    QCOMPARE(Named<QLabel>(*w_, "summaryLabel")->text(),
             QStringLiteral("Выделено 2: m ср. 14,0 (14,0 – 14,0), коэф. вариации —, a ср. 0,0714, "
                            "марка по средней m W10; без m: 1"));
    QCOMPARE(Grid()->height(), gridHeight - Named<QLabel>(*w_, "summaryLabel")->height());
    // For a look at the line: PORVEL_SCREENSHOT_DIR=/tmp table_behaviour_test
    if (const QByteArray dir = qgetenv("PORVEL_SCREENSHOT_DIR"); !dir.isEmpty())
        w_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/summary_line.png"));
    QCOMPARE(Named<QLabel>(*w_, "summaryLabel")->actions(),
             QList<QAction*>{Named<QAction>(*w_, "copySummaryAction")});
    Named<QAction>(*w_, "copySummaryAction")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text().split('\n')[1],
             QStringLiteral("2\t14,0\t14,0\t14,0\t—\t0,0714\tW10\t1"));

    Named<QAction>(*w_, "englishAction")->trigger();
    QVERIFY(Named<QLabel>(*w_, "summaryLabel")
                ->text()
                .startsWith(QStringLiteral("Selected 2: mean m 14,0")));
    QCOMPARE(Named<QAction>(*w_, "copySummaryAction")->text(), QStringLiteral("Copy summary"));
    Click(col::kObject, 1);
    QTRY_VERIFY(!Named<QLabel>(*w_, "summaryLabel")->isVisible());
    QCOMPARE(Grid()->height(), gridHeight);
}

void TableBehaviourTest::theFindBarShowsTheRowsThatMatchAndClosesWithEscape() {
    FillColumn(T(), col::kObject, {"Свая", "Плита", "свая-2"});
    QTest::keyClick(Grid(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(Named<FindBar>(*w_, "findBar")->isVisible());
    QTRY_VERIFY(Named<QLineEdit>(*w_, "textEdit")->hasFocus());
    QVERIFY(Grid()->geometry().top() >= Named<FindBar>(*w_, "findBar")->geometry().bottom());
    for (QChar key : QStringLiteral("СВАЯ"))  // typed on a Russian layout
        QTest::sendKeyEvent(QTest::Click, Named<QLineEdit>(*w_, "textEdit"), Qt::Key_unknown,
                            QString(key), Qt::NoModifier);
    QCOMPARE(Named<QLabel>(*w_, "countLabel")->text(), QStringLiteral("Показано 2 из 3"));
    if (const QByteArray dir = qgetenv("PORVEL_SCREENSHOT_DIR"); !dir.isEmpty())
        w_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/find_bar.png"));
    QVERIFY(!Grid()->isRowHidden(0));
    QVERIFY(Grid()->isRowHidden(1));
    // A block over the hidden row copies and sums up the rows shown only.
    Drag(At(col::kObject, 1), At(col::kObject, 3));
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Свая\r\nсвая-2\r\n"));
    QVERIFY(Named<QLabel>(*w_, "summaryLabel")->text().startsWith(QStringLiteral("Выделено 2:")));
    // A sort keeps the find: the rows shown are sorted among themselves.
    ClickHeader(col::kNumber);
    QCOMPARE(Named<QLabel>(*w_, "countLabel")->text(), QStringLiteral("Показано 2 из 3"));
    for (int row = 1; row <= 3; ++row)
        QTRY_COMPARE(Grid()->isRowHidden(row - 1), T().Cell(col::kObject, row) == "Плита");
    Named<QLineEdit>(*w_, "textEdit")->setFocus();
    QTest::keyClick(Named<QLineEdit>(*w_, "textEdit"), Qt::Key_Escape);
    QVERIFY(!Named<FindBar>(*w_, "findBar")->isVisible());
    for (int row = 0; row < 3; ++row) QVERIFY(!Grid()->isRowHidden(row));
    QCOMPARE(T().GridRowCount(), 4);  // nothing deleted
}

void TableBehaviourTest::theFindBarsDatesAreTypedOrPickedFromTheCalendar() {
    FillColumn(T(), col::kDate, {"15.03.2017", "28.02.2017", "01.03.2017", "31.12.2016"});
    QTest::keyClick(Grid(), Qt::Key_F, Qt::ControlModifier);
    FindBar& bar = *Named<FindBar>(*w_, "findBar");
    auto* fromEdit = Named<FindDateEdit>(bar, "fromEdit");
    auto* toEdit = Named<FindDateEdit>(bar, "toEdit");
    auto* countLabel = Named<QLabel>(bar, "countLabel");
    // The rows shown against the reference filter over the same table.
    const auto shownAre = [&](QDate from, QDate to) {
        const std::vector<bool> shown = ShownRows(T(), RowFilter{QString(), from, to});
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (Grid()->isRowHidden(static_cast<int>(i)) == shown[i]) return false;
        return true;
    };
    const auto retype = [](FindDateEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(8, edit->height() / 2));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    };
    const QDate first(2017, 3, 1);
    retype(fromEdit, QStringLiteral("01032017"));
    QTRY_VERIFY(shownAre(first, {}));
    QCOMPARE(countLabel->text(), QStringLiteral("Показано 2 из 4"));
    QTest::keyClick(fromEdit, Qt::Key_Return);  // shown back in the desktop's form
    QCOMPARE(fromEdit->text(), QStringLiteral("01.03.2017"));
    retype(toEdit, QStringLiteral("1.3.2017"));
    QTRY_VERIFY(shownAre(first, first));
    // A text that is no date bounds nothing, and says so in red.
    retype(toEdit, QStringLiteral("31.02.2017"));
    QTRY_VERIFY(shownAre(first, {}));
    QCOMPARE(toEdit->palette().color(QPalette::Text), QColor(Qt::red));
    retype(toEdit, QStringLiteral("-"));
    QVERIFY(shownAre(first, {}));
    QVERIFY(toEdit->palette().color(QPalette::Text) != QColor(Qt::red));
    // The desktop's own short form, with its four-digit year.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    retype(toEdit, QStringLiteral("3/15/2017"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTRY_VERIFY(shownAre(first, QDate(2017, 3, 15)));

    // The calendars open at the archive's first and last dates, or at the date typed.
    retype(fromEdit, QString());
    QTRY_VERIFY(shownAre({}, QDate(2017, 3, 15)));
    const auto openCalendar = [](FindDateEdit* edit) {
        auto* button = edit->findChildren<QToolButton*>().value(0);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(edit->calendar && edit->calendar->isVisible());
    };
    openCalendar(fromEdit);
    QCOMPARE(fromEdit->calendar->selectedDate(), QDate(2016, 12, 31));
    QCOMPARE(fromEdit->calendar->monthShown(), 12);
    if (const QByteArray dir = qgetenv("PORVEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        w_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/find_dates.png"));
        fromEdit->calendar->grab().save(QString::fromLocal8Bit(dir) +
                                        QStringLiteral("/find_calendar.png"));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!fromEdit->calendar->isVisible());
    QVERIFY(bar.isVisible());
    QCOMPARE(fromEdit->text(), QString());
    retype(toEdit, QString());
    openCalendar(toEdit);
    QCOMPARE(toEdit->calendar->selectedDate(), QDate(2017, 3, 15));
    // Picked with the keyboard: the day before, and Enter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!toEdit->calendar->isVisible());
    QCOMPARE(toEdit->text(), QStringLiteral("14.03.2017"));
    QTRY_VERIFY(shownAre({}, QDate(2017, 3, 14)));
    openCalendar(toEdit);  // at the date the field holds
    QCOMPARE(toEdit->calendar->selectedDate(), QDate(2017, 3, 14));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // An empty table: today.
    T().SetGridRowCount(2);
    T().ClearRow(1);
    retype(fromEdit, QString());
    openCalendar(fromEdit);
    QCOMPARE(fromEdit->calendar->selectedDate(), QDate::currentDate());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

QTEST_MAIN(TableBehaviourTest)
#include "table_behaviour_test.moc"
