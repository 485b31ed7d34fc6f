// The measurement journal from the command line: archives imported into it, its check, and the
// import that follows a download.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "archive/archive_table.h"
#include "archive/curve_store.h"
#include "cli_files.h"
#include "cli_tool.h"
#include "journal/journal_table_model.h"
#include "journal/pending_imports.h"
#include "journal_commands.h"
#include "measurement_json.h"

namespace porvel::cli {

namespace {

const QString kImport = QStringLiteral("import");
const QString kCheck = QStringLiteral("check");
const QString kList = QStringLiteral("list");
const QString kBackup = QStringLiteral("backup");
const QString kRestore = QStringLiteral("restore");
const QString kText = QStringLiteral("text");
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");

// A date as scripts write it (2026-11-05) or as Russian desktops do (05.11.2026).
QDate DateOption(const CliContext& context, const QString& option) {
    const QString text = context.parser.value(option).trimmed();
    if (text.isEmpty()) return {};
    for (const char* form : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(form));
        if (date.isValid()) return date;
    }
    throw CliFailure{
        kExitUsage,
        Text(CliText::BadDate, context.language).arg(QStringLiteral("--") + option, text)};
}

int RunJournalList(const CliContext& context) {
    const Language language = context.language;
    JournalFilter filter;
    filter.text = context.parser.value(kText);
    filter.from = DateOption(context, kFrom);
    filter.to = DateOption(context, kTo);
    Journal journal(DefaultJournalPath());
    RequireUsable(journal, language);
    QString error;
    const auto entries = LoadEntries(journal.Database(), filter, false, &error);
    if (!entries)
        throw CliFailure{kExitJournalUnusable,
                         Text(CliText::JournalCannotOpen, language)
                             .arg(QDir::toNativeSeparators(journal.Path()), error)};
    const TableTextReader reader;
    if (context.parser.isSet(kJson)) {
        QJsonArray rows;
        for (const JournalEntry& entry : *entries) {
            QJsonArray cells;
            for (int col = 0; col < kShownCells; ++col)
                cells.append(entry.texts[static_cast<std::size_t>(col)]);
            rows.append(QJsonObject{
                {QStringLiteral("id"), entry.id},
                {QStringLiteral("cells"), cells},
                {QStringLiteral("values"), ValuesJson(ReadMeasurement(entry.texts, reader))},
                {QStringLiteral("source"), entry.source},
                {QStringLiteral("desk"), entry.desk},
                {QStringLiteral("user"), entry.user},
                {QStringLiteral("imported"), entry.imported.toUTC().toString(Qt::ISODate)}});
        }
        PrintOut(
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("measurements"), rows}})
                                  .toJson(QJsonDocument::Compact)) +
                QLatin1Char('\n'),
            language);
        return kExitOk;
    }
    QString text;
    for (const JournalEntry& entry : *entries) {
        QStringList fields{QString::number(entry.id)};
        for (int col = 0; col < kShownCells; ++col)
            fields << entry.texts[static_cast<std::size_t>(col)].simplified();
        fields << entry.source << entry.desk
               << entry.imported.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    PrintOut(text, language);
    return kExitOk;
}

int RunJournalBackup(const CliContext& context, const QString& target) {
    const Language language = context.language;
    CheckWritableTarget(target, language);
    if (QFileInfo::exists(target))
        throw CliFailure{
            kExitCannotWrite,
            Text(CliText::TargetExists, language).arg(QDir::toNativeSeparators(target))};
    Journal journal(DefaultJournalPath());
    RequireUsable(journal, language);
    QString error;
    if (!journal.BackUp(QFileInfo(target).absoluteFilePath(), &error))
        FailWrite(target, error, language);
    PrintError(Text(CliText::Written, language).arg(QDir::toNativeSeparators(target)));
    return kExitOk;
}

int RunJournalRestore(const CliContext& context, const QString& backup) {
    const Language language = context.language;
    QString kept;
    QString error;
    if (!Journal::Restore(DefaultJournalPath(), backup, &kept, &error))
        throw CliFailure{
            kExitCannotRead,
            Text(CliText::NotRestored, language).arg(QDir::toNativeSeparators(backup), error)};
    PrintError(Text(CliText::Restored, language)
                   .arg(QDir::toNativeSeparators(backup), QDir::toNativeSeparators(kept)));
    return kExitOk;
}
const QString kArchiveSuffix = QStringLiteral("wpa");

// The archive files a path names: the file itself, or every .wpa under the folder, in order.
QStringList ArchivesUnder(const QString& path) {
    const QFileInfo info(path);
    if (!info.isDir()) return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (QFileInfo(file).suffix().compare(kArchiveSuffix, Qt::CaseInsensitive) == 0)
            files << file;
    }
    files.sort();
    return files;
}

int RunJournalImport(const CliContext& context, const QStringList& paths) {
    const Language language = context.language;
    if (paths.isEmpty())
        throw CliFailure{kExitUsage,
                         Text(CliText::MissingArgument, language)
                             .arg(QStringLiteral("journal import"), QStringLiteral("FILE|FOLDER"))};
    Journal journal(DefaultJournalPath());
    RequireWritable(journal, language);
    const Importer importer = Importer::ThisDesk();
    // Batches an earlier download could not add come in first.
    const PendingOutcome earlier = ImportPending(journal, DefaultPendingFolder());
    int added = earlier.counts.added + earlier.counts.completed;
    int known = earlier.counts.known;
    int failed = 0;
    for (const QString& path : paths) {
        const QStringList files = ArchivesUnder(path);
        if (files.isEmpty()) PrintError(Text(CliText::NoArchivesIn, language).arg(path));
        for (const QString& file : files) {
            ArchiveTable table;
            CurveStore curves;
            try {
                OpenArchive(file, table, curves, language);
            } catch (const CliFailure& failure) {
                // One unreadable file does not keep the others out.
                PrintError(failure.message);
                ++failed;
                continue;
            }
            const auto counts = ImportRows(journal, table, curves, 1,
                                           ImportOrigin::File(QFileInfo(file).absoluteFilePath()),
                                           importer, language);
            added += counts.added + counts.completed;
            known += counts.known;
        }
    }
    PrintOut(Text(CliText::JournalImported, language)
                     .arg(QString::number(added), QString::number(known)) +
                 QLatin1Char('\n'),
             language);
    return failed > 0 ? kExitCannotRead : kExitOk;
}

int RunJournalCheck(const CliContext& context) {
    const Language language = context.language;
    Journal journal(DefaultJournalPath());
    RequireUsable(journal, language);
    const QString shown = QDir::toNativeSeparators(journal.Path());
    const QString result = journal.Check(true);
    if (result != QLatin1String("ok"))
        throw CliFailure{kExitJournalUnusable,
                         Text(CliText::JournalDamaged, language).arg(shown, result)};
    PrintOut(Text(CliText::JournalSound, language).arg(shown) + QLatin1Char('\n'), language);
    return kExitOk;
}

// The arguments after the action: exactly `count` of them, `name` naming them when missing.
QStringList ActionArguments(const CliContext& context, int count, const QString& name) {
    const QStringList rest = context.arguments.mid(1);
    const QString action = QStringLiteral("journal ") + context.arguments.value(0);
    if (rest.size() < count)
        throw CliFailure{kExitUsage,
                         Text(CliText::MissingArgument, context.language).arg(action, name)};
    if (rest.size() > count)
        throw CliFailure{kExitUsage, Text(CliText::ExtraArguments, context.language)
                                         .arg(action, rest.mid(count).join(QLatin1Char(' ')))};
    return rest;
}

int RunJournal(const CliContext& context) {
    const QString action = context.arguments.value(0);
    if (action == kImport) return RunJournalImport(context, context.arguments.mid(1));
    if (action == kCheck) {
        ActionArguments(context, 0, {});
        return RunJournalCheck(context);
    }
    if (action == kList) {
        ActionArguments(context, 0, {});
        return RunJournalList(context);
    }
    if (action == kBackup)
        return RunJournalBackup(context, ActionArguments(context, 1, QStringLiteral("FILE"))[0]);
    if (action == kRestore)
        return RunJournalRestore(context, ActionArguments(context, 1, QStringLiteral("FILE"))[0]);
    throw CliFailure{kExitUsage, Text(CliText::UnknownJournalAction, context.language).arg(action)};
}

std::vector<QCommandLineOption> JournalOptions(Language language) {
    return {{kText, Text(CliText::JournalTextOption, language), QStringLiteral("T")},
            {kFrom, Text(CliText::JournalFromOption, language), QStringLiteral("D")},
            {kTo, Text(CliText::JournalToOption, language), QStringLiteral("D")},
            {kJson, Text(CliText::JsonOption, language)}};
}

}  // namespace

void RequireUsable(const Journal& journal, Language language) {
    const QString shown = QDir::toNativeSeparators(journal.Path());
    switch (journal.GetState()) {
        case Journal::State::Writable:
        case Journal::State::ReadOnly:
            break;
        case Journal::State::NetworkFileSystem:
            throw CliFailure{
                kExitJournalUnusable,
                Text(CliText::JournalOnNetwork, language).arg(shown, journal.Problem())};
        case Journal::State::CannotOpen:
            throw CliFailure{
                kExitJournalUnusable,
                Text(CliText::JournalCannotOpen, language).arg(shown, journal.Problem())};
    }
    if (!journal.SetAside().isEmpty())
        PrintError(Text(CliText::JournalSetAside, language)
                       .arg(QDir::toNativeSeparators(journal.SetAside())));
}

void RequireWritable(const Journal& journal, Language language) {
    RequireUsable(journal, language);
    if (journal.GetState() == Journal::State::ReadOnly)
        throw CliFailure{kExitJournalReadOnly,
                         Text(CliText::JournalNewer, language)
                             .arg(QDir::toNativeSeparators(journal.Path()), journal.Problem())};
}

ImportCounts ImportRows(Journal& journal, const ArchiveTable& table, const CurveStore& curves,
                        int first, const ImportOrigin& origin, const Importer& importer,
                        Language language) {
    QString error;
    const auto counts =
        journal.Import(IncomingRows(table, curves, first, table.GridRowCount() - first), origin,
                       importer, QDateTime::currentDateTimeUtc(), &error);
    if (!counts)
        throw CliFailure{kExitJournalUnusable,
                         Text(CliText::JournalNotImported, language).arg(error)};
    return *counts;
}

CliCommand JournalCommand() {
    return {QStringLiteral("journal"),
            CliText::JournalSummary,
            QStringLiteral("import FILE|FOLDER... | list [--text T] [--from D] [--to D] [--json] | "
                           "check | backup FILE | restore FILE"),
            {{QStringLiteral("ACTION"), CliText::JournalActionArgument}},
            JournalOptions,
            RunJournal,
            false,
            true};
}

}  // namespace porvel::cli
