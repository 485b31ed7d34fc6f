// Importing 10,000 measurements (about 30 MiB of curves) into a new journal, against the floor of
// a bare Qt SQL loop that inserts the same texts and curves into a plain table with the same
// pragmas in one transaction; then the journal file's size against the curves it holds. Then a
// journal of 200,000 measurements: its table opened to the first screen of rows, and each
// keystroke of a filter text to its first screen.
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench_goal.h"
#include "journal/journal.h"
#include "journal/journal_table_model.h"

using namespace porvel;
using Steady = std::chrono::steady_clock;

namespace {

constexpr int kMeasurements = 10000;
constexpr int kCurveWords = 1572;  // 10,000 curves of ~3 KiB: 30 MiB
constexpr int kRounds = 3;
constexpr double kImportGoal = 1.3;
// The file may hold 1.4 x the curve bytes and 300 bytes a measurement.
constexpr double kSizeCurveFactor = 1.4;
constexpr double kSizePerMeasurement = 300;
constexpr int kLargeJournal = 200000;
constexpr int kScreenRows = 40;
constexpr double kOpenGoalMs = 300;
constexpr double kKeystrokeGoalMs = 100;

std::vector<IncomingMeasurement> Measurements(int count, int curveWords) {
    std::vector<IncomingMeasurement> all(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        IncomingMeasurement& in = all[static_cast<std::size_t>(i)];
        const QDateTime taken = QDateTime(QDate(2020, 1, 1), QTime(8, 0)).addSecs(600LL * i);
        in.texts = {QString::number(i + 1),
                    taken.time().toString(QStringLiteral("H:mm")),
                    taken.date().toString(QStringLiteral("dd.MM.yyyy")),
                    QStringLiteral("Объект %1").arg(i % 20),
                    QStringLiteral("Бетон"),
                    QStringLiteral("101,3"),
                    QString::number(1 + (i % 500) / 10.0, 'f', 1).replace('.', ','),
                    QStringLiteral("0,0800"),
                    QStringLiteral("1,2"),
                    QStringLiteral("W%1").arg(2 * (1 + i % 7)),
                    QString::number(curveWords),
                    QStringLiteral("5"),
                    QString::number(i)};
        in.curve.resize(static_cast<std::size_t>(curveWords));
        for (int w = 0; w < curveWords; ++w)
            in.curve[static_cast<std::size_t>(w)] =
                static_cast<std::uint16_t>((i * 7919 + w * 31) & 0xFFFF);
    }
    return all;
}

double Ms(const std::function<void()>& run) {
    const auto start = Steady::now();
    run();
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// The same rows through Qt SQL with nothing of the journal's: no identity, no lookups.
void BareLoop(const QString& path, const std::vector<IncomingMeasurement>& all) {
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        q.exec(QStringLiteral(
            "CREATE TABLE m (id INTEGER PRIMARY KEY, t0 TEXT, t1 TEXT, t2 TEXT, t3 TEXT, t4 TEXT,"
            " t5 TEXT, t6 TEXT, t7 TEXT, t8 TEXT, t9 TEXT, t10 TEXT, t11 TEXT, t12 TEXT, curve "
            "BLOB)"));
        q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        q.prepare(
            QStringLiteral("INSERT INTO m (t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11,"
                           " t12, curve) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const IncomingMeasurement& in : all) {
            for (const QString& text : in.texts) q.addBindValue(text);
            q.addBindValue(QByteArray(reinterpret_cast<const char*>(in.curve.data()),
                                      static_cast<qsizetype>(in.curve.size() * 2)));
            q.exec();
        }
        q.exec(QStringLiteral("COMMIT"));
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::vector<IncomingMeasurement> all = Measurements(kMeasurements, kCurveWords);
    const QTemporaryDir dir;
    double best = 1e300;
    double floorBest = 1e300;
    qint64 size = 0;
    for (int round = 0; round < kRounds; ++round) {
        const QString floorPath = dir.filePath(QStringLiteral("bare%1.sqlite").arg(round));
        floorBest = std::min(floorBest, Ms([&] { BareLoop(floorPath, all); }));
        const QString path = dir.filePath(QStringLiteral("journal%1.sqlite").arg(round));
        best = std::min(best, Ms([&] {
                            Journal journal(path);
                            journal.Import(all, ImportOrigin::Instrument(),
                                           {QStringLiteral("desk"), QStringLiteral("user")},
                                           QDateTime::currentDateTimeUtc());
                        }));
        // The write-ahead log is folded in when the last connection closes.
        size = QFileInfo(path).size();
    }
    const double curveBytes = double(kMeasurements) * kCurveWords * 2;
    const double allowance = kSizeCurveFactor * curveBytes + kSizePerMeasurement * kMeasurements;
    std::printf("import of %d measurements (%.1f MiB of curves): %.0f ms, bare loop %.0f ms\n",
                kMeasurements, curveBytes / (1 << 20), best, floorBest);
    std::printf("journal file %.1f MiB, allowed %.1f MiB\n", size / double(1 << 20),
                allowance / (1 << 20));
    bench::Goal("journal_bench", "import / bare loop", best / floorBest, "x", kImportGoal);
    bench::Goal("journal_bench", "file size / allowance", size / allowance, "x", 1.0);

    // The large journal: short curves, since the table's queries never read them.
    const QString large = dir.filePath(QStringLiteral("large.sqlite"));
    {
        Journal journal(large);
        journal.Import(Measurements(kLargeJournal, 16), ImportOrigin::Instrument(),
                       {QStringLiteral("desk"), QStringLiteral("user")},
                       QDateTime::currentDateTimeUtc());
    }
    auto firstScreen = [](const JournalTableModel& model) {
        for (int r = 0; r < std::min(kScreenRows, model.rowCount()); ++r)
            for (int c = 0; c < model.columnCount(); ++c) model.index(r, c).data();
    };
    double openMs = 1e300;
    double worstKeystrokeMs = 0;
    for (int round = 0; round < kRounds; ++round) {
        Journal journal(large);
        std::unique_ptr<JournalTableModel> model;
        openMs = std::min(openMs, Ms([&] {
                              model = std::make_unique<JournalTableModel>(journal.Database(),
                                                                          Language::Russian);
                              firstScreen(*model);
                          }));
        JournalFilter filter;
        for (const QString& typed :
             {QStringLiteral("о"), QStringLiteral("об"), QStringLiteral("объ"),
              QStringLiteral("объект 1"), QStringLiteral("объект 17")}) {
            filter.text = typed;
            worstKeystrokeMs = std::max(worstKeystrokeMs, Ms([&] {
                                            model->SetFilter(filter);
                                            firstScreen(*model);
                                        }));
        }
    }
    std::printf(
        "journal of %d measurements: opened to its first rows in %.1f ms, "
        "worst filter keystroke %.1f ms\n",
        kLargeJournal, openMs, worstKeystrokeMs);
    bench::Goal("journal_bench", "open 200,000 to first rows", openMs, " ms", kOpenGoalMs);
    bench::Goal("journal_bench", "filter keystroke, worst", worstKeystrokeMs, " ms",
                kKeystrokeGoalMs);
    return 0;
}
