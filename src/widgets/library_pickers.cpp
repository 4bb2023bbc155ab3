/*
 * Describes the older library's pickers as data and builds the widgets from it. The descriptions
 * are layered: a common base, a customer form of it and a site form of that, each changing the
 * copy it received, so a setting made in an outer layer replaces the inner one. The finished rows
 * stand in one table indexed by the picker kind. The mix pickers have no table; their description
 * is filled in on each call.
 */
#include "widgets/library_pickers.h"

namespace vmz::widgets {
namespace {

using documents::PickerSpec;
using Step = PickerSpec::Step;

const QString kCodeTip = QStringLiteral("좌측더블클릭: 코드순 /가나다순 ,우측클릭/Ins=삽입,현장명공란/Del=삭제!!");

// A change here reaches all nine pickers, except where a row or a derived form sets the same
// member again afterwards.
PickerSpec older(const char *cls, const char *caption, int slot, const char *master, const char *codeBox,
                 const char *codeField, const char *nameBox, const char *nameField, QList<Step> start)
{
    PickerSpec s;
    s.className = QString::fromUtf8(cls);
    s.caption = QString::fromUtf8(caption);
    s.slot = slot;
    s.master = QString::fromUtf8(master);
    s.codeBox = QString::fromUtf8(codeBox);
    s.codeField = QString::fromUtf8(codeField);
    s.nameBox = QString::fromUtf8(nameBox);
    s.nameField = QString::fromUtf8(nameField);
    s.digits = 4;
    s.codeTooltip = kCodeTip;
    s.start = std::move(start);
    s.purge = PickerSpec::Purge::Committed;
    s.match = PickerSpec::Match::TrimmedEqual;
    s.refreshOnPick = true;
    s.commitOnName = true;
    s.refreshOnName = true;
    s.recomputeOnSite = true;
    s.newCodeToDocument = false;
    s.keysToName = true;
    s.focusColour = QColor(128, 255, 255);
    return s;
}

// Shares slot 2 and the table GORAE with the site pickers, which start from this form.
PickerSpec customer(const char *cls, const char *caption, QList<Step> start)
{
    PickerSpec s = older(cls, caption, 2, "GORAE", "납품처번호", "nap_code", "납품처", "nap", std::move(start));
    s.customer = true;
    s.commitOnPick = true;
    return s;
}

// Both site pickers use the customer's code and name boxes. This turns off the refreshOnName that
// older() turned on; siteBox decides between the three-column form with a site box and the
// two-column form with a search tip.
PickerSpec site(const char *cls, bool siteBox)
{
    PickerSpec s = customer(cls, "현 장 명", {Step::Show, Step::Purge, Step::NameFromMaster, Step::List});
    s.refreshOnName = false;
    s.siteOnFieldMixOnly = true;
    s.site = siteBox;
    s.siteFromMaster = siteBox;
    s.listColumns = siteBox ? 3 : 2;
    if (!siteBox)
        s.nameTooltip = QStringLiteral("찾는글자를 치고 F1 키를 치면 현장명이 표시 됩니다!!");
    return s;
}

}  // namespace

// The reference stays valid until the program ends, since it points into a static table.
const PickerSpec &libraryPickerSpec(LibraryPicker kind)
{
    // Built once, on the first call. The rows must stand in the order of LibraryPicker, because
    // the kind is used as the index: 시험자 is value 2 and so the third row. A kind added or moved in
    // the enum needs the same change here.
    static const PickerSpec specs[] = {
        [] {
            PickerSpec s = older("공정자", "공정관리자", 3, "MAN", "공정관리자번호", "h_code", "공정관리자", "hman",
                                 {Step::List, Step::Show});
            s.nameWrites = PickerSpec::NameWrites::NameAndRowCode;
            return s;
        }(),
        [] {
            PickerSpec s = older("확인자", "확 인 자", 3, "MAN", "확인자번호", "h_code", "확인자", "hman",
                                 {Step::Purge, Step::List, Step::Show});
            // Replaces the Committed purge that older() sets.
            s.purge = PickerSpec::Purge::Buffered;
            return s;
        }(),
        [] {
            PickerSpec s = older("시험자", "시 험 자", 3, "MAN", "시험자번호", "m_code", "시험자", "man",
                                 {Step::Purge, Step::List, Step::Show});
            s.tellHighestCode = true;
            s.deleteAll = true;
            return s;
        }(),
        older("규격", "", 4, "JONG", "규격번호", "j_code", "규격", "agg",
              {Step::List, Step::Show, Step::Purge, Step::NameFromMaster}),
        [] {
            PickerSpec s = older("채취장소", "채취장소", 5, "SANJI", "채취장소번호", "sa_code", "채취장소", "sanji",
                                 {Step::Purge, Step::List, Step::Show});
            s.renameByShownCode = true;
            s.nameWrites = PickerSpec::NameWrites::RowCodeAndName;
            return s;
        }(),
        customer("납품처", "납 품 처", {Step::Show, Step::NameFromMaster, Step::List}),
        customer("납품처1", "납 품 처", {Step::Show, Step::Purge, Step::NameFromMaster, Step::List}),
        site("현장명", false),
        site("현장명1", true),
    };
    // No bounds check is made; a kind without a row would read past the table.
    return specs[int(kind)];
}

documents::HeaderPicker *placePicker(LibraryPicker kind, documents::TestForm &form, QWidget *parent)
{
    return new documents::HeaderPicker(libraryPickerSpec(kind), form, parent);
}

// The two kinds share the series box and differ in fields and start.
documents::MixSelector *placeMix(LibraryMix kind, documents::TestForm &form, QWidget *parent)
{
    documents::MixSelectorSpec spec;
    spec.seriesBox = QStringLiteral("mda_Cbo");
    spec.seriesFromAmsx = true;
    spec.codeFocus = QColor(128, 255, 255);
    // This branch names no fields and so keeps those that MixSelectorSpec starts with. Its widget
    // is named 배합명1, which is also the name of the other kind; that one's widget is 배합명11.
    if (kind == LibraryMix::배합명) {
        spec.caption = QStringLiteral("배 합 명");
        spec.startsAtSeriesOne = true;
        spec.specFocus = QColor(188, 255, 255);
        return new documents::MixSelector(form, spec, QStringLiteral("배합명1"), parent);
    }
    spec.caption = QStringLiteral("배합명");
    spec.seriesField = QStringLiteral("msx1");
    spec.codeField = QStringLiteral("sno1");
    spec.specField = QStringLiteral("type1");
    return new documents::MixSelector(form, spec, QStringLiteral("배합명11"), parent);
}

}  // namespace vmz::widgets
