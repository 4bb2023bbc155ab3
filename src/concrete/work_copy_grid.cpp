#include "concrete/work_copy_grid.h"

#include "concrete/chart_work.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"

namespace vmz::concrete {

WorkCopyGridModel::WorkCopyGridModel(std::function<int()> kind, std::function<void()> typed, QObject *parent)
    : documents::EditableGridModel(parent), kind_(std::move(kind)), typed_(std::move(typed))
{
    for (const char *field : {"no", "ss281", "ss282", "ss283", "xxave"})
        setSignAllowed(QString::fromLatin1(field), false);
    connect(this, &documents::EditableGridModel::editedRow, this, [this](int row) {
        if (!cursor())
            return;
        if (followValues(*cursor(), kind_(), row)) {
            rowChanged(row);
            if (row + 1 < rowCount())
                rowChanged(row + 1);
        }
        if (typed_)
            typed_();
    });
}

void WorkCopyGridModel::bindWorkCopy(store::Session &session, const QString &specification)
{
    if (!session.isOpen(kWorkCopySlot)) {
        bind(nullptr, {});
        return;
    }
    bind(&session.slot(kWorkCopySlot), {{QStringLiteral("번호"), QStringLiteral("no")},
                                         {QStringLiteral("시험번호"), QStringLiteral("docuno")},
                                         {QStringLiteral("시험일자"), QStringLiteral("tdate")},
                                         {specification, QStringLiteral("g")},
                                         {QStringLiteral("데이타1"), QStringLiteral("ss281")},
                                         {QStringLiteral("데이타2"), QStringLiteral("ss282")},
                                         {QStringLiteral("데이타3"), QStringLiteral("ss283")},
                                         {QStringLiteral("평  균"), QStringLiteral("xxave")}});
}

Qt::ItemFlags WorkCopyGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = documents::EditableGridModel::flags(index);
    if (text::sameName(fieldOf(index), u"xxave"))
        f &= ~Qt::ItemIsEditable;
    return f;
}

}  // namespace vmz::concrete
