#include "measurement_json.h"

#include <QDateTime>

namespace porvel::cli {

QJsonValue NumberOrNull(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue NumberOrNull(const std::optional<int>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonObject ValuesJson(const Measurement& values) {
    QJsonValue when;
    if (values.date.isValid() && values.time.isValid())
        when = QDateTime(values.date, values.time).toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
    return {{QStringLiteral("number"), NumberOrNull(values.number)},
            {QStringLiteral("dateTime"), when},
            {QStringLiteral("atmosphere"), NumberOrNull(values.atmosphere)},
            {QStringLiteral("m"), NumberOrNull(values.m)},
            {QStringLiteral("a"), NumberOrNull(values.a)},
            {QStringLiteral("h"), NumberOrNull(values.h)},
            {QStringLiteral("grade"), NumberOrNull(values.grade)}};
}

}  // namespace porvel::cli
