// What makes two imports the same measurement: the minute it was taken and its curve words
// exactly as the instrument stored them. Names and m are not part of it: the names follow the
// language and the instrument's lists at the time of reading, and m is rounded in the table.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <cstddef>
#include <cstdint>

namespace porvel {

// SHA-256 of the curve words as little-endian bytes, as the instrument and the file keep them
// (end marker and checksum included). Empty for a measurement without its curve.
QByteArray CurveDigest(const std::uint16_t* words, std::size_t count);

// "yyyy-MM-ddTHH:mm", written by hand so that no desktop setting changes it. A date or time
// that did not read keeps its texts, marked so that it never equals a real minute.
QString MinuteKey(QDate date, QTime time, const QString& dateText, const QString& timeText);

}  // namespace porvel
