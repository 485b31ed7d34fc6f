// The journal's answers come back on the main thread while its event loop turns, and say in the
// status bar what the journal took, or where the measurements wait.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "table_rows_builder.h"
#include "ui/journal_link.h"

namespace porvel {

class JournalLinkTest : public QObject {
    Q_OBJECT
private slots:
    void answersOnTheMainThreadAndSaysWhatItTook() {
        QTemporaryDir dir;
        ArchiveTable table;
        CurveStore curves;
        testing::FillColumn(table, column::kM, {"12,5", "13", "14"});
        for (int slot = 0; slot < 3; ++slot) {
            const std::uint16_t words[] = {std::uint16_t(slot), 0xFFFF, 7};
            curves.StoreBlock(slot, reinterpret_cast<const std::uint8_t*>(words), 3);
        }
        JournalLink link(dir.filePath("porvel/journal.sqlite"), dir.filePath("pending"));
        QSignalSpy answers(&link, &JournalLink::Imported);
        link.Import(table, curves, 1, 3, ImportOrigin::Instrument());
        link.Import(table, curves, 1, 3, ImportOrigin::File("/a/b.wpa"));
        QCOMPARE(link.Waiting(), 2);
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(link.Waiting(), 0);
        const auto first = answers[0][0].value<JournalWriter::Result>();
        const auto second = answers[1][0].value<JournalWriter::Result>();
        QCOMPARE(answers[1][1].value<ImportOrigin>().path, QStringLiteral("/a/b.wpa"));
        QCOMPARE(link.StatusText(first, Language::Russian),
                 QStringLiteral("Журнал: новых измерений 3, уже были в нём 0"));
        QCOMPARE(link.StatusText(second, Language::English),
                 QStringLiteral("Journal: 0 new measurements, 3 already in it"));
    }

    void saysWhereTheMeasurementsWaitWhenTheJournalRefuses() {
        QTemporaryDir dir;
        const QString journal = dir.filePath("porvel/journal.sqlite");
        QVERIFY(QDir().mkpath(journal));  // a folder where the file should be
        ArchiveTable table;
        CurveStore curves;
        testing::FillColumn(table, column::kM, {"12,5"});
        JournalLink link(journal, dir.filePath("pending"));
        QSignalSpy answers(&link, &JournalLink::Imported);
        link.Import(table, curves, 1, 1, ImportOrigin::Instrument());
        QTRY_COMPARE(answers.size(), 1);
        const QString status =
            link.StatusText(answers[0][0].value<JournalWriter::Result>(), Language::English);
        QVERIFY2(status.contains(QDir::toNativeSeparators(dir.filePath("pending"))),
                 qPrintable(status));
    }
};

}  // namespace porvel

QTEST_MAIN(porvel::JournalLinkTest)
#include "journal_link_test.moc"
