#include "platform/report/data_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vmz::report {

std::optional<DataFile> DataFile::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("자료 파일을 열 수 없습니다: %1").arg(path);
        return std::nullopt;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = QStringLiteral("자료 파일의 형식이 잘못되었습니다: %1 (%2)")
                         .arg(path, parseError.errorString());
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    DataFile data;
    data.hasRows = root.contains(QStringLiteral("rows"));
    for (const auto &row : root.value(QStringLiteral("rows")).toArray())
        data.rows.push_back(row.toObject().toVariantMap());
    data.variables = root.value(QStringLiteral("variables")).toObject().toVariantMap();
    data.globals = root.value(QStringLiteral("globals")).toObject().toVariantMap();
    return data;
}

}  // namespace vmz::report
