// The journal on a real SQLite file: one measurement stays one measurement across reads,
// languages and desktops; a read without curves is completed later; what was imported is never
// rewritten; a damaged or newer journal is never overwritten.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <cstdio>
#include <functional>
#include <mutex>
#include <set>

#include "journal/file_system_check.h"
#include "journal/journal.h"
#include "journal/journal_table_model.h"
#include "journal/journal_writer.h"
#include "journal/pending_imports.h"
#include "journal/measurement_identity.h"

namespace porvel {
namespace {

IncomingMeasurement Reading(int number, const QString& time, const QString& object,
                            const QString& m, std::vector<std::uint16_t> curve) {
    IncomingMeasurement in;
    in.texts = {QString::number(number),
                time,
                QStringLiteral("05.11.2026"),
                object,
                QStringLiteral("Бетон"),
                QStringLiteral("101,3"),
                m,
                QStringLiteral("0,0800"),
                QStringLiteral("1,2"),
                QStringLiteral("W8"),
                QString::number(curve.size()),
                QStringLiteral("5"),
                QString::number(number - 1)};
    in.curve = std::move(curve);
    return in;
}

const QDateTime kAt(QDate(2026, 12, 11), QTime(9, 30), Qt::UTC);

class JournalTest : public ::testing::Test {
protected:
    QString Path() const { return dir_.filePath(QStringLiteral("porvel/journal.sqlite")); }
    ImportCounts Import(Journal& journal, const std::vector<IncomingMeasurement>& rows,
                        const ImportOrigin& origin = ImportOrigin::Instrument()) {
        QString error;
        auto counts = journal.Import(rows, origin, {QStringLiteral("desk1"), QStringLiteral("op")},
                                     kAt, &error);
        EXPECT_TRUE(counts) << error.toStdString();
        return counts.value_or(ImportCounts{});
    }
    // Raw SQL on the file, as anything but the journal's own code would reach it: the error,
    // or the first value it gives in `value`.
    QString Exec(const QString& sql, QVariant* value = nullptr) {
        const QString name = QUuid::createUuid().toString();
        QString error;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(Path());
            db.open();
            QSqlQuery query(db);
            if (!query.exec(sql)) error = query.lastError().text();
            if (value && query.next()) *value = query.value(0);
        }
        QSqlDatabase::removeDatabase(name);
        return error;
    }
    QTemporaryDir dir_;
};

TEST_F(JournalTest, SameMeasurementInAnotherLanguageOrFileIsSeenNotAdded) {
    Journal journal(Path());
    ASSERT_TRUE(journal.IsWritable()) << journal.Problem().toStdString();
    const std::vector<IncomingMeasurement> read = {
        Reading(1, "10:00", "Плита", "12,5", {1, 2, 3, 0xFFFF, 0x1234}),
        Reading(2, "10:05", "Плита", "13,0", {4, 5, 0xFFFF, 0x4321}),
        Reading(3, "10:05", "Плита", "13,0", {4, 6, 0xFFFF, 0x4321}),  // same minute, other curve
    };
    const ImportCounts first = Import(journal, read);
    EXPECT_EQ(first.added, 3);

    // The same measurements read in English after a list edit, and from the saved file with m
    // rounded otherwise: names and m are no part of the identity.
    std::vector<IncomingMeasurement> again = read;
    for (auto& row : again) {
        row.texts[column::kObject] = QStringLiteral("Slab");
        row.texts[column::kM] = QStringLiteral("12.50");
    }
    const ImportCounts second = Import(journal, again, ImportOrigin::File("/home/op/day.wpa"));
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(second.known, 3);
    EXPECT_EQ(journal.MeasurementCount(), 3);
    EXPECT_EQ(journal.EventCount(QStringLiteral("seen")), 3);

    // Rows without a number hold no measurement.
    IncomingMeasurement blank = Reading(4, "11:00", "Плита", "1", {7, 0xFFFF, 1});
    blank.texts[column::kNumber].clear();
    EXPECT_EQ(Import(journal, {blank}).skipped, 1);
    EXPECT_EQ(journal.MeasurementCount(), 3);
}

TEST_F(JournalTest, MeasurementWithoutCurveIsCompletedByALaterRead) {
    Journal journal(Path());
    const IncomingMeasurement whole = Reading(7, "12:00", "Плита", "12,5", {9, 8, 0xFFFF, 7});
    IncomingMeasurement partial = whole;
    partial.curve.clear();

    EXPECT_EQ(Import(journal, {partial}).added, 1);
    EXPECT_EQ(Import(journal, {partial}).known, 1);
    const ImportCounts completed = Import(journal, {whole});
    EXPECT_EQ(completed.completed, 1);
    EXPECT_EQ(completed.added, 0);
    // Once complete, the whole read and a partial one are both the same measurement.
    EXPECT_EQ(Import(journal, {whole, partial}).known, 2);
    EXPECT_EQ(journal.MeasurementCount(), 1);
    EXPECT_EQ(journal.EventCount(QStringLiteral("completed")), 1);
    QVariant words;
    EXPECT_EQ(Exec("SELECT hex(words) FROM curve", &words), "");
    EXPECT_EQ(words.toString(), "09000800FFFF0700");
}

TEST_F(JournalTest, ImportedValuesAndEventsCannotBeChangedOrRemoved) {
    {
        Journal journal(Path());
        Import(journal, {Reading(1, "10:00", "Плита", "12,5", {1, 0xFFFF, 2})});
        Import(journal, {Reading(1, "10:00", "Плита", "12,5", {1, 0xFFFF, 2})});
    }
    EXPECT_FALSE(Exec("UPDATE measurement SET object = 'x'").isEmpty());
    EXPECT_FALSE(Exec("UPDATE measurement SET curve_sha256 = NULL").isEmpty());
    EXPECT_FALSE(Exec("DELETE FROM measurement").isEmpty());
    EXPECT_FALSE(Exec("UPDATE curve SET words = x'00'").isEmpty());
    EXPECT_FALSE(Exec("DELETE FROM curve").isEmpty());
    EXPECT_FALSE(Exec("UPDATE event SET kind = 'x'").isEmpty());
    EXPECT_FALSE(Exec("DELETE FROM event").isEmpty());
    Journal journal(Path());
    EXPECT_EQ(journal.MeasurementCount(), 1);
    EXPECT_EQ(journal.EventCount(), 1);
}

TEST_F(JournalTest, DamagedJournalIsSetAsideAndNewerOneOnlyRead) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path()).absolutePath()));
    {
        QFile garbage(Path());
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(8192, 'x'));
    }
    {
        Journal journal(Path());
        EXPECT_TRUE(journal.IsWritable()) << journal.Problem().toStdString();
        ASSERT_FALSE(journal.SetAside().isEmpty());
        QFile kept(journal.SetAside());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray(8192, 'x'));
        Import(journal, {Reading(1, "10:00", "Плита", "12,5", {1, 0xFFFF, 2})});
    }
    ASSERT_TRUE(Exec("PRAGMA user_version = 99").isEmpty());
    Journal newer(Path());
    EXPECT_EQ(newer.GetState(), Journal::State::ReadOnly);
    EXPECT_EQ(newer.Problem(), QStringLiteral("99"));
    EXPECT_EQ(newer.MeasurementCount(), 1);
    QString error;
    EXPECT_FALSE(newer.Import({Reading(2, "10:00", "Плита", "1", {3, 0xFFFF, 2})},
                              ImportOrigin::Instrument(), {}, kAt, &error));
}

// A batch of measurements none of which the journal has yet: `batch` numbers the minutes.
std::vector<IncomingMeasurement> Batch(int batch, int count) {
    std::vector<IncomingMeasurement> rows;
    for (int i = 0; i < count; ++i) {
        const QDateTime taken =
            QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(60LL * (batch * count + i));
        std::vector<std::uint16_t> curve(4000, static_cast<std::uint16_t>(i));
        IncomingMeasurement in =
            Reading(i + 1, taken.time().toString("H:mm"), "Плита", "1", std::move(curve));
        in.texts[column::kDate] = taken.date().toString("dd.MM.yyyy");
        rows.push_back(std::move(in));
    }
    return rows;
}

constexpr int kChildBatch = 300;
constexpr const char* kChildJournal = "PORVEL_JOURNAL_TEST_CHILD";

// Run by KilledImportLeavesAllOrNone in a child process: imports batch after batch, telling
// each commit, until it is killed.
TEST(JournalChild, ImportsUntilKilled) {
    if (qEnvironmentVariableIsEmpty(kChildJournal)) GTEST_SKIP() << "run by the killing test";
    Journal journal(qEnvironmentVariable(kChildJournal));
    for (int batch = 0;; ++batch) {
        QString error;
        ASSERT_TRUE(
            journal.Import(Batch(batch, kChildBatch), ImportOrigin::Instrument(), {}, kAt, &error))
            << error.toStdString();
        std::printf("committed\n");
        std::fflush(stdout);
    }
}

TEST_F(JournalTest, KilledImportLeavesAllOrNone) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildJournal, Path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=JournalChild.ImportsUntilKilled"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray told;
    while (told.count("committed") < 2 && child.state() == QProcess::Running) {
        child.waitForReadyRead(5000);
        told += child.readAllStandardOutput();
    }
    QThread::msleep(40);  // into the next batch
    child.kill();         // SIGKILL: nothing of the child runs after it
    child.waitForFinished();
    ASSERT_GE(told.count("committed"), 2) << told.toStdString();

    Journal journal(Path());
    ASSERT_TRUE(journal.IsWritable());
    EXPECT_EQ(journal.Check(false), "ok");
    const qint64 count = journal.MeasurementCount();
    EXPECT_GE(count, 2 * kChildBatch);
    EXPECT_EQ(count % kChildBatch, 0) << count;
}

TEST_F(JournalTest, WriterImportsInOrderOffTheCallersThread) {
    std::vector<JournalWriter::Result> results;
    std::mutex mutex;
    {
        JournalWriter writer(Path(), dir_.filePath("pending"));
        for (int batch : {0, 0, 1}) {
            writer.Import(Batch(batch, 5), ImportOrigin::Instrument(), {}, kAt,
                          [&](const JournalWriter::Result& result) {
                              std::lock_guard<std::mutex> lock(mutex);
                              results.push_back(result);
                          });
        }
    }  // the writer finishes what it was given before it goes
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].counts->added, 5)
        << results[0].problem.toStdString() << " skipped " << results[0].counts->skipped
        << " known " << results[0].counts->known;
    EXPECT_EQ(results[1].counts->known, 5);
    EXPECT_EQ(results[2].counts->added, 5);
    EXPECT_EQ(results[2].state, Journal::State::Writable);
}

TEST_F(JournalTest, TableFiltersAndSortsAsAReferenceFilterDoes) {
    Journal journal(Path());
    const QStringList objects = {"Плита П-3", "ПЛИТА п-4", "Slab 5%", "Свая"};
    std::vector<IncomingMeasurement> rows;
    for (int i = 0; i < 400; ++i) {
        IncomingMeasurement in =
            Reading(i + 1, QStringLiteral("%1:%2").arg(i / 60 % 24).arg(i % 60, 2, 10, QChar('0')),
                    objects[i % 4], QString::number(50 - i % 37), {std::uint16_t(i), 0xFFFF, 1});
        in.texts[column::kDate] = QDate(2026, 1, 1).addDays(i % 90).toString("dd.MM.yyyy");
        rows.push_back(std::move(in));
    }
    rows[7].texts[column::kDate] = "сорок";  // no date: in no range
    Import(journal, rows);

    const QDate from(2026, 2, 1), to(2026, 2, 28);
    auto numbersShown = [](JournalTableModel& model) {
        std::set<int> numbers;
        for (int r = 0; r < model.rowCount(); ++r)
            numbers.insert(model.index(r, column::kNumber).data().toInt());
        return numbers;
    };
    JournalTableModel model(journal.Database(), Language::English);
    EXPECT_EQ(model.Total(), 400);
    for (const auto& [filter, passes] :
         std::vector<std::pair<JournalFilter, std::function<bool(const IncomingMeasurement&)>>>{
             {{"плита", from, to, {}, {}, {}},
              [&](const IncomingMeasurement& in) {
                  const QDate d = QDate::fromString(in.texts[column::kDate], "dd.MM.yyyy");
                  return in.texts[column::kObject].contains("плита", Qt::CaseInsensitive) &&
                         d >= from && d <= to;
              }},
             {{"5%", {}, {}, {}, {}, {}},
              [](const IncomingMeasurement& in) { return in.texts[column::kObject] == "Slab 5%"; }},
             {{{}, {}, to, "Свая", {}, {}},
              [&](const IncomingMeasurement& in) {
                  const QDate d = QDate::fromString(in.texts[column::kDate], "dd.MM.yyyy");
                  return in.texts[column::kObject] == "Свая" && d.isValid() && d <= to;
              }},
         }) {
        std::set<int> reference;
        for (const auto& in : rows)
            if (passes(in)) reference.insert(in.texts[column::kNumber].toInt());
        model.SetFilter(filter);
        EXPECT_EQ(numbersShown(model), reference) << filter.text.toStdString();
        EXPECT_EQ(model.Shown(), qint64(reference.size()));
    }
    // m sorts as a number, not as text ("9" after "50").
    model.SetFilter({});
    model.sort(column::kM, Qt::AscendingOrder);
    double last = -1;
    for (int r = 0; r < model.rowCount(); ++r) {
        const double m = model.index(r, column::kM).data().toDouble();
        ASSERT_GE(m, last) << r;
        last = m;
    }
    EXPECT_TRUE(model.Error().isEmpty()) << model.Error().toStdString();
}

TEST_F(JournalTest, BatchTheJournalCannotTakeWaitsAndComesInNextTime) {
    // A folder where the journal's file should be: no SQLite can open it, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(Path()));
    std::vector<JournalWriter::Result> results;
    auto keep = [&](const JournalWriter::Result& result) { results.push_back(result); };
    {
        JournalWriter writer(Path(), dir_.filePath("pending"));
        writer.Import(Batch(0, 4), ImportOrigin::File("/a/day.wpa"), {"desk1", "op"}, kAt, keep);
        writer.WaitIdle();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].counts);
        EXPECT_TRUE(results[0].waiting) << results[0].problem.toStdString();
        EXPECT_EQ(PendingFiles(dir_.filePath("pending")).size(), 1);

        ASSERT_TRUE(QDir().rmdir(Path()));
        writer.Import(Batch(1, 3), ImportOrigin::Instrument(), {}, kAt, keep);
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].broughtIn, 1);
    EXPECT_EQ(results[1].counts->added, 3);
    EXPECT_TRUE(PendingFiles(dir_.filePath("pending")).isEmpty());
    Journal journal(Path());
    EXPECT_EQ(journal.MeasurementCount(), 7);
    // The waiting batch kept where it came from and who brought it.
    QVariant source;
    Exec("SELECT source || ' ' || desk FROM measurement ORDER BY taken LIMIT 1", &source);
    EXPECT_EQ(source.toString(), "file:/a/day.wpa desk1");
}

TEST(MeasurementIdentity, DigestOfStoredWordsAndMinuteKey) {
    const std::uint16_t words[] = {0x0001, 0x1234, 0xFFFF};
    EXPECT_EQ(CurveDigest(words, 3).toHex(),
              "7013c328844f4d0c188aeaf10aca71e60a8baa32c0412e4a6b5759a613a08f86");
    EXPECT_TRUE(CurveDigest(words, 0).isEmpty());
    EXPECT_EQ(MinuteKey(QDate(987, 1, 2), QTime(3, 4, 59), "", ""), "0987-01-02T03:04");
    EXPECT_EQ(MinuteKey(QDate(), QTime(3, 4), "сорок", "3:04"), "?сорок 3:04");
}

TEST(NetworkFileSystem, RefusesNetworkTypesPassesLocalOnes) {
    for (std::uint64_t magic : {0x6969ull, 0x517Bull, 0xFF534D42ull, 0xFE534D42ull, 0x01021997ull,
                                0x00C36400ull, 0x5346414Full})
        EXPECT_TRUE(NetworkFileSystemName(magic, u"")) << std::hex << magic;
    const std::uint64_t kFuse = 0x65735546;
    EXPECT_EQ(NetworkFileSystemName(kFuse, u"fuse.sshfs"), QStringLiteral("fuse.sshfs"));
    EXPECT_FALSE(NetworkFileSystemName(kFuse, u"fuse.archivemount"));
    EXPECT_FALSE(NetworkFileSystemName(0xEF53, u"ext4"));
    EXPECT_FALSE(NetworkFileSystemName(0x01021994, u"tmpfs"));

    const QString mounts = QStringLiteral(
        "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "40 22 0:45 / /home/op/lab\\040share rw - fuse.sshfs op@lab:/ rw\n"
        "41 22 0:46 / /home/op/lab rw shared:5 - tmpfs tmpfs rw\n");
    EXPECT_EQ(MountTypeOf("/home/op/lab share/j", mounts), "fuse.sshfs");
    EXPECT_EQ(MountTypeOf("/home/op/lab/j", mounts), "tmpfs");
    EXPECT_EQ(MountTypeOf("/home/op/labx", mounts), "ext4");
}

}  // namespace
}  // namespace porvel
