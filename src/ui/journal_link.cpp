#include "journal_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

namespace porvel {

namespace {

constexpr TextPair kTook = {u"Журнал: новых измерений %1, уже были в нём %2",
                            u"Journal: %1 new measurements, %2 already in it"};
constexpr TextPair kWaiting = {
    u"Журнал не принял измерения (%1); они ждут в %2 и войдут в него при следующей записи",
    u"The journal did not take the measurements (%1); they wait in %2 for its next write"};
constexpr TextPair kNotKept = {u"Журнал не принял измерения: %1",
                               u"The journal did not take the measurements: %1"};
constexpr TextPair kNetwork = {
    u"журнал на сетевом диске (%1), где SQLite не может запирать файл",
    u"the journal is on a network file system (%1), where SQLite's file locks do not hold"};
constexpr TextPair kNewer = {u"журнал записан более новой программой",
                             u"the journal was written by a newer program"};

QString Reason(const JournalWriter::Result& result, Language language) {
    switch (result.state) {
        case Journal::State::NetworkFileSystem:
            return TextIn(kNetwork, language).arg(result.problem);
        case Journal::State::ReadOnly:
            return TextIn(kNewer, language);
        default:
            return result.problem;
    }
}

}  // namespace

JournalLink::JournalLink(const QString& journalPath, const QString& pendingFolder, QObject* parent)
    : QObject(parent),
      pendingFolder_(pendingFolder),
      writer_(std::make_unique<JournalWriter>(journalPath, pendingFolder)) {
    qRegisterMetaType<JournalWriter::Result>();
    qRegisterMetaType<ImportOrigin>();
}

JournalLink::~JournalLink() {
    writer_.reset();  // finishes what it was given; the answers no longer have a listener
}

void JournalLink::Import(const ArchiveTable& table, const CurveStore& curves, int first, int count,
                         const ImportOrigin& origin) {
    ++waiting_;
    QPointer<JournalLink> self(this);
    writer_->Import(IncomingRows(table, curves, first, count), origin, Importer::ThisDesk(),
                    QDateTime::currentDateTimeUtc(),
                    [self, origin](const JournalWriter::Result& result) {
                        // Back to the thread the link lives on; dropped if it is gone by then.
                        QMetaObject::invokeMethod(
                            QCoreApplication::instance(),
                            [self, origin, result] {
                                if (!self) return;
                                --self->waiting_;
                                emit self->Imported(result, origin);
                            },
                            Qt::QueuedConnection);
                    });
}

void JournalLink::WaitIdle() {
    writer_->WaitIdle();
    QCoreApplication::sendPostedEvents(QCoreApplication::instance());
}

QString JournalLink::StatusText(const JournalWriter::Result& result, Language language) const {
    if (result.counts) {
        return TextIn(kTook, language)
            .arg(result.counts->added + result.counts->completed)
            .arg(result.counts->known);
    }
    if (result.waiting)
        return TextIn(kWaiting, language)
            .arg(Reason(result, language), QDir::toNativeSeparators(pendingFolder_));
    return TextIn(kNotKept, language).arg(Reason(result, language));
}

}  // namespace porvel
