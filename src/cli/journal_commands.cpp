// The measurement journal from the command line: archives imported into it, its check, and the
// import that follows a download.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "archive/archive_table.h"
#include "archive/curve_store.h"
#include "cli_files.h"
#include "cli_tool.h"
#include "journal_commands.h"

namespace porvel::cli {

namespace {

const QString kImport = QStringLiteral("import");
const QString kCheck = QStringLiteral("check");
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
    int added = 0;
    int known = 0;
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

int RunJournal(const CliContext& context) {
    const QString action = context.arguments.value(0);
    if (action == kImport) return RunJournalImport(context, context.arguments.mid(1));
    if (action == kCheck && context.arguments.size() == 1) return RunJournalCheck(context);
    if (action == kCheck)
        throw CliFailure{kExitUsage, Text(CliText::ExtraArguments, context.language)
                                         .arg(QStringLiteral("journal check"),
                                              context.arguments.mid(1).join(QLatin1Char(' ')))};
    throw CliFailure{kExitUsage, Text(CliText::UnknownJournalAction, context.language).arg(action)};
}

std::vector<QCommandLineOption> JournalOptions(Language) {
    return {};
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
            QStringLiteral("import FILE|FOLDER... | check"),
            {{QStringLiteral("import|check"), CliText::JournalActionArgument}},
            JournalOptions,
            RunJournal,
            false,
            true};
}

}  // namespace porvel::cli
