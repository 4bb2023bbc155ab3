#include "drafts/SandBlendPage.h"

#include "aggregate/BlendGrid.h"
#include "documents/TestForm.h"
#include "documents/page_host.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>

#include <stdexcept>

namespace vmz::drafts {
namespace {

using documents::BoxBinding;
using documents::BoxKind;

const QString kTip = QStringLiteral("여기를 마우스로 선택하면 계산결과와 그래프를 표시 합니다.!!.");

}  // namespace

SandBlendPage::SandBlendPage(bool second, QWidget *parent) : QWidget(parent)
{
    setObjectName(second ? QStringLiteral("잔골재합성2") : QStringLiteral("잔골재합성1"));
    documents::TestForm *host = documents::hostForm(parent);
    if (!host)
        throw std::logic_error("잔골재합성: the page sits on no test form");

    aggregate::BlendGridInfo info = aggregate::blendGridInfo(second ? aggregate::BlendGridClass::hap1
                                                                    : aggregate::BlendGridClass::hap);
    info.boxTip = kTip;
    info.massHeading = QStringLiteral("잔류량g");
    if (!second)
        info.sizes = {QStringLiteral("10mm"),   QStringLiteral("5 mm"),   QStringLiteral("2.5mm"),
                      QStringLiteral("1.25mm"), QStringLiteral("0.60mm"), QStringLiteral("0.30mm"),
                      QStringLiteral("0.15mm"), QStringLiteral("PAN")};
    const QString passingMethod = info.passingMethod;
    QPointer<QWidget> page(this);
    const auto bind = [host, page, passingMethod](BoxBinding b) -> QWidget * {
        if (b.objectName.startsWith(u"통과율")) {
            // Only what the tester typed is handed to the back-calculation, once: a box the
            // host filled, or one left as it was, rewrites no measured mass.
            const QString name = b.objectName;
            b.kind = BoxKind::Plain;
            b.focusMark = false;
            b.onClick = nullptr;
            b.trigger = [host, page, name, passingMethod] {
                QLineEdit *e = page ? page->findChild<QLineEdit *>(name) : nullptr;
                if (!e || !e->isModified())
                    return;
                e->setModified(false);
                ui::callFormMethod(host, passingMethod);
            };
        } else if (b.objectName == u"시료량") {
            // Read by the back-calculation only: leaving it starts nothing; tinted as a mass.
            b.kind = BoxKind::Plain;
            b.trigger = nullptr;
            b.tinted(true);
        }
        return host->bindOnPage(page, b);
    };
    grid_ = new aggregate::BlendGrid(info, host, bind, this);
    grid_->move(4, 4);
    const int left = grid_->geometry().right() + 12;
    for (int i = 1; i <= (second ? 2 : 3); ++i) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Container%1").arg(i));
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(left, 4 + (i - 1) * 64, 120, 56);
    }
    resize(left + 124, std::max(grid_->geometry().bottom(), 4 + (second ? 2 : 3) * 64) + 4);
    host->refreshForm();
}

void registerSandBlendPages()
{
    ui::RibbonPageRegistry::registerClass(QStringLiteral("잔골재합성1"),
                                          [](QWidget *parent) -> QWidget * { return new SandBlendPage(false, parent); });
    ui::RibbonPageRegistry::registerClass(QStringLiteral("잔골재합성2"),
                                          [](QWidget *parent) -> QWidget * { return new SandBlendPage(true, parent); });
}

}  // namespace vmz::drafts
