#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

// Report data held in a JSON file, for checking a layout without the program:
//   { "rows": [ {"docuno": "2016010101", "s1": 12.5}, ... ],
//     "variables": { "p_docu": "2016010101" },
//     "globals": { "yang1": "KS-01", "결재칸수": 3, "결재33": "작  성" } }
// Every part may be left out; without "rows" the detail band prints once.
namespace vmz::report {

struct DataFile {
    bool hasRows = false;
    std::vector<QVariantMap> rows;
    QVariantMap variables;
    QVariantMap globals;

    // nullopt with a message when the file cannot be read or is not such an object.
    static std::optional<DataFile> load(const QString &path, QString *error = nullptr);
};

}  // namespace vmz::report
