// The print dialog's customer section.
#include "print_dialog_fixture.h"

namespace print_dialog_tests {

TEST_F(PrintDialogTest, TheCustomerOfTheDocumentsCodeIsWrittenAndARightClickAddsACustomer)
{
    store::Cursor &gorae = shell::session().slot(2);
    const struct {
        const char *code, *name, *site;
    } customers[] = {{"0001", "한빛건설", "세종현장"}, {"0002", "", ""}};
    for (const auto &c : customers) {
        gorae.append();
        gorae.setValue(u"code", QString::fromUtf8(c.code));
        gorae.setValue(u"goname", QString::fromUtf8(c.name));
        gorae.setValue(u"hyname", QString::fromUtf8(c.site));
    }
    ASSERT_TRUE(gorae.commit().ok());
    openForm(QStringLiteral("CMPT"), {QStringLiteral("2016010101"), QStringLiteral("2016010102")},
             {C("nap_code", 4), C("nap", 40), C("hjang", 40)},
             {{{"nap_code", "0001"}, {"nap", "옛이름"}, {"hjang", "옛현장"}}, {{"nap", "코드없음"}}});
    form->grid()->setCurrentIndex(form->grid()->model()->index(0, 0));
    PrintDialog &d = pressPrint();
    EXPECT_TRUE(in(d, "납품처번호")->isEnabled());
    EXPECT_EQ(in<QLineEdit>(d, "납품처")->text(), QStringLiteral("한빛건설"));
    EXPECT_EQ(in<QLineEdit>(d, "현장명")->text(), QStringLiteral("세종현장"));
    const auto stored = [](const char *field, const char *docuno) {
        return text::trimBoth(
            shell::session()
                .fetch(QStringLiteral("SELECT %1 FROM CMPT WHERE docuno = ?").arg(QString::fromUtf8(field)),
                       {QString::fromUtf8(docuno)})
                .rows.first()
                .first()
                .toString());
    };
    EXPECT_EQ(stored("nap", "2016010101"), QStringLiteral("한빛건설"));
    EXPECT_EQ(stored("hjang", "2016010101"), QStringLiteral("세종현장"));
    d.close();
    form.reset();

    // A document without a customer code keeps its names.
    openForm(QStringLiteral("CMPT2"), {QStringLiteral("2016010101")}, {C("nap_code", 4), C("nap", 40)},
             {{{"nap", "코드없음"}}});
    PrintDialog &e = pressPrint();
    EXPECT_EQ(text::trimBoth(form->table().text(u"nap")), QStringLiteral("코드없음"));
    const int before = gorae.count();
    auto *code = in<QComboBox>(e, "납품처번호");
    QTest::mouseClick(code->lineEdit(), Qt::RightButton);
    gorae.refresh();
    EXPECT_EQ(gorae.count(), before + 1);
    const auto codes = shell::session().fetch(QStringLiteral("SELECT max(code) FROM GORAE")).rows;
    EXPECT_EQ(codes.first().first().toString(), QStringLiteral("0003"));
    e.close();

    // A document another workstation holds locked: the customer waits in the buffer, told.
    form.reset();
    openForm(QStringLiteral("CMPT3"), {QStringLiteral("2016010101")}, {C("nap_code", 4), C("nap", 40)},
             {{{"nap_code", "0001"}, {"nap", "옛이름"}}});
    store::Session other({.retries = 1, .retrySleepMs = 1});
    store::Database &kdbf = other.openDatabase(program.folder.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(kdbf.backend().beginWrite(), store::LockResult::Granted);
    prompter.told.clear();
    PrintDialog &held = pressPrint();
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("서류를 저장하지 못했습니다")));
    EXPECT_TRUE(form->table().hasPending());
    EXPECT_EQ(text::trimBoth(form->table().text(u"nap")), QStringLiteral("한빛건설"));

    // A rename of the customer is not kept while the customer table is held: told too.
    prompter.told.clear();
    // Hangul reaches a box committed by the input method, not as key presses.
    auto *name = in<QLineEdit>(held, "납품처");
    name->setFocus();
    name->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("새이름"));
    QCoreApplication::sendEvent(name, &commit);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter.told.join(QLatin1Char('\n')).contains(QStringLiteral("거래처를 고치지 못했습니다")))
        << prompter.told.join(QLatin1Char('\n')).toStdString();
    kdbf.backend().rollback();
}

// A document whose customer code is no longer in the customer list: opening the dialog, and
// a typed code no customer has, change nothing stored and tell the user the code is unknown.
TEST_F(PrintDialogTest, AnUnknownCustomerCodeChangesNothingStoredAndIsTold)
{
    store::Cursor &gorae = shell::session().slot(2);
    gorae.append();
    gorae.setValue(u"code", QStringLiteral("0001"));
    gorae.setValue(u"goname", QStringLiteral("한빛건설"));
    gorae.setValue(u"hyname", QStringLiteral("세종현장"));
    ASSERT_TRUE(gorae.commit().ok());
    openForm(QStringLiteral("CMPT"), {QStringLiteral("2016010101")}, {C("nap_code", 4), C("nap", 40), C("hjang", 40)},
             {{{"nap_code", "0042"}, {"nap", "옛이름"}, {"hjang", "옛현장"}}});
    const auto storedRow = [] {
        const auto rows = shell::session().fetch(QStringLiteral("SELECT nap_code, nap, hjang FROM CMPT")).rows;
        QStringList out;
        for (const QVariant &v : rows.first())
            out << text::trimBoth(v.toString());
        return out;
    };
    const QStringList before = storedRow();
    prompter.told.clear();
    PrintDialog &d = pressPrint();
    EXPECT_EQ(storedRow(), before);
    EXPECT_FALSE(form->table().hasPending());
    EXPECT_EQ(in<QLineEdit>(d, "납품처")->text(), QStringLiteral("옛이름"));
    EXPECT_EQ(in<QLineEdit>(d, "현장명")->text(), QStringLiteral("옛현장"));
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("0042"))) << prompter.told.first().toStdString();
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("목록에 없습니다"))) << prompter.told.first().toStdString();
    // Titled by what it is, over the form the dialog prints (the dialog is not up yet); the
    // preview does not tell it again.
    EXPECT_EQ(prompter.titles.first(), QStringLiteral("거래처"));
    EXPECT_EQ(prompter.over.first().data(), static_cast<QWidget *>(form.get()));
    layout(QStringLiteral("print"), QStringLiteral("CMPT"));
    click(d, "미리보기");
    EXPECT_EQ(prompter.told.size(), 1) << prompter.told.join(u'\n').toStdString();

    // A code typed into the list that no customer has.
    prompter.told.clear();
    auto *code = in<QComboBox>(d, "납품처번호");
    code->lineEdit()->setFocus();
    code->lineEdit()->selectAll();
    QTest::keyClicks(code->lineEdit(), QStringLiteral("0077"));
    QTest::keyClick(code->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedRow(), before);
    EXPECT_EQ(code->currentText().trimmed(), QStringLiteral("0042"));
    EXPECT_TRUE(prompter.told.join(u'\n').contains(QStringLiteral("0077"))) << prompter.told.join(u'\n').toStdString();
}


}  // namespace print_dialog_tests
