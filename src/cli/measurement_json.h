// A measurement's values as JSON, for scripts that should not read the desktop's forms: the date
// and time in ISO 8601, the numbers as numbers, null where a text says none.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

#include "archive/measurement.h"

namespace porvel::cli {

QJsonValue NumberOrNull(const std::optional<double>& value);
QJsonValue NumberOrNull(const std::optional<int>& value);
QJsonObject ValuesJson(const Measurement& values);

}  // namespace porvel::cli
