#include "documents/attached_test_list.h"

#include "shell/pub_var.h"

#include <QComboBox>

#include <algorithm>

namespace vmz::documents {

void fillAttachedTestList(QComboBox &list)
{
    auto &pv = shell::pv();
    list.clear();
    int count = 0;
    if (pv.인수.isArray()) {
        const int places = std::min(pv.인수.size(), 11);
        for (int slot = 1; slot <= places; ++slot) {
            if (pv.인수.numberAt(slot) == 0)
                continue;
            ++count;
            const QString title = pv.인쇄명.isArray() && slot <= pv.인쇄명.size() ? pv.인쇄명.textAt(slot) : QString();
            list.addItem(QString::number(count) + QLatin1Char('.') + title);
        }
    }
    list.addItem(QStringLiteral("인쇄매수:") + QString::number(count));
    list.setCurrentIndex(list.count() - 1);
}

}  // namespace vmz::documents
