#include "drafts/InspectionMenu.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "drafts/slot_grid.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/pub_var.h"
#include "shell/ribbon_pages.h"
#include "widgets/document_list_columns.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vmz::drafts {
namespace {

using shell::pv;

struct MenuButton {
    const char *member;
    const char *caption;
};

// In their order on the page; whatever the caption, each opens the mix design workspace.
const MenuButton kButtons[] = {
    {"Ribbonbuttonv5", "고로시멘트 시험"},      {"Ribbonbuttonv1", "슬래그미분말시험1"},
    {"Ribbonbuttonv2", "슬래그  미분말 시험2"}, {"Ribbonbuttonv3", "시멘트인수검사 시험"},
    {"Ribbonbuttonv4", "시멘트분말도시험"},     {"Ribbonbuttonv6", "플라이애시 시험"},
    {"Ribbonbuttonv7", "강열 감량 시험"},       {"Ribbonbuttonv8", "혼화제 인수시험"},
    {"Ribbonbuttonv9", "혼화제강도 시험"},      {"Ribbonbuttonv10", "사용수검사 시험1"},
    {"Ribbonbuttonv11", "사용수검사 시험2"},    {"Ribbonbuttonv12", "지하수검사 시험"},
    {"Ribbonbuttonv13", "슬러지함유량시험"},
};

QWidget *createMenuPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("인수검사2"));
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(4);
    for (const MenuButton &b : kButtons) {
        auto *button = new shell::LaunchButton(QString::fromUtf8(b.caption), shell::LaunchButton::Action::OpenDirect,
                                               QStringLiteral("건축배합설계"), page);
        button->setObjectName(QString::fromUtf8(b.member));
        row->addWidget(button);
    }
    row->addStretch(1);
    return page;
}

}  // namespace

void registerInspectionMenuPage()
{
    ui::RibbonPageRegistry::registerClass(QStringLiteral("인수검사2"), createMenuPage);
}

DataShow::DataShow(documents::TestForm &host, QWidget *parent) : QFrame(parent ? parent : host.body()), host_(host)
{
    setObjectName(QStringLiteral("data_show1"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    grid_ = new SlotGrid(host.session(), this);
    box->addWidget(grid_);
    grid_->moved = [this](int row, bool) {
        store::Session &s = host_.session();
        s.select(documents::kWorkSlot);
        store::Cursor &c = s.slot(documents::kWorkSlot);
        if (!c.goPosition(row))
            return;
        pv().ddocuno = text::trimBoth(c.text(u"docuno"));
        ui::callFormMethod(&host_, QStringLiteral("화면계산표시"));
    };
    connect(&host, &documents::TestForm::refreshed, grid_->viewport(), qOverload<>(&QWidget::update));
    create();
}

void DataShow::create()
{
    store::Session &s = host_.session();
    if (!s.isOpen(documents::kWorkSlot))
        return;
    s.select(documents::kWorkSlot);
    store::Cursor &c = s.slot(documents::kWorkSlot);
    if (c.last()) {
        pv().ddocuno = text::trimBoth(c.text(u"docuno"));
        host_.refreshForm();  // the boxes show the document the table stands on
    }
    grid_->setColumns(widgets::documentListColumns(widgets::ListKind::Plain, pv().finame.text(), c.fieldNames()));
}

}  // namespace vmz::drafts
