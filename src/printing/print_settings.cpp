#include "printing/print_settings.h"

#include "platform/report/sinks.h"
#include "platform/store/cursor.h"
#include "platform/text/compare_text.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"
#include "printing/SeoBrowseDialog.h"
#include "shell/config.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QApplication>
#include <QWidget>

#include <cmath>

namespace vmz::printing {
namespace {

using shell::pv;

QString textField(const store::Cursor &c, const char *field)
{
    return c.hasField(QLatin1String(field)) ? c.text(QLatin1String(field)) : QString();
}

double numberField(const store::Cursor &c, const char *field)
{
    return c.hasField(QLatin1String(field)) ? c.number(QLatin1String(field)) : 0.0;
}

// The specification text of the current document, "" when the work table has none.
QString currentAgg()
{
    store::Session &s = shell::session();
    if (!s.isOpen(kWorkSlot))
        return {};
    const store::Cursor &work = s.slot(kWorkSlot);
    return work.onRow() && work.hasField(u"agg") ? work.text(u"agg") : QString();
}

QWidget *dialogParent()
{
    if (auto *form = qobject_cast<QWidget *>(pv().form_name.object()))
        return form;
    return QApplication::activeWindow();
}

}  // namespace

QString approvalCaptionGlobal(int boxes, int box)
{
    return QStringLiteral("결재%1%2").arg(boxes).arg(box);
}

void publishApprovalCaptions(int no1, const std::array<QString, kMaxApprovalBoxes> &captions)
{
    if (no1 < 1 || no1 > kMaxApprovalBoxes)
        return;
    for (int i = 1; i <= no1; ++i)
        pv().var(approvalCaptionGlobal(no1, no1 - i + 1)) = captions[std::size_t(i - 1)];
}

void gul()
{
    auto &g = pv();
    const QString finame = g.finame.text();
    QString key = finame;
    if (isAggregateDocumentType(finame)) {
        key = printSettingsKey(finame, currentAgg());
        g.finame1 = key;
    }

    store::Session &s = shell::session();
    store::Cursor &seo = s.slot(kSettingsSlot);
    s.select(kSettingsSlot);
    locateSettingsRow(seo, key);

    if (shell::markerFile(QStringLiteral("brows.txt")))
        SeoBrowseDialog::browse(seo, dialogParent());

    g.yang1 = textField(seo, "seono");
    const int no1 = int(text::roundHalfAway(numberField(seo, "no1"), 0));
    g.결재칸수 = g.발송용.number() == 1 ? 0 : no1;
    std::array<QString, kMaxApprovalBoxes> captions;
    for (int i = 0; i < kMaxApprovalBoxes; ++i)
        captions[std::size_t(i)] = seo.text(QStringLiteral("man%1").arg(i + 1));
    publishApprovalCaptions(no1, captions);
    s.select(kSettingsSlot);
}

PrinterOffsets printerOffsets(const store::Cursor &seo)
{
    PrinterOffsets o;
    o.top = numberField(seo, "prt_type") == 1 ? numberField(seo, "t1_margin") : numberField(seo, "t2_margin");
    o.left = text::leadingNumber(textField(seo, "prtmodel"));
    return o;
}

std::optional<int> footerHeightOf(const store::Cursor &seo)
{
    const QString text = text::trimBoth(textField(seo, "prtname"));
    if (text.isEmpty())
        return std::nullopt;
    return int(std::lround(text::leadingNumber(text)));
}

namespace {
const QString kJobFooter = QStringLiteral("prt_foot");
}

void setJobFooterHeight(std::optional<int> height)
{
    shell::Var *var = pv().find(kJobFooter);
    if (!var)
        var = &pv().declare(kJobFooter);
    *var = height ? QString::number(*height) : QString();
}

std::optional<int> jobFooterHeight()
{
    const shell::Var *var = pv().find(kJobFooter);
    if (!var || !var->isSet() || var->value().userType() == QMetaType::Bool || var->text().isEmpty())
        return std::nullopt;
    return var->integer();
}

std::optional<QString> jobPrinterLine()
{
    const QString printer = text::trimBoth(pv().lq1551.text());
    if (printer.isEmpty() || !report::installedPrinters().contains(printer))
        return std::nullopt;
    return printer;
}

QString fiveCharNumber(int value)
{
    return text::fixedNumber(value, 5, 0);
}

QString styleFolder(int style)
{
    switch (style) {
    case 2: return QStringLiteral("print_j");
    case 3: return QStringLiteral("print_k");
    default: return QStringLiteral("print");
    }
}

void print_load()
{
    pv().인쇄작업 = 1;
    pv().foldername = styleFolder(pv().인쇄양식.integer());
}

}  // namespace vmz::printing
