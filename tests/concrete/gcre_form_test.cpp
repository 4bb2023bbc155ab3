// The specimen register `gcre` driven offscreen over the view of the local shipping
// database: a row visit, the certificate import (and its cancel), the photo from img, from
// the loopback photo server, and a refused name, the period of the list, and the list print.
#include "concrete/GcreForm.h"
#include "concrete/StrepForm.h"
#include "documents/DateField.h"
#include "concrete_fixture.h"
#include "documents/shipment_source.h"
#include "loopback_server.h"
#include "shell/installation.h"
#include "shell/tables/start_tables.h"

#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QThreadPool>

using namespace vmz;
using namespace vmz::concrete;
using shell::pv;

namespace {

// Exercises the specimen register, whose rows live in the shipping database while its certificates
// come from the `strep` table. Tests add rows with `addSet`, open the form over a period with
// `openRegister`, make a row current with `visit` and read the outcome back through `register_`,
// which ignores the period. Visiting a row is what computes its test dates and looks for its
// photo. Photos missing from the local folder are fetched in the background from the small file
// server scripted here, so those checks have to wait for an arrival.
const char *kFtpServer = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
users = DummyAuthorizer()
users.add_user('qc', 'photo-pw', sys.argv[2], perm='elr')
FTPHandler.authorizer = users
FTPServer(('127.0.0.1', int(sys.argv[1])), FTPHandler).serve_forever()
)";

// Adds the register's own table and database to the common fixture, with helpers that address rows
// by list position or by order of entry.
class GcreFormTest : public concrete::test::ConcreteFormTest {
protected:
    // The register's table is in another database than the certificates, so both have to be made.
    // The first-use date decides where the list begins when the form opens; the early date lets
    // rows of any month in these tests appear.
    GcreFormTest()
    {
        store::Session &s = shell::session();
        shipping = &s.openDatabase(folder.path(), tables::kShippingDb, store::OpenMode::CreateIfMissing);
        shipping->ensureTable(tables::tableSpec(u"공시체대장")->def);
        ensureStrepTable(fx.kdbf());
        pv().최초사용일자 = QDate(2020, 1, 1);
    }
    // Writes straight to the table through a cursor of its own, without the form. It therefore
    // also serves as an entry made elsewhere while the form is open.
    void addSet(const char *docuno, const QDate &cdate, QList<QPair<QString, QVariant>> more = {})
    {
        store::Cursor c(shell::session().databasePtr(tables::kShippingDb), QStringLiteral("공시체대장"));
        c.append();
        c.setValue(u"docuno", QString::fromUtf8(docuno));
        c.setValue(u"cdate", cdate);
        for (const auto &[field, value] : more)
            c.setValue(field, value);
    }
    // Gives the stored rows in the order they were added, whatever the list on the screen shows.
    // Its indexes match those of `visit` only when no row falls outside the list.
    QList<QVariantList> register_(const char *fields) const
    {
        return shell::session()
            .fetch(QStringLiteral("SELECT %1 FROM 공시체대장 ORDER BY _recno").arg(QString::fromUtf8(fields)))
            .rows;
    }
    // Opens the form and then sets the period. The list still holds the rows of the opening, as
    // the new period takes effect at the next query; a test that needs a shorter list from the
    // start has to move the first-use date instead.
    GcreForm &openRegister(const QDate &periodFrom, const QDate &periodTo)
    {
        GcreForm &f = openForm<GcreForm>();
        form->findChild<documents::DateBox *>(QStringLiteral("시작일자"))->setDateValue(periodFrom);
        form->findChild<documents::DateBox *>(QStringLiteral("종료일자"))->setDateValue(periodTo);
        // Setting the dates from code is no user edit, so the recompute has to be called by hand
        // to take them over.
        f.화면계산표시();  // as leaving the edited period box does
        return f;
    }
    // Selects by position in the list, counted from 0, as a click on the row would.
    void visit(int row) const { form->grid()->setCurrentIndex(form->grid()->model()->index(row, 0)); }
    // The form's commands tested here are check boxes, so a search for push buttons would not find
    // them.
    QCheckBox *tickButton(const char *name) const { return form->findChild<QCheckBox *>(QString::fromUtf8(name)); }
    // A missing label counts as no photo, so expecting false alone does not show that the label
    // exists.
    bool photoShown() const
    {
        auto *l = form->findChild<QLabel *>(QStringLiteral("image2"));
        return l && !l->pixmap().isNull();
    }
    // Returns nothing because ASSERT_TRUE can only be used in a void function. The size is what
    // tells the pictures apart later: 4 x 3 for the local one, 6 x 5 for those on the server.
    static void writePhoto(const QString &path, QSize size = QSize(4, 3))
    {
        QImage photo(size, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        ASSERT_TRUE(photo.save(path, "JPG"));
    }

    store::Database *shipping = nullptr;
};

TEST_F(GcreFormTest, ARowVisitWritesItsTestDatesAndTheRecomputeStaysOnTheRow)
{
    // The first two rows share one number on purpose: a form that finds its row again by number
    // would land on the first.
    addSet("2026122001", QDate(2026, 12, 20));
    addSet("2026122001", QDate(2026, 12, 21), {{"saho", QStringLiteral("둘째")}});  // a second import of one certificate
    addSet("2026122101", QDate(2026, 12, 21));
    GcreForm &f = openRegister(QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("공시체대장"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GCRE"));
    EXPECT_EQ(form->grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("현장명"));
    visit(1);
    EXPECT_EQ(form->table().text(u"saho").trimmed(), QStringLiteral("둘째")) << "the second of two rows stays current";
    // The date is the one within the number 2026122001, not the row's sampling date, which is the
    // 21st.
    EXPECT_EQ(pv().v_date.date(), QDate(2026, 12, 20));
    const auto rows = register_("cdate7, cdate28");
    // Sampling on the 21st plus 7 days is the 28th, and plus 28 days is 18 January of the next
    // year.
    EXPECT_EQ(rows[1][0].toDate(), QDate(2026, 12, 28));
    EXPECT_EQ(rows[1][1].toDate(), QDate(2027, 1, 18));
    EXPECT_FALSE(rows[0][0].toDate().isValid()) << "the row not visited keeps its dates";
    EXPECT_EQ(pv().start_date.text(), QStringLiteral("2026.12.01"));

    // A new sampling date moves the test dates only at the next visit.
    type(QStringLiteral("채취일"), QStringLiteral("20261222"));
    // Typing stores the new sampling date but leaves the 7-day date where it was.
    EXPECT_EQ(register_("cdate, cdate7")[1][1].toDate(), QDate(2026, 12, 28));
    EXPECT_EQ(register_("cdate")[1][0].toDate(), QDate(2026, 12, 22));
    // The row has to be left and entered again, since only a visit computes the dates: the 22nd
    // plus 7 is the 29th.
    visit(2);
    visit(1);
    EXPECT_EQ(register_("cdate7")[1][0].toDate(), QDate(2026, 12, 29));

    // A new number typed on the row keeps the form on that row.
    type(QStringLiteral("공시체번호"), QStringLiteral("2026122201"));
    // The number changes on the second row alone, and the unchanged `saho` shows that the form did
    // not jump to another one.
    EXPECT_EQ(register_("docuno")[1][0].toString().trimmed(), QStringLiteral("2026122201"));
    EXPECT_EQ(form->table().text(u"saho").trimmed(), QStringLiteral("둘째"));
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122201"));
}

// A specimen number typed into 공시체번호 is a document number of the register: a real
// date and a serial, held by no other row, also none outside the period listed.
TEST_F(GcreFormTest, ATypedSpecimenNumberIsAValidNumberNoOtherRowHolds)
{
    addSet("2026112001", QDate(2026, 11, 20));  // outside the period: not in the list
    addSet("2026122001", QDate(2026, 12, 20));
    addSet("2026122101", QDate(2026, 12, 21));
    // Replaces the fixture's early date before the form opens, which keeps the November row out of
    // the list while it remains in the table.
    pv().최초사용일자 = QDate(2026, 12, 1);  // the register opens on December
    openRegister(QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(form->grid()->model()->rowCount(), 2);
    // List row 1 is the third row entered, as the November row is not listed; that is why the
    // stored number is read at index 2 below.
    visit(1);
    // In turn: no number at all, a month 13, a serial 00, a number held in the list, one held
    // outside it, the row's own number with blanks round it, and a free one. `told` needs to be
    // only a part of the message.
    const struct {
        const char *typed;
        const char *told;  // "" when the number is taken
    } cases[] = {
        {"abc", "서류번호는"},
        {"2026133101", "서류번호는"},
        {"2026122100", "서류번호는"},
        {"2026122001", "2026122001 은(는) 다른 서류가 쓰고 있습니다."},
        {"2026112001", "2026112001 은(는) 다른 서류가 쓰고 있습니다."},
        {" 2026122101 ", ""},  // its own number
        {"2026122102", ""},
    };
    // The number the row should have. It moves on only when a typed one is taken, so after a
    // refusal both box and table have to show the earlier number.
    QString current = QStringLiteral("2026122101");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.told.clear();
        type(QStringLiteral("공시체번호"), QString::fromUtf8(c.typed));
        if (*c.told) {
            ASSERT_EQ(prompter.told.size(), 1);
            EXPECT_TRUE(prompter.told.first().contains(QString::fromUtf8(c.told))) << prompter.told.first().toStdString();
        } else {
            EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('\n')).toStdString();
            current = QString::fromUtf8(c.typed).trimmed();
        }
        EXPECT_EQ(shown(QStringLiteral("공시체번호")), current);
        EXPECT_EQ(register_("docuno")[2][0].toString().trimmed(), current) << "the stored number";
    }
    // The rows whose numbers were asked for keep them.
    EXPECT_EQ(register_("docuno")[0][0].toString().trimmed(), QStringLiteral("2026112001"));
    EXPECT_EQ(register_("docuno")[1][0].toString().trimmed(), QStringLiteral("2026122001"));
}

TEST_F(GcreFormTest, TheCertificateImportTakesTheChosenCertificateAndEscLeavesTheRow)
{
    // The sampling date of the 26th matches the `tdate` of both certificates below, so the dialog
    // has two to choose from.
    addSet("2026122601", QDate(2026, 12, 26), {{"saho", QStringLiteral("원래")}});
    addRow(QStringLiteral("strep"), {{"docuno", QStringLiteral("2026122601")}, {"tdate", QDate(2026, 12, 26)}});
    addRow(QStringLiteral("strep"),
           {{"docuno", QStringLiteral("2026122602")}, {"tdate", QDate(2026, 12, 26)}, {"nap", QStringLiteral("한빛건설")},
            {"hjang", QStringLiteral("한빛현장")}, {"msx", QStringLiteral("1")}, {"sno", 12.0},
            {"type", QStringLiteral("25-24-150")}, {"bdate", QDate(2026, 12, 30)}, {"man", QStringLiteral("김시험")},
            {"s711", 30.0}, {"s712", 30.0}, {"s713", 0.0}, {"s211", 24.0}, {"s212", 25.0}, {"s213", 25.0},
            {"출하량", 45.5}, {"sl1", 150.0}, {"air1", 4.5}, {"yum1", 0.04}, {"sanji", QStringLiteral("현장 입구")}});
    openRegister(QDate(2026, 12, 1), QDate(2026, 12, 31));

    QString caption;
    // Has to be set up before the click, which does not return until the dialog is closed.
    aggregate::test::whenModal([&](QDialog *d) {
        caption = d->windowTitle();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
    });
    tickButton("압축강도성적서불러오기")->click();
    EXPECT_EQ(caption, QStringLiteral("압축강도성적서 데이터 선택입력"));
    EXPECT_EQ(register_("saho")[0][0].toString().trimmed(), QStringLiteral("원래")) << "Esc writes nothing";

    // The second certificate is made current and the dialog is closed without Esc, which counts as
    // choosing it.
    aggregate::test::whenModal([](QDialog *d) {
        auto *grid = d->findChild<QTableView *>(QStringLiteral("결과"));
        grid->setCurrentIndex(grid->model()->index(1, 0));
        d->close();
    });
    tickButton("압축강도성적서불러오기")->click();
    // Read from the table and in the same order as the list of wanted values, as the two are
    // compared by position.
    const auto row = register_("docuno, saho, hyun, msx, sno, type, tdate, cman, str71, str72, str281, lot, clube, "
                               "slump, cair, yum, posi1, cdate")[0];
    // `tdate` takes the certificate's `bdate`. The 28-day value is (24 + 25 + 25) / 3 = 24.7, and
    // the shipped 45.5 goes into `lot` as text and into `clube` as a number.
    const QVariantList want{QStringLiteral("2026122602"), QStringLiteral("한빛건설"), QStringLiteral("한빛현장"),
                            QStringLiteral("1"), 12.0, QStringLiteral("25-24-150"), QDate(2026, 12, 30),
                            // str71: the mean of the two 7-day specimens tested, 30 and 30 (not 20)
                            QStringLiteral("김시험"), 30.0, 0.0, 24.7, QStringLiteral("45.50"), 45.5, 150.0, 4.5, 0.04,
                            QStringLiteral("현장 입구"), QDate(2026, 12, 26)};
    // The type of the wanted value decides how the two are compared, so a number in the list has
    // to be written as a double. Text is trimmed because the stored field may be padded.
    for (int i = 0; i < want.size(); ++i) {
        const QVariant &got = row[i];
        if (want[i].typeId() == QMetaType::Double)
            EXPECT_EQ(got.toDouble(), want[i].toDouble()) << i;
        else if (want[i].typeId() == QMetaType::QDate)
            EXPECT_EQ(got.toDate(), want[i].toDate()) << i;
        else
            EXPECT_EQ(got.toString().trimmed(), want[i].toString()) << i;
    }
    // The import also takes over the certificate's number, so the form's current document changes
    // from 2026122601.
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122602"));
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("1")) << "the recompute names the row's own series";

    // A sampling date without a certificate: the message, nothing written.
    type(QStringLiteral("채취일"), QStringLiteral("20261227"));
    // Nothing is set up to close a dialog this time: with no certificate for the 27th only the
    // message may come.
    tickButton("압축강도성적서불러오기")->click();
    EXPECT_EQ(prompter.told.last(), QStringLiteral("출하일이 2026.12.27 인 서류가 압축강도성적서에 없습니다."));
}

TEST_F(GcreFormTest, TheCertificateImportWithoutACertificateTableTellsThereIsNone)
{
    // The fixture has made the table, so it is dropped again before the form opens.
    fx.kdbf().dropTable(u"strep");
    addSet("2026122601", QDate(2026, 12, 26));
    openRegister(QDate(2026, 12, 1), QDate(2026, 12, 31));
    tickButton("압축강도성적서불러오기")->click();
    // `value` gives an empty text if no message came, so the check then fails instead of reading
    // outside the list.
    EXPECT_EQ(prompter.told.value(prompter.told.size() - 1),
              QStringLiteral("출하일이 2026.12.26 인 서류가 압축강도성적서에 없습니다."));
    EXPECT_EQ(register_("docuno").value(0).value(0).toString().trimmed(), QStringLiteral("2026122601"));
}

// A photo the row names comes from img at once, else from the photo server beside the
// work: the recompute does not wait for it, it shows when it arrives while its row is still
// shown, and a row left before it arrived does not get it.
TEST_F(GcreFormTest, PhotosFromImgAndFromThePhotoServerAndARefusedName)
{
    // Plays the server's own folder, apart from the local `img`, so a file found in `img` later
    // must have been fetched.
    vmz::test::TempFolder served;
    QDir(served.path()).mkpath(QStringLiteral("품질사진"));
    writePhoto(served.file(QStringLiteral("품질사진/139_A1.jpg")), QSize(6, 5));
    writePhoto(served.file(QStringLiteral("품질사진/139_B2.jpg")), QSize(6, 5));
    vmz::test::LoopbackServer ftp;
    ASSERT_TRUE(ftp.start({QStringLiteral("-c"), QString::fromLatin1(kFtpServer), QStringLiteral("{port}"), served.path()}))
        << ftp.output().toStdString();
    // Account and password have to be those the server script adds. The port is the one the
    // loopback server was given, and the script receives it as its first argument, with the folder
    // as its second.
    shell::InstallationSettings settings;
    settings.ftpServer = QStringLiteral("127.0.0.1");
    settings.ftpPort = ftp.port();
    settings.ftpAccount = QStringLiteral("qc");
    settings.ftpPassword = QStringLiteral("photo-pw");
    settings.loginTimeoutSeconds = 2;
    shell::setInstallation(settings);
    pv().V_법인코드 = "139";
    // A relative path: the photos are looked for under the working directory.
    QDir().mkpath(QStringLiteral("img"));
    writePhoto(QStringLiteral("img/local.jpg"));
    writePhoto(QStringLiteral("secret.jpg"));  // outside img: never to be shown

    // The rows are visited by position below: a local photo, one on the server, a name leading out
    // of `img`, one that is nowhere, and a second one on the server.
    addSet("2026122601", QDate(2026, 12, 26), {{"remk", QStringLiteral("local")}});
    addSet("2026122602", QDate(2026, 12, 26), {{"remk", QStringLiteral("139_A1")}});
    addSet("2026122603", QDate(2026, 12, 26), {{"remk", QStringLiteral("../secret")}});
    addSet("2026122604", QDate(2026, 12, 26), {{"remk", QStringLiteral("139_없음")}});
    addSet("2026122605", QDate(2026, 12, 26), {{"remk", QStringLiteral("139_B2")}});
    openRegister(QDate(2026, 12, 1), QDate(2026, 12, 31));
    auto *msg = form->findChild<QLineEdit *>(QStringLiteral("msg"));
    auto *image = form->findChild<QLabel *>(QStringLiteral("image2"));
    // Keeps the event loop running while it waits, at most 20 seconds. The form learns of an
    // arrival only through that loop.
    const auto arrived = [&](const char *text) {
        return QTest::qWaitFor([&] { return msg->text() == QString::fromUtf8(text); }, 20000);
    };

    visit(0);
    EXPECT_TRUE(photoShown()) << "a photo in img shows without a fetch, whatever its name";
    visit(1);
    // No event has been handled since the visit, so even a quick download could not be on the
    // screen yet.
    EXPECT_FALSE(photoShown()) << "the recompute does not wait for the photo server";
    ASSERT_TRUE(arrived("사진 다운로드 완료"));
    EXPECT_TRUE(photoShown());
    EXPECT_EQ(image->pixmap().size(), QSize(6, 5));
    // The fetched file is kept in `img`, so a later visit needs no server.
    EXPECT_TRUE(QFile::exists(QStringLiteral("img/139_A1.jpg")));
    // The file the name leads to does exist, so an empty picture shows that the name was refused
    // and not that nothing was found.
    visit(2);
    EXPECT_FALSE(photoShown()) << "a name reaching outside img shows nothing";
    EXPECT_FALSE(QFile::exists(QStringLiteral("img/secret.jpg")));
    visit(3);
    EXPECT_FALSE(photoShown());
    // A failed fetch reports itself as well, which gives the test something to wait for.
    ASSERT_TRUE(arrived("사진 다운로드 미완료"));

    // Left before its photo arrived: the row shown keeps its own picture.
    msg->clear();
    visit(4);
    visit(0);
    // The fetch runs in the global thread pool. Waiting for it and then handling its notice makes
    // sure that the late photo has really arrived before the picture is checked.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
    QCoreApplication::processEvents();  // the arrival's notice reaches the form
    EXPECT_TRUE(QFile::exists(QStringLiteral("img/139_B2.jpg")));
    // 4 x 3 is the local photo; 6 x 5 would mean that the photo of the row already left had
    // replaced it.
    EXPECT_EQ(image->pixmap().size(), QSize(4, 3)) << "the photo of the row shown";
    EXPECT_TRUE(msg->text().isEmpty());
    visit(4);
    EXPECT_TRUE(photoShown()) << "now in img";
    // The settings are shared by the whole program, so they are put back for the tests that
    // follow.
    shell::setInstallation(shell::InstallationSettings{});
}

TEST_F(GcreFormTest, TheListHoldsThePeriodReadAgainAfterANewRow)
{
    addSet("2026110101", QDate(2026, 11, 1));
    addSet("2026122601", QDate(2026, 12, 26));
    GcreForm &f = openRegister(QDate(2026, 12, 1), QDate(2026, 12, 31));
    // The November row is still listed although the period now begins in December, because no
    // query has run since opening.
    EXPECT_EQ(form->grid()->model()->rowCount(), 2) << "opened for the first-use date to today";
    EXPECT_EQ(pv().start_date.text(), QStringLiteral("2026.12.01"));
    // A fixed day makes the new row's number predictable: 2026122701.
    f.setToday([] { return QDate(2026, 12, 27); });
    form->findChild<QPushButton *>(QStringLiteral("입력"))->click();  // the recompute before took the period boxes
    addSet("2026122801", QDate(2026, 12, 28));  // the phone meanwhile: shows at the next query
    EXPECT_EQ(form->table().text(u"docuno").trimmed(), QStringLiteral("2026122701"));
    // The count is 2 again but of other rows: November has gone, the new row has come, and the one
    // just added from outside is not read yet.
    EXPECT_EQ(form->grid()->model()->rowCount(), 2);
    // The second new row brings the next query, which finds the 26th, the 28th and both new rows.
    form->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(form->grid()->model()->rowCount(), 4) << "December only, the phone's row included";
}

// A new register row is at once the quick print's range: the print names it, not the row
// shown before.
TEST_F(GcreFormTest, ANewRowIsWhatTheQuickPrintPrints)
{
    addSet("2026122601", QDate(2026, 12, 26), {{"saho", QStringLiteral("앞거래처")}});
    GcreForm &f = openRegister(QDate(2026, 12, 1), QDate(2026, 12, 31));
    // Number, sampling date and test date of the new row all follow from this day.
    f.setToday([] { return QDate(2026, 12, 27); });
    form->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // Both ends of the print range move to the new number, so the quick print covers this row
    // alone.
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("부터"))->text(), QStringLiteral("2026122701"));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("까지"))->text(), QStringLiteral("2026122701"));
    // The 27th plus 7 days is 3 January: the new row has its test dates without being selected by
    // hand.
    EXPECT_EQ(register_("cdate7")[1][0].toDate(), QDate(2027, 1, 3)) << "shown as a visited row";
    QDir().mkpath(folder.file(QStringLiteral("print")));
    QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/GCRE.json"), folder.file(QStringLiteral("print/GCRE.json")));
    printing::installPrinting();
    // Has to be in place before the print button is clicked, as it collects the pages that would
    // otherwise go to a printer.
    printing::testing::CapturingOutput output;
    form->findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    // The first run is used below, so the test stops here if none was made, giving the captured
    // messages as the reason.
    ASSERT_EQ(output.runs.size(), 1u) << output.messages.join(QLatin1Char('\n')).toStdString();
    const QString text =
        printing::testing::pdfText(printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("new.pdf"))));
    EXPECT_TRUE(text.contains(QStringLiteral("2026122701"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("앞거래처"))) << text.toStdString();
}

// The register prints the rows of the range, 20 a page: 23 rows make two pages.
TEST_F(GcreFormTest, TheListPrintsTwentyRowsAPage)
{
    // The serial is padded to two digits, which gives 2026122601 to 2026122623. The strength rises
    // with it, so the last row carries 20 + 23 = 43.0.
    for (int i = 1; i <= 23; ++i)
        addSet(QStringLiteral("20261226%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), QDate(2026, 12, 26),
               {{"saho", QStringLiteral("거래처%1").arg(i)}, {"str281", 20.0 + i}});
    openRegister(QDate(2026, 12, 1), QDate(2026, 12, 31));
    // The range is set over all rows by hand, since the form would otherwise print the range it
    // holds for the current one.
    form->findChild<QObject *>(QStringLiteral("부터"))->setProperty("text", QStringLiteral("2026122601"));
    form->findChild<QObject *>(QStringLiteral("까지"))->setProperty("text", QStringLiteral("2026122623"));
    QDir().mkpath(folder.file(QStringLiteral("print")));
    QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/GCRE.json"), folder.file(QStringLiteral("print/GCRE.json")));
    printing::installPrinting();
    printing::testing::CapturingOutput output;
    form->findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    ASSERT_EQ(output.runs.size(), 1u) << output.messages.join(QLatin1Char('\n')).toStdString();
    const QString text =
        printing::testing::pdfText(printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("gcre.pdf"))));
    // The text has a form feed after each page; the empty part behind the last one must not count
    // as a page.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << text.toStdString();
    // Row 20 closes the first page and row 21 may not be on it, which fixes the page length and
    // not just the number of pages.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2026122620")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("2026122621")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2026122623")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("거래처23")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("43.0")));
    // The heading is printed with blanks between its letters, so they are taken out of a copy
    // before the search.
    EXPECT_TRUE(QString(pages[0]).remove(QLatin1Char(' ')).contains(QStringLiteral("공시체관리대장")));
}

// "출하량입력" takes the chosen shipment's volume into lot, 7 wide with 2 decimals; without a
// shipment list nothing changes.
TEST_F(GcreFormTest, TheShippedVolumeOfTheChosenShipmentGoesIntoTheLot)
{
    addSet("2026122601", QDate(2026, 12, 26), {{"lot", QStringLiteral("old")}});
    // The shipment list is shared by the whole program and may hold rows from elsewhere, so it is
    // emptied to make the case without shipments certain.
    documents::t1_chul().replace({});
    openRegister(QDate(2026, 12, 1), QDate(2026, 12, 31));
    tickButton("출하량입력")->click();
    EXPECT_EQ(register_("lot")[0][0].toString().trimmed(), QStringLiteral("old"));
    documents::ShipmentRow first, second;
    first.ch = 12;
    second.ch = 45.5;
    documents::t1_chul().replace({first, second});
    // Rows are counted from 1 here, so this is the second shipment, with 45.5 and not 12.
    documents::t1_chul().go(2);
    tickButton("출하량입력")->click();
    // Not trimmed: five characters of 45.50 and two blanks in front make the width of 7.
    EXPECT_EQ(register_("lot")[0][0].toString(), QStringLiteral("  45.50"));
    EXPECT_EQ(shown(QStringLiteral("Embossedfield1")), QStringLiteral("  45.50"));
}

}  // namespace
