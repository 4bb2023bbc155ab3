// The editable grid's cells over numbers: what a typed text does to the row and what the user
// is told, for a numeric field with and without a sign, an integer field and a text field that
// holds a document number. The message names the cell by its row and column headings.
#include "documents/EditableGridModel.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "recording_prompter.h"
#include "test_support.h"

using namespace vmz;
using store::FieldDef;

namespace {

TEST(EditableGridRefusal, CellsTakeNumbersAsWideAsTheirFieldAndNameThemselvesWhenTheyRefuse)
{
    vmz::test::TempFolder folder;
    auto db = store::Database::open(folder.path(), "ZNQC_KDBF", store::OpenMode::CreateIfMissing);
    db->createTable(store::TableDef("SETS", {FieldDef::character("docuno", 10), FieldDef::numeric("mass", 6, 1),
                                             FieldDef::numeric("diff", 6, 1), FieldDef::integer("n"),
                                             FieldDef::character("note", 10)}));
    store::Cursor c(db, "SETS", {}, store::Buffering::Table);
    c.append();
    c.setValue(u"docuno", QStringLiteral("2026122801"));
    c.setValue(u"mass", 1000.5);
    c.setValue(u"diff", -2.5);
    c.setValue(u"n", 3);
    ASSERT_TRUE(c.commit().ok());

    vmz::test::RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts(&prompter);
    documents::EditableGridModel m;
    m.bind(&c, {{QStringLiteral("서류번호"), QStringLiteral("docuno")},
                {QStringLiteral("시멘트"), QStringLiteral("mass")},
                {QStringLiteral("오차"), QStringLiteral("diff")},
                {QStringLiteral("횟수"), QStringLiteral("n")},
                {QStringLiteral("비고"), QStringLiteral("note")}});
    m.setSignAllowed(QStringLiteral("MASS"), false);  // the field's name in any case
    m.setNumberText(QStringLiteral("docuno"), {10, 0, false});

    struct Case {
        int column;
        const char *typed;
        bool taken;
        const char *said;  // "" for none
    } cases[] = {
        {1, "abc", false, "1행 시멘트: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {1, "1e3", false, "1행 시멘트: 숫자만 입력할 수 있습니다 (입력한 값 1e3)."},
        {1, "-5", false, "1행 시멘트: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {1, "10000", false, "1행 시멘트: 10000 은(는) 입력할 수 있는 자리수(9999.9)를 넘습니다."},
        {1, "12.25", false, "1행 시멘트: 소수점 아래는 1자리까지 입력할 수 있습니다 (입력한 값 12.25)."},
        {1, "1000.5", true, ""},  // left as it shows
        {1, "998.0", true, ""},
        {1, "", true, ""},
        {1, " . ", true, ""},  // a masked editor left blank
        {2, "-5", true, ""},  // a difference takes a sign
        {2, "x", false, "1행 오차: 숫자만 입력할 수 있습니다 (입력한 값 x)."},
        {3, "4.5", false, "1행 횟수: 소수 없이 정수로 입력하십시오 (입력한 값 4.5)."},
        {3, "12", true, ""},
        {0, "2026-12", false, "1행 서류번호: 숫자만 입력할 수 있습니다 (입력한 값 2026-12)."},
        {0, "2026122802", true, ""},
        {4, "-abc", true, ""},  // a text is a text
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        prompter.messages.clear();
        const QModelIndex at = m.index(0, k.column);
        const QString before = m.data(at, Qt::EditRole).toString();
        EXPECT_EQ(m.setData(at, QString::fromUtf8(k.typed)), k.taken);
        EXPECT_EQ(prompter.messages, *k.said ? QStringList{QString::fromUtf8(k.said)} : QStringList());
        if (!k.taken)
            EXPECT_EQ(m.data(at, Qt::EditRole).toString(), before) << "the cell keeps its value";
    }
    ASSERT_TRUE(c.commit().ok());
    store::Cursor back(db, "SETS");
    ASSERT_TRUE(back.first());
    EXPECT_EQ(back.text(u"docuno").trimmed(), QStringLiteral("2026122802"));
    EXPECT_EQ(back.number(u"mass"), 0);
    EXPECT_EQ(back.number(u"diff"), -5);
    EXPECT_EQ(back.number(u"n"), 12);
    EXPECT_EQ(back.text(u"note").trimmed(), QStringLiteral("-abc"));
}

}  // namespace
