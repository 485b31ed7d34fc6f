// The objects editor, the materials editor and the screenshot window against the simulated
// instrument through the real binding: what the windows show, and what arrives in the device's
// own memory after a write.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstring>

#include "device/exchange_types.h"
#include "gui_sim.h"
#include "modal_answers.h"
#include "settings/materials_editor.h"
#include "settings/objects_editor.h"
#include "settings/screen_image.h"
#include "settings/screenshot_window.h"
#include "ui/exchange_worker.h"
#include "wire/byte_order.h"
#include "wire/name_tables.h"

using namespace porvel;

namespace {

using Sim = testing::GuiSim;

const char* const kLists =
    "object 0 ru=\"Плита\" en=\"Slab\" material=1\n"
    "material 1 ru=\"Бетон В25\" en=\"Concrete B25\" a0=0.0012345678 a1=250\n"
    "material 2 a0=-3.25e-7 a1=1e30\n";

QModelIndex CellIndex(ListGrid* grid, int column, int row) {
    return grid->model()->index(row - 1, column);
}

QPoint CellCentre(ListGrid* grid, int column, int row) {
    return grid->visualRect(CellIndex(grid, column, row)).center();
}

void ClickCell(ListGrid* grid, int column, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, column, row));
}

// The line editor open in the grid, if any.
QLineEdit* OpenEditor(ListGrid* grid) {
    for (QLineEdit* line : grid->viewport()->findChildren<QLineEdit*>())
        if (line->isVisible()) return line;
    return nullptr;
}

// What a cell shows as rows 1..20 and columns 0..3 count them: row 0 is the header; a cell with a
// line editor open shows the editor's text.
QString Cell(ListGrid* grid, int column, int row) {
    if (row == 0) return grid->model()->headerData(column, Qt::Horizontal).toString();
    const QModelIndex index = CellIndex(grid, column, row);
    if (auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(index))) return line->text();
    return index.data().toString();
}

// The material an object keeps: its position in the material list.
QString MaterialIndex(ListGrid* grid, int row) {
    return CellIndex(grid, ObjectListModel::kMaterialColumn, row).data(Qt::EditRole).toString();
}

void SetCell(ListGrid* grid, int column, int row, const QString& text) {
    QVERIFY(grid->model()->setData(CellIndex(grid, column, row), text, Qt::EditRole));
}

int CurrentRow(ListGrid* grid) {
    return grid->currentIndex().row() + 1;
}

// The material list open over a material cell, if any.
QComboBox* Chooser(ObjectsEditor& form) {
    for (auto* chooser :
         form.grid->viewport()->findChildren<QComboBox*>(QStringLiteral("materialChooser")))
        if (chooser->isVisible()) return chooser;
    return nullptr;
}

// Opens the cell's editor with a double click and types `text` into it, then Enter.
void TypeIntoCell(ListGrid* grid, int column, int row, const QString& text) {
    ClickCell(grid, column, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, column, row));
    QWidget* editor = OpenEditor(grid);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    for (QChar c : text)  // as a keyboard layout types it, Cyrillic included
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(editor, Qt::Key_Return);
}

template <typename Editor>
bool OpenFilled(Editor& form) {
    if (!form.StartRead()) return false;
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form) &&
           QTest::qWaitFor([&] { return form.loadButton->isEnabled(); }, 20000);
}

template <typename Editor>
bool WriteAndWait(Editor& form) {
    QTest::mouseClick(form.loadButton, Qt::LeftButton);
    return !form.loadButton->isEnabled() &&
           QTest::qWaitFor(
               [&] { return !ExchangeRunning(form.Session()) && form.loadButton->isEnabled(); },
               20000);
}

void SaveLook(QWidget& w, const char* name) {
    if (const QByteArray dir = qgetenv("PORVEL_SCREENSHOT_DIR"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + '/' + name);
}

}  // namespace

class SettingsWindowsTest : public QObject {
    Q_OBJECT
    // The exchanges of the windows under test, as the main window hands them down.
    ExchangeSession session_;

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void objectsEditorRenamesAndChoosesAMaterialIntoTheDevice();
    void editorsWrittenBackUneditedLeaveBothListsByteForByte();
    void materialsEditorWritesTheTypedCoefficientsAsFloats();
    void objectsEditorKeepsTheChosenOfTwoMaterialsOfOneName();
    void materialsEditorKeyFilterAndEnter();
    void materialsEditorTakesCommaAndFullStopOnBothDesktops();
    void materialsEditorKeepsATextThatDoesNotConvertForCorrection();
    void materialsEditorKeepsTheUserAtARefusedCell();
    void editorsShowTheirTextsWhole();
    void gridThatCannotBeStoredIsNotWritten();
    void failedWriteKeepsTheGridAndTheUnpluggedDeviceIsFoundAgain();
    void screenshotShowsSavesAndKeepsReadingAfterAFailedSave();
};

void SettingsWindowsTest::objectsEditorRenamesAndChoosesAMaterialIntoTheDevice() {
    Sim sim;
    QVERIFY(sim.Load(kLists));
    session_.exchange.listsNeeded = true;  // column 2 then shows the instrument's material names
    const ObjectListBlock before = sim.Objects();
    ObjectsEditor form(session_, Language::Russian);
    QVERIFY(OpenFilled(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Настройка Объектов"));
    QCOMPARE(Cell(form.grid, 1, 1), QStringLiteral("Плита"));
    QCOMPARE(Cell(form.grid, 2, 1), QStringLiteral("Бетон В25"));
    QCOMPARE(MaterialIndex(form.grid, 1), QStringLiteral("1"));
    QVERIFY(form.progressGauge->isHidden());

    // The combo lies over the selected material cell, with that cell's text.
    ClickCell(form.grid, 2, 4);
    QVERIFY(Chooser(form));
    QCOMPARE(Chooser(form)->geometry(), form.grid->visualRect(CellIndex(form.grid, 2, 4)));
    QCOMPARE(Chooser(form)->count(), 20);
    ClickCell(form.grid, 1, 4);
    QVERIFY(!Chooser(form));
    ClickCell(form.grid, 2, 1);
    QVERIFY(Chooser(form));
    QCOMPARE(Chooser(form)->currentText(), QStringLiteral("Бетон В25"));
    ClickCell(form.grid, 2, 4);
    Chooser(form)->setCurrentIndex(6);
    emit Chooser(form)->activated(6);  // the seventh entry
    QCOMPARE(Cell(form.grid, 2, 4), session_.materials.Name(6, Language::Russian));
    QCOMPARE(MaterialIndex(form.grid, 4), QStringLiteral("6"));

    // 19 characters typed: the cell takes the 14 the instrument keeps, as the user sees.
    const QString longName = QStringLiteral("Плита перекрытия П1");
    TypeIntoCell(form.grid, 1, 1, longName);
    QTRY_COMPARE(Cell(form.grid, 1, 1), longName.left(14));  // Enter commits later
    SaveLook(form, "objects_editor.png");
    QVERIFY(WriteAndWait(form));
    QCOMPARE(form.statusLabel->text(), QStringLiteral("Готово"));

    const ObjectListBlock after = sim.Objects();
    const ObjectEntries entries = DecodeObjects(after);
    QVERIFY(entries[0].valid && entries[3].valid);
    QCOMPARE(entries[0].russian, longName.left(14));
    QCOMPARE(entries[0].english, QStringLiteral("Slab"));
    QCOMPARE(entries[3].material, 6);
    for (std::size_t e : {1u, 2u, 4u, 19u})
        QVERIFY(std::memcmp(&before[e * 36], &after[e * 36], 36) == 0);
}

// Two materials of one name are two materials: the one chosen is the one written.
void SettingsWindowsTest::objectsEditorKeepsTheChosenOfTwoMaterialsOfOneName() {
    Sim sim;
    QVERIFY(sim.Load(
        (std::string(kLists) + "material 4 ru=\"Бетон В25\" en=\"Concrete B25\"\n").c_str()));
    session_.exchange.listsNeeded = true;
    ObjectsEditor form(session_, Language::Russian);
    QVERIFY(OpenFilled(form));
    ClickCell(form.grid, 2, 2);
    QComboBox* combo = Chooser(form);
    QVERIFY(combo && !combo->isEditable());
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // The twins keep the device's name; the hint under the pointer tells them apart.
    QCOMPARE(combo->itemText(4), QStringLiteral("Бетон В25"));
    QCOMPARE(combo->itemText(1), combo->itemText(4));
    const QPoint twin = list->visualRect(list->model()->index(4, 0)).center();
    QTest::mouseMove(list->viewport(), twin);
    QHelpEvent hint(QEvent::ToolTip, twin, list->viewport()->mapToGlobal(twin));
    QApplication::sendEvent(list->viewport(), &hint);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("№ 5"));
    SaveLook(*list->window(), "material_twins.png");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(4, 0)).center());
    QCOMPARE(MaterialIndex(form.grid, 2), QStringLiteral("4"));
    ClickCell(form.grid, 1, 6);  // leaving the cell
    ClickCell(form.grid, 2, 2);  // and coming back shows the entry chosen
    QCOMPARE(Chooser(form)->currentIndex(), 4);
    ClickCell(form.grid, 1, 6);
    QCOMPARE(MaterialIndex(form.grid, 2), QStringLiteral("4"));
    QVERIFY(WriteAndWait(form));
    QCOMPARE(DecodeObjects(sim.Objects())[1].material, 4);
}

void SettingsWindowsTest::editorsWrittenBackUneditedLeaveBothListsByteForByte() {
    Sim sim;
    QVERIFY(sim.Load(kLists));
    const ObjectListBlock objects = sim.Objects();
    const MaterialListBlock materials = sim.Materials();
    {
        MaterialsEditor form(session_, Language::Russian);
        QVERIFY(OpenFilled(form));
        QCOMPARE(Cell(form.grid, 2, 2), QStringLiteral("1,235E-03"));
        QCOMPARE(Cell(form.grid, 3, 2), QStringLiteral("2,500E+02"));
        QVERIFY(WriteAndWait(form));
    }
    {
        ObjectsEditor form(session_, Language::Russian);
        QVERIFY(OpenFilled(form));
        QVERIFY(WriteAndWait(form));
    }
    QVERIFY(sim.Materials() == materials);
    QVERIFY(sim.Objects() == objects);
}

void SettingsWindowsTest::materialsEditorWritesTheTypedCoefficientsAsFloats() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Sim sim;
    QVERIFY(sim.Load(kLists));
    const MaterialListBlock before = sim.Materials();
    MaterialsEditor form(session_, Language::Russian);
    QVERIFY(OpenFilled(form));
    QCOMPARE(Cell(form.grid, 2, 2), QStringLiteral("1.235E-03"));
    TypeIntoCell(form.grid, 2, 2, QStringLiteral("0.25"));
    TypeIntoCell(form.grid, 1, 3, QStringLiteral("Бетон-x"));
    QCOMPARE(Cell(form.grid, 2, 2), QStringLiteral("0.25"));
    SaveLook(form, "materials_editor.png");
    QVERIFY(WriteAndWait(form));

    const MaterialListBlock after = sim.Materials();
    const MaterialEntries entries = DecodeMaterials(after);
    QCOMPARE(entries[1].a0, 0.25f);
    QCOMPARE(entries[1].a1, 250.0f);
    QCOMPARE(entries[2].russian, QStringLiteral("Бетон-x"));
    QCOMPARE(entries[2].english, DecodeMaterials(before)[2].english);
    QCOMPARE(entries[2].a0, -3.25e-7f);  // unedited, exactly as it was
    for (std::size_t e = 0; e < 20; ++e) {
        QCOMPARE(after[e * 44 + 30], before[e * 44 + 30]);
        QCOMPARE(after[e * 44 + 31], before[e * 44 + 31]);
    }
}

void SettingsWindowsTest::materialsEditorKeyFilterAndEnter() {
    Sim sim;
    QVERIFY(sim.Load(kLists));
    MaterialsEditor form(session_, Language::Russian);
    QVERIFY(OpenFilled(form));
    ListGrid* grid = form.grid;
    ClickCell(grid, 1, 5);
    QTest::keyClick(grid, Qt::Key_X);  // accepted in the name column
    QVERIFY(OpenEditor(grid));
    QTest::keyClick(OpenEditor(grid), Qt::Key_Return);
    QCOMPARE(Cell(grid, 1, 5), QStringLiteral("x"));
    QCOMPARE(CurrentRow(grid), 6);
    ClickCell(grid, 2, 20);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(CurrentRow(grid), 1);
    QCOMPARE(grid->currentIndex().column(), 2);

    // A letter in a coefficient column: the message, and the cell keeps its text.
    QStringList shown;
    testing::AnswerNext<QMessageBox> answer([&](QMessageBox* box) {
        shown << box->text();
        box->button(QMessageBox::Ok)->click();
    });
    const QString kept = Cell(grid, 2, 1);
    QTest::keyClick(grid, Qt::Key_X);
    QTRY_VERIFY(answer.Answered());
    QCOMPARE(shown, QStringList{QStringLiteral("Вводить только цифры!, формате 0.000E+00")});
    QCOMPARE(Cell(grid, 2, 1), kept);
}

// Operators type the comma on English desktops too: on both desktops every form reaches the
// device as the number typed, with no message on the way.
void SettingsWindowsTest::materialsEditorTakesCommaAndFullStopOnBothDesktops() {
    for (const QLocale& desktop : {QLocale(QLocale::Russian, QLocale::Russia),
                                   QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(desktop);
        Sim sim;
        QVERIFY(sim.Load(kLists));
        MaterialsEditor form(session_, Language::Russian);
        QVERIFY(OpenFilled(form));
        testing::ModalScript refusals;
        const QStringList typed = {QStringLiteral("0,25"), QStringLiteral("2.5E-01"),
                                   QStringLiteral("1,5E-03"), QStringLiteral("1,5e-3")};
        for (int i = 0; i < typed.size(); ++i) TypeIntoCell(form.grid, 2 + i % 2, 1 + i, typed[i]);
        for (int i = 0; i < typed.size(); ++i)
            QCOMPARE(Cell(form.grid, 2 + i % 2, 1 + i), typed[i]);
        QVERIFY(WriteAndWait(form));
        QCOMPARE(refusals.seen.size(), 0);
        const MaterialEntries entries = DecodeMaterials(sim.Materials());
        QCOMPARE(entries[0].a0, 0.25f);
        QCOMPARE(entries[1].a1, 0.25f);
        QCOMPARE(entries[2].a0, 0.0015f);
        QCOMPARE(entries[3].a1, 0.0015f);
    }
}

// A text that does not convert, committed with Enter: one message once the key has been
// delivered, the text kept with its editor open again, and no write while it stands.
void SettingsWindowsTest::materialsEditorKeepsATextThatDoesNotConvertForCorrection() {
    for (const QLocale& desktop : {QLocale(QLocale::Russian, QLocale::Russia),
                                   QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(desktop);
        Sim sim;
        QVERIFY(sim.Load(kLists));
        const MaterialListBlock before = sim.Materials();
        MaterialsEditor form(session_, Language::Russian);
        QVERIFY(OpenFilled(form));
        ListGrid* grid = form.grid;
        for (const QString& typo : {QStringLiteral("1.5E"), QStringLiteral("2E")}) {
            QStringList shown;
            testing::AnswerNext<QMessageBox> answer([&](QMessageBox* box) {
                shown << box->text();
                box->button(QMessageBox::Ok)->click();
            });
            TypeIntoCell(grid, 2, 4, typo);
            QTRY_VERIFY(answer.Answered());
            QCOMPARE(shown.size(), 1);
            QCOMPARE(Cell(grid, 2, 4), typo);
            QTRY_VERIFY(OpenEditor(grid));
            QCOMPARE(OpenEditor(grid)->text(), typo);
            QCOMPARE(CurrentRow(grid), 4);
        }
        testing::AnswerNext<QMessageBox> atWrite(
            [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        QTest::mouseClick(form.loadButton, Qt::LeftButton);
        QTRY_VERIFY(atWrite.Answered());
        QVERIFY(!ExchangeRunning(session_));
        QVERIFY(sim.Materials() == before);
        // Corrected, it is written.
        QTest::keyClick(OpenEditor(grid), Qt::Key_A, Qt::ControlModifier);
        for (QChar c : QStringLiteral("2E-3"))
            QTest::sendKeyEvent(QTest::Click, OpenEditor(grid), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QVERIFY(WriteAndWait(form));
        QCOMPARE(DecodeMaterials(sim.Materials())[3].a0, 0.002f);
    }
}

// Leaving a cell whose text the model refuses, by a press on another cell, Tab or an arrow key:
// each time one message, and the user stays at the cell with the text in its editor; Escape gives
// the value back.
void SettingsWindowsTest::materialsEditorKeepsTheUserAtARefusedCell() {
    Sim sim;
    QVERIFY(sim.Load(kLists));
    MaterialsEditor form(session_, Language::Russian);
    QVERIFY(OpenFilled(form));
    ListGrid* grid = form.grid;
    const QString kept = Cell(grid, 2, 3);
    ClickCell(grid, 2, 3);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 3));
    QVERIFY(OpenEditor(grid));
    QTest::keyClick(OpenEditor(grid), Qt::Key_A, Qt::ControlModifier);
    for (QChar c : QStringLiteral("1E"))
        QTest::sendKeyEvent(QTest::Click, OpenEditor(grid), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    testing::ModalScript answers({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
    ClickCell(grid, 1, 7);
    QTest::keyClick(OpenEditor(grid), Qt::Key_Tab);
    QTest::keyClick(OpenEditor(grid), Qt::Key_Down);
    QCOMPARE(answers.seen.size(), 3);
    QCOMPARE(CurrentRow(grid), 3);
    QCOMPARE(grid->currentIndex().column(), 2);
    QCOMPARE(OpenEditor(grid)->text(), QStringLiteral("1E"));
    QTest::keyClick(OpenEditor(grid), Qt::Key_Escape);
    QVERIFY(!OpenEditor(grid));
    QCOMPARE(Cell(grid, 2, 3), kept);
}

// Every coefficient, header and the longest names whole in the window's font, in both languages.
void SettingsWindowsTest::editorsShowTheirTextsWhole() {
    Sim sim;
    QVERIFY(sim.Load(kLists));
    for (Language language : {Language::Russian, Language::English}) {
        MaterialsEditor materials(session_, language);
        QVERIFY(OpenFilled(materials));
        ObjectsEditor objects(session_, language);
        QVERIFY(OpenFilled(objects));
        for (ListGrid* grid : {materials.grid, objects.grid}) {
            const QFontMetrics metrics(grid->font());
            for (int col = 0; col < grid->model()->columnCount(); ++col) {
                QVERIFY(grid->horizontalHeader()->sectionSizeHint(col) <= grid->columnWidth(col));
                for (int row = 1; row <= grid->model()->rowCount(); ++row)
                    QVERIFY2(
                        metrics.horizontalAdvance(Cell(grid, col, row)) < grid->columnWidth(col),
                        qPrintable(Cell(grid, col, row)));
            }
            QVERIFY(grid->geometry().right() <= grid->parentWidget()->width());
        }
        for (ListEditor* form :
             {static_cast<ListEditor*>(&materials), static_cast<ListEditor*>(&objects)})
            QVERIFY(form->loadButton->sizeHint().width() <= form->loadButton->width());
        const bool russian = language == Language::Russian;
        SaveLook(materials, russian ? "materials_editor_ru.png" : "materials_editor_en.png");
        SaveLook(objects, russian ? "objects_editor_ru.png" : "objects_editor_en.png");
    }
}

void SettingsWindowsTest::gridThatCannotBeStoredIsNotWritten() {
    Sim sim;
    QVERIFY(sim.Load(kLists));
    const ObjectListBlock before = sim.Objects();
    ObjectsEditor form(session_, Language::Russian);
    QVERIFY(OpenFilled(form));
    SetCell(form.grid, 1, 2, QStringLiteral("Плита ✓"));
    QString shown;
    testing::AnswerNext<QMessageBox> answer([&](QMessageBox* box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(form.loadButton, Qt::LeftButton);
    QTRY_VERIFY(answer.Answered());
    QVERIFY2(shown.contains(QStringLiteral("Строка 2")) && shown.contains(QStringLiteral("✓")),
             qPrintable(shown));
    QVERIFY(!ExchangeRunning(session_));
    QVERIFY(form.loadButton->isEnabled());
    QVERIFY(sim.Objects() == before);
}

void SettingsWindowsTest::failedWriteKeepsTheGridAndTheUnpluggedDeviceIsFoundAgain() {
    Sim sim;
    // Transfers 1-3 read the list; the write's command is 4 and its header 5.
    QVERIFY(sim.Load((std::string(kLists) + "fault unplug after=8 back=2\n").c_str()));
    const MaterialListBlock before = sim.Materials();
    MaterialsEditor form(session_, Language::Russian);
    QVERIFY(OpenFilled(form));
    SetCell(form.grid, 1, 4, QStringLiteral("Раствор"));
    QVERIFY(WriteAndWait(form));
    QCOMPARE(form.statusLabel->text(), QStringLiteral("Ошибка связи"));
    QVERIFY(form.progressGauge->isVisible());
    QCOMPARE(Cell(form.grid, 1, 4), QStringLiteral("Раствор"));
    QVERIFY(sim.Materials() == before);
    QVERIFY(WriteAndWait(form));
    QCOMPARE(form.statusLabel->text(), QStringLiteral("Готово"));
    QCOMPARE(DecodeMaterials(sim.Materials())[3].russian, QStringLiteral("Раствор"));
}

void SettingsWindowsTest::screenshotShowsSavesAndKeepsReadingAfterAFailedSave() {
    Sim sim;
    QString hex(784 * 2, QLatin1Char('0'));
    hex.replace(0, 2, "01");
    hex.replace(98 * 2, 2, "01");
    hex.replace(783 * 2, 2, "FF");
    QVERIFY(sim.Load(("screen hex " + hex.toStdString() + "\n").c_str()));
    ScreenBlock expected{};
    expected[0] = 1;
    expected[98] = 1;
    expected[783] = 0xFF;

    QTemporaryDir dir;
    ScreenshotWindow form(session_, Language::Russian);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.inkColorBox->Selected(), QColor(Qt::black));
    QCOMPARE(form.backgroundColorBox->Selected(), QColor(Qt::white));
    const QString blocked = dir.filePath("screen.png");
    testing::AnswerNext<QFileDialog> choose(
        [&](QFileDialog* dialog) { testing::TypeFileName(dialog, blocked); });
    QTest::mouseClick(form.saveToFileBox, Qt::LeftButton);
    QVERIFY(choose.Answered());
    QCOMPARE(form.PictureFileName(), blocked);
    QVERIFY(QDir().mkdir(blocked));  // a folder where the file should go

    form.inkColorBox->Select(Qt::darkGreen);
    QString shown;
    testing::AnswerNext<QMessageBox> answer([&](QMessageBox* box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(form.readButton, Qt::LeftButton);
    QVERIFY(!form.readButton->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(answer.Answered(), 20000);
    QVERIFY2(shown.contains(blocked), qPrintable(shown));
    QCOMPARE(form.Picture(), ScreenImage(expected, Qt::darkGreen, Qt::white));
    QVERIFY(form.readButton->isEnabled());
    QVERIFY(form.progressGauge->isHidden());
    SaveLook(form, "screenshot_window.png");

    // The read cycle goes on: a second read saves to a file that can be written.
    QVERIFY(QDir(blocked).removeRecursively());
    QTRY_VERIFY(!ExchangeRunning(session_));
    QTest::mouseClick(form.readButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(form.readButton->isEnabled(), 20000);
    QImage saved(blocked);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), form.Picture());
}

QTEST_MAIN(SettingsWindowsTest)
#include "settings_windows_test.moc"
