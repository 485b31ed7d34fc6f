#include "measurement_identity.h"

#include <openssl/evp.h>

#include <QtEndian>
#include <vector>

namespace porvel {

// OpenSSL's SHA-256 uses the processor's SHA instructions where there are any: ten times the
// speed of a portable one, which matters for an import of thousands of curves.
QByteArray CurveDigest(const std::uint16_t* words, std::size_t count) {
    if (words == nullptr || count == 0) return {};
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(words);
    std::vector<std::uint16_t> little;
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
        little.assign(words, words + count);
        for (auto& word : little) word = qToLittleEndian(word);
        bytes = reinterpret_cast<const unsigned char*>(little.data());
    }
    if (EVP_Digest(bytes, count * sizeof(std::uint16_t),
                   reinterpret_cast<unsigned char*>(digest.data()), &size, EVP_sha256(),
                   nullptr) != 1)
        return {};
    digest.resize(static_cast<qsizetype>(size));
    return digest;
}

namespace {

void AppendDigits(QString& out, int value, int width) {
    QString digits = QString::number(value);
    if (digits.size() < width) out += QString(width - digits.size(), QLatin1Char('0'));
    out += digits;
}

}  // namespace

QString MinuteKey(QDate date, QTime time, const QString& dateText, const QString& timeText) {
    if (!date.isValid() || !time.isValid()) {
        return QStringLiteral("?") + dateText + QLatin1Char(' ') + timeText;
    }
    QString key;
    key.reserve(16);
    AppendDigits(key, date.year(), 4);
    key += QLatin1Char('-');
    AppendDigits(key, date.month(), 2);
    key += QLatin1Char('-');
    AppendDigits(key, date.day(), 2);
    key += QLatin1Char('T');
    AppendDigits(key, time.hour(), 2);
    key += QLatin1Char(':');
    AppendDigits(key, time.minute(), 2);
    return key;
}

}  // namespace porvel
