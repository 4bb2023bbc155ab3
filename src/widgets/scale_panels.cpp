/*
 * Describes the batching-scale panels as tables of named scales and builds a placed panel from one
 * of them. panel() turns a list of scales into a page spec, specs() keeps the finished specs by
 * class name, and createScalePanel() looks one up, builds the page and has the host refresh it.
 */
#include "widgets/scale_panels.h"

#include "documents/TestForm.h"
#include "weighing/StaticLoadPage.h"
#include "weighing/scale_check_calc.h"

#include <map>

namespace vmz::widgets {
namespace {

// A panel of its scales in block order, the result boxes numbered by block.
weighing::StaticLoadPageSpec panel(const char *className, std::initializer_list<const char *> scales)
{
    weighing::StaticLoadPageSpec spec{QString::fromUtf8(className), {}};
    int first = 1;
    for (const char *scale : scales) {
        spec.blocks << weighing::numberedBlock(QString::fromUtf8(scale), first);
        // Each block takes two runs of boxes, errors then verdicts, so with six steps the blocks
        // start at 1, 13, 25, 37: S3, fourth in j_ha, has errors in Text37 to Text42.
        first += 2 * weighing::kStaticSteps;
    }
    spec.shownSteps = weighing::kStaticSteps;
    spec.plain = true;
    return spec;
}

const std::map<QString, weighing::StaticLoadPageSpec> &specs()
{
    // Built once, on the first call, and not changed afterwards, so the pointers scalePanelSpec()
    // hands out stay valid.
    static const std::map<QString, weighing::StaticLoadPageSpec> all = [] {
        std::map<QString, weighing::StaticLoadPageSpec> out;
        for (weighing::StaticLoadPageSpec s : {panel("j_ha", {"G1", "G2", "G3", "S3", "S1", "S2"}),
                                               panel("j_ha1", {"C1", "C2", "C3", "W1", "W2"}),
                                               panel("j_ha2", {"AD1", "AD2", "AD3", "AD4", "AD5", "AD6"})})
            out.emplace(s.name, s);
        return out;
    }();
    return all;
}

}  // namespace

QStringList scalePanelClasses()
{
    return {QStringLiteral("j_ha"), QStringLiteral("j_ha1"), QStringLiteral("j_ha2")};
}

const weighing::StaticLoadPageSpec *scalePanelSpec(const QString &className)
{
    const auto it = specs().find(className);
    return it == specs().end() ? nullptr : &it->second;
}

weighing::StaticLoadPage *createScalePanel(const QString &className, documents::TestForm &host, QWidget *parent)
{
    const weighing::StaticLoadPageSpec *spec = scalePanelSpec(className);
    if (!spec)
        return nullptr;
    auto *page = new weighing::StaticLoadPage(*spec, parent ? parent : host.body());
    page->setObjectName(className + QStringLiteral("1"));
    host.refreshForm();  // the new boxes show the document the host stands on
    return page;
}

}  // namespace vmz::widgets
