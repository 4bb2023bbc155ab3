/*
 * Builds a page of captioned boxes from a data description and makes it available under a class
 * name. The constructor walks the rows, derives field and object names from the row's stem, and
 * leaves the binding of each box to bindOnHost(). registerMaterialBlock() stores a factory, so a
 * page comes into being only when the registry asks for one.
 */
#include "documents/MaterialBlockPage.h"

#include "documents/page_host.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"

#include <algorithm>

namespace vmz::documents {

namespace {

constexpr int kCaptionWidth = 90;
constexpr int kBoxWidth = 130;
constexpr int kRowHeight = 25;

}  // namespace

MaterialBlockPage::MaterialBlockPage(const MaterialBlock &block, QWidget *parent) : QWidget(parent)
{
    setObjectName(block.className);
    auto *heading = new ui::StyledLabel(block.heading, this);
    heading->setObjectName(QStringLiteral("제목"));
    heading->setAlignment(Qt::AlignCenter);
    // One row with an extra field is enough to widen the heading by a column. Three materials give
    // 90 + 3 * 134 = 492, with the extra column 626.
    const bool extra = std::any_of(block.rows.begin(), block.rows.end(), [](const MaterialRow &r) { return !r.extraField.isEmpty(); });
    const int columns = block.materials + (extra ? 1 : 0);
    heading->setGeometry(4, 2, kCaptionWidth + columns * (kBoxWidth + 4), 22);
    int line = 0;
    for (const MaterialRow &row : block.rows) {
        // The third visible row starts at 28 + 2 * 25 = 78.
        const int y = 28 + line * kRowHeight;
        auto *caption = new ui::StyledLabel(row.caption, this);
        caption->setObjectName(row.stem + QStringLiteral("_caption"));
        caption->setGeometry(4, y, kCaptionWidth, kRowHeight - 3);
        caption->setVisible(!row.hidden);
        for (int m = 1; m <= block.materials; ++m) {
            const QString field = row.stem + QString::number(m);
            BoxBinding binding = block.recomputeOnLeave ? BoxBinding::input(field) : BoxBinding::plain(field);
            // Changes only the object name; the box stays bound to stem + 1.
            if (m == 1 && !row.firstMember.isEmpty())
                binding.named(row.firstMember);
            // A mask takes precedence over decimals. With neither, the binding is left as made.
            if (!row.mask.isEmpty())
                binding.withMask(row.mask).withoutSign();
            else if (row.decimals >= 0)
                binding.withDecimals(row.decimals).withoutSign();
            QWidget *box = bindOnHost(this, binding);
            box->setGeometry(8 + kCaptionWidth + (m - 1) * (kBoxWidth + 4), y, kBoxWidth, kRowHeight - 3);
            // Hidden boxes are still created and bound, so they can be found by name.
            box->setVisible(!row.hidden);
        }
        if (!row.extraField.isEmpty()) {
            // With stem s_fm and three materials the box is named s_fm4, whatever field it is
            // bound to.
            BoxBinding binding = BoxBinding::plain(row.extraField).named(row.stem + QString::number(block.materials + 1));
            if (!row.mask.isEmpty())
                binding.withMask(row.mask).withoutSign();
            QWidget *box = bindOnHost(this, binding);
            box->setGeometry(8 + kCaptionWidth + block.materials * (kBoxWidth + 4), y, kBoxWidth, kRowHeight - 3);
            box->setVisible(!row.hidden && !row.extraHidden);
        }
        // A hidden row takes no line of the page.
        if (!row.hidden)
            ++line;
    }
}

void registerMaterialBlock(const MaterialBlock &block)
{
    // The block is captured by copy, so the caller's object may be gone by the time a page is
    // made.
    ui::RibbonPageRegistry::registerClass(block.className,
                                          [block](QWidget *parent) -> QWidget * { return new MaterialBlockPage(block, parent); });
}

}  // namespace vmz::documents
