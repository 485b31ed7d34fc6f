// Every window holds each of its texts whole and its widgets apart, in both languages, on the
// screen the test runs on: CMake runs it on a 1366 x 768 screen of 96, 144 and 192 dpi (the
// JSON screens beside it) and with the application's font at 1.5 times
// (PORVEL_LAYOUT_FONT_SCALE). The main window also fits that screen at 96 dpi. With
// PORVEL_SCREENSHOT_DIR set it saves every window it looked at, named for the screen; at 96 dpi
// in Russian under the names the README shows (scripts/screenshots.sh).
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/table_w.h"
#include "base/locale_format.h"
#include "curve/chart_control.h"
#include "curve/chart_window.h"
#include "device/exchange_session.h"
#include "gui_sim.h"
#include "layout_checks.h"
#include "settings/materials_editor.h"
#include "settings/objects_editor.h"
#include "settings/screenshot_window.h"
#include "ui/exchange_progress.h"
#include "ui/exchange_worker.h"
#include "ui/progress_dialog.h"

using namespace porvel;
using testing::LayoutFaults;

namespace {

// The archive's cells keep their design widths and cut long names.
const QStringList kCutByDesign = {QStringLiteral("archiveGrid")};

double FontScale() {
    bool ok = false;
    const double scale = qEnvironmentVariable("PORVEL_LAYOUT_FONT_SCALE").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

// "96dpi", "192dpi", "96dpi_font150": names the screen in a window's picture.
QString ScreenTag() {
    QString tag =
        QStringLiteral("%1dpi").arg(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
    if (FontScale() != 1.0) tag += QStringLiteral("_font%1").arg(qRound(FontScale() * 100));
    return tag;
}

bool UsualDesktop() {
    return ScreenTag() == QStringLiteral("96dpi");
}

QString LanguageTag(Language language) {
    return language == Language::Russian ? QStringLiteral("ru") : QStringLiteral("en");
}

void SaveShot(QWidget& window, const QString& name) {
    const QString dir = qEnvironmentVariable("PORVEL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QVERIFY(window.grab().save(dir + QLatin1Char('/') + name + QLatin1Char('_') + ScreenTag() +
                               QStringLiteral(".png")));
}

// The window's faults fail the test.
void ExpectLaidOut(QWidget& window, const QString& shotName, const QStringList& cutByDesign = {}) {
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    SaveShot(window, shotName);
    const QStringList faults = LayoutFaults(window, cutByDesign);
    QVERIFY2(faults.isEmpty(),
             qPrintable(shotName + QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

template <typename T>
T* Named(const QObject& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

void ReadDemoArchive(MainWindow& w) {
    // The progress dialog of a real read, with its texts, is looked at while it runs.
    QTimer::singleShot(0, [] {
        QTRY_VERIFY(qobject_cast<ExchangeProgressDialog*>(QApplication::activeModalWidget()));
        QWidget* dialog = QApplication::activeModalWidget();
        SaveShot(*dialog, QStringLiteral("progress_dialog"));
        const QStringList faults = LayoutFaults(*dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    });
    QTest::mouseClick(Named<QPushButton>(w, "readArchiveButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!ExchangeRunning(w.Session()), 30000);
    QTRY_VERIFY(Named<QPushButton>(w, "readArchiveButton")->isEnabled());
}

void DoubleClickNumber(MainWindow& w, int row) {
    auto* grid = Named<QTableView>(w, "archiveGrid");
    const QPoint at = grid->visualRect(grid->model()->index(row - 1, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

template <typename Editor>
bool OpenFilled(Editor& form) {
    if (!form.StartRead()) return false;
    form.show();
    return QTest::qWaitFor([&] { return !ExchangeRunning(form.Session()); }, 20000) &&
           QTest::qWaitFor([&] { return form.loadButton->isEnabled(); }, 20000);
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(testing::GuiSim().Load("demo\n"));
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * FontScale());
        QApplication::setFont(font);
        qInfo("screen %s, %d x %d", qPrintable(ScreenTag()),
              QGuiApplication::primaryScreen()->geometry().width(),
              QGuiApplication::primaryScreen()->geometry().height());
    }

    // The main window after reading the demo archive, with its find bar open, and the chart
    // with two curves, in Russian in a comma locale and in English in a point locale.
    void mainWindowFindBarAndChart_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("ru") << Language::Russian << QLocale(QLocale::Russian, QLocale::Russia);
        QTest::newRow("en") << Language::English
                            << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void mainWindowFindBarAndChart() {
        QFETCH(Language, language);
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        ResetTimeFormat();
        MainWindow w;
        if (language == Language::English) Named<QAction>(w, "englishAction")->trigger();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ReadDemoArchive(w);
        const QString tag = LanguageTag(language);
        if (UsualDesktop()) {
            const QRect screen = w.screen()->availableGeometry();
            QVERIFY2(w.frameGeometry().width() <= screen.width() &&
                         w.frameGeometry().height() <= screen.height(),
                     qPrintable(QStringLiteral("%1 x %2")
                                    .arg(w.frameGeometry().width())
                                    .arg(w.frameGeometry().height())));
        }
        ExpectLaidOut(w, QStringLiteral("main_window_") + tag, kCutByDesign);
        if (QTest::currentTestFailed()) return;

        DoubleClickNumber(w, 2);
        QTRY_VERIFY(w.Chart());
        ChartWindow* chart = w.Chart();
        // A second curve, as a double click on another row asks the open window for it.
        chart->AddRow(5);
        QTRY_COMPARE(chart->Plotted().Count(), 2);
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        // The axes' labels and the legend leave the curves most of the width.
        QVERIFY(chart->plot->axisRect()->rect().width() >= 0.75 * chart->plot->width());
        ExpectLaidOut(*chart, QStringLiteral("chart_window_") + tag);
        chart->close();
        if (QTest::currentTestFailed()) return;

        Named<QAction>(w, "findAction")->trigger();
        QTRY_VERIFY(Named<QWidget>(w, "findBar")->isVisible());
        ExpectLaidOut(w, QStringLiteral("main_window_find_bar_") + tag, kCutByDesign);
    }

    void progressDialogHoldsEveryStatusAndKeepsItsSize() {
        std::atomic<bool> cancel{false};
        ExchangeProgressDialog dialog(cancel);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QSize size = dialog.size();
        for (Language language : {Language::Russian, Language::English})
            for (LinkStatus link :
                 {LinkStatus::Ok, LinkStatus::LibraryNotReady, LinkStatus::NotOnBus,
                  LinkStatus::LinkError, LinkStatus::NoData}) {
                ExchangeProgress progress;
                progress.step = ExchangeStep::ReadRecords;
                progress.link = link;
                const auto status = ComputeUpdate(progress, language).status;
                if (!status) continue;
                dialog.statusLabel->setText(*status);
                QApplication::processEvents();
                const QStringList faults = LayoutFaults(dialog);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
                QCOMPARE(dialog.size(), size);
            }
        QVERIFY(dialog.progressGauge->geometry().bottom() < dialog.statusLabel->geometry().top());
    }

    void smallWindows_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("ru") << Language::Russian;
        QTest::newRow("en") << Language::English;
    }
    void smallWindows() {
        QFETCH(Language, language);
        const QString tag = LanguageTag(language);
        {
            AboutBox box(language);
            box.show();
            ExpectLaidOut(box, QStringLiteral("about_box_") + tag);
        }
        if (QTest::currentTestFailed()) return;
        {
            GradeTableDialog table(language);
            table.show();
            ExpectLaidOut(table, QStringLiteral("table_w_") + tag);
        }
        if (QTest::currentTestFailed()) return;
        // The screenshot window after a read, with its picture and status line.
        ScreenshotWindow screenshot(session_, language);
        screenshot.show();
        QTest::mouseClick(screenshot.readButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!screenshot.Picture().isNull(), 20000);
        ExpectLaidOut(screenshot, QStringLiteral("screenshot_window_") + tag);
    }

    void materialsEditor_data() { smallWindows_data(); }
    void materialsEditor() {
        QFETCH(Language, language);
        MaterialsEditor form(session_, language);
        QVERIFY(OpenFilled(form));
        ExpectLaidOut(form, QStringLiteral("materials_editor_") + LanguageTag(language));
    }
    void objectsEditor_data() { smallWindows_data(); }
    void objectsEditor() {
        QFETCH(Language, language);
        ObjectsEditor form(session_, language);
        QVERIFY(OpenFilled(form));
        ExpectLaidOut(form, QStringLiteral("objects_editor_") + LanguageTag(language));
    }

private:
    ExchangeSession session_;
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
