#include "journal_schema.h"

namespace porvel {

namespace {

// Version 1. A measurement row keeps the 13 texts it came with, its curve words have a table of
// their own (so that a search over 200,000 rows reads rows of a few hundred bytes); `taken`,
// `number` and the numbers are read from those texts for finding and sorting, and `folded` is
// the case-folded object and material, since SQLite folds Latin letters only. Two partial
// unique keys make an import idempotent: the minute with the curve's digest, and, for a
// measurement that came without its curve, the minute with its number.
const QStringList kVersion1 = {
    QStringLiteral("CREATE TABLE measurement ("
                   " id INTEGER PRIMARY KEY,"
                   " taken TEXT NOT NULL,"
                   " curve_sha256 BLOB,"
                   " number INTEGER,"
                   " atmosphere REAL, m REAL, a REAL, h REAL,"
                   " grade INTEGER,"
                   " folded TEXT NOT NULL,"
                   " number_text TEXT NOT NULL, time_text TEXT NOT NULL, date_text TEXT NOT NULL,"
                   " object TEXT NOT NULL, material TEXT NOT NULL, atmosphere_text TEXT NOT NULL,"
                   " m_text TEXT NOT NULL, a_text TEXT NOT NULL, h_text TEXT NOT NULL,"
                   " grade_text TEXT NOT NULL, curve_length_text TEXT NOT NULL,"
                   " sample_rate_text TEXT NOT NULL, slot_text TEXT NOT NULL,"
                   " source TEXT NOT NULL, desk TEXT NOT NULL, user_name TEXT NOT NULL,"
                   " imported_at TEXT NOT NULL)"),
    QStringLiteral("CREATE UNIQUE INDEX measurement_identity ON measurement(taken, curve_sha256)"
                   " WHERE curve_sha256 IS NOT NULL"),
    QStringLiteral("CREATE UNIQUE INDEX measurement_provisional ON measurement(taken, number)"
                   " WHERE curve_sha256 IS NULL"),
    QStringLiteral("CREATE INDEX measurement_taken ON measurement(taken, number)"),
    QStringLiteral("CREATE TABLE curve ("
                   " measurement_id INTEGER PRIMARY KEY REFERENCES measurement(id),"
                   " words BLOB NOT NULL)"),
    QStringLiteral("CREATE TRIGGER curve_kept_as_imported BEFORE UPDATE ON curve BEGIN"
                   " SELECT RAISE(ABORT, 'journal curves are kept as imported'); END"),
    QStringLiteral("CREATE TRIGGER curve_never_deleted BEFORE DELETE ON curve BEGIN"
                   " SELECT RAISE(ABORT, 'journal curves are never deleted'); END"),
    // Every change after the import, and every later sighting, as one row that is never
    // changed: who, when, what, the old and the new value, and why.
    QStringLiteral("CREATE TABLE event ("
                   " id INTEGER PRIMARY KEY,"
                   " measurement_id INTEGER REFERENCES measurement(id),"
                   " kind TEXT NOT NULL,"
                   " at TEXT NOT NULL, desk TEXT NOT NULL, user_name TEXT NOT NULL,"
                   " source TEXT NOT NULL DEFAULT '',"
                   " field TEXT, old_value TEXT, new_value TEXT, reason TEXT)"),
    QStringLiteral("CREATE INDEX event_measurement ON event(measurement_id)"),
    QStringLiteral("CREATE TRIGGER event_kept_as_written BEFORE UPDATE ON event BEGIN"
                   " SELECT RAISE(ABORT, 'journal events are never changed'); END"),
    QStringLiteral("CREATE TRIGGER event_never_deleted BEFORE DELETE ON event BEGIN"
                   " SELECT RAISE(ABORT, 'journal events are never deleted'); END"),
    QStringLiteral("CREATE TRIGGER measurement_never_deleted BEFORE DELETE ON measurement BEGIN"
                   " SELECT RAISE(ABORT, 'journal measurements are never deleted'); END"),
    // The one change a measurement takes: the curve it came without, once.
    QStringLiteral(
        "CREATE TRIGGER measurement_kept_as_imported BEFORE UPDATE ON measurement"
        " WHEN OLD.curve_sha256 IS NOT NULL OR NEW.curve_sha256 IS NULL"
        " OR NEW.taken IS NOT OLD.taken OR NEW.number IS NOT OLD.number"
        " OR NEW.number_text IS NOT OLD.number_text OR NEW.time_text IS NOT OLD.time_text"
        " OR NEW.date_text IS NOT OLD.date_text OR NEW.object IS NOT OLD.object"
        " OR NEW.material IS NOT OLD.material OR NEW.atmosphere_text IS NOT OLD.atmosphere_text"
        " OR NEW.m_text IS NOT OLD.m_text OR NEW.a_text IS NOT OLD.a_text"
        " OR NEW.h_text IS NOT OLD.h_text OR NEW.grade_text IS NOT OLD.grade_text"
        " OR NEW.source IS NOT OLD.source OR NEW.desk IS NOT OLD.desk"
        " OR NEW.user_name IS NOT OLD.user_name OR NEW.imported_at IS NOT OLD.imported_at"
        " BEGIN SELECT RAISE(ABORT, 'journal measurements are kept as imported'); END"),
};

}  // namespace

const std::vector<QStringList>& JournalMigrations() {
    static const std::vector<QStringList> migrations = {kVersion1};
    return migrations;
}

}  // namespace porvel
