#include "platform/ui/ribbon_settings.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

using vmz::ui::RibbonSettings;
using vmz::ui::StyleValues;

void writeText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

class RibbonSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { RibbonSettings::destroy(); }
    RibbonSettings *create(const QString &language = QStringLiteral("Español"))
    {
        RibbonSettings::Options o;
        o.programFolder = prog.path();
        o.language = language;
        return RibbonSettings::create(o);
    }
    vmz::test::TempFolder prog;
};

TEST(LanguageNames, ListsLngFilesCapitalisedWithoutExtension)
{
    vmz::test::TempFolder lng;
    for (const char *name : {"english.lng", "NEW zealand.LNG", "korean.lng", "notes.txt", "lng", ".lng"})
        writeText(lng.file(QString::fromUtf8(name)), QStringLiteral("[Texts]\n"));
    EXPECT_EQ(vmz::ui::languageNames(lng.path()),
              (QStringList{QStringLiteral("English"), QStringLiteral("Korean"), QStringLiteral("New Zealand")}));
}

TEST(LanguageNames, MissingOrEmptyFolderGivesNone)
{
    vmz::test::TempFolder lng;
    EXPECT_TRUE(vmz::ui::languageNames(lng.path()).isEmpty());
    EXPECT_TRUE(vmz::ui::languageNames(lng.file(QStringLiteral("absent"))).isEmpty());
}

TEST(StyleFile, WrittenValuesReadBackAndMissingKeysKeepThePreset)
{
    vmz::test::TempFolder dir;
    StyleValues v;
    v.ribbonBackground = QColor(1, 2, 3);
    v.fontName = QStringLiteral("NanumGothic");
    v.groupOutline = false;
    v.autoTabClick = true;
    v.animationSpeed = 9;
    const QString path = dir.file(QStringLiteral("Styles/mine.ini"));
    ASSERT_TRUE(vmz::ui::writeStyleFile(path, v));
    StyleValues back;
    ASSERT_TRUE(vmz::ui::readStyleFile(path, back));
    EXPECT_TRUE(back == v);

    // A hand-written file: unquoted colour (read as a list), a bad colour, a missing key.
    writeText(path, QStringLiteral("[Style]\nFormBackground=10, 20, 30\nLines=300,0,0\nPageAnimation=1\n"));
    ASSERT_TRUE(vmz::ui::readStyleFile(path, back));
    EXPECT_EQ(back.formBackground, QColor(10, 20, 30));
    EXPECT_EQ(back.lines, StyleValues::preset().lines);
    EXPECT_TRUE(back.pageAnimation);
    EXPECT_EQ(back.fontName, StyleValues::preset().fontName);

    EXPECT_FALSE(vmz::ui::readStyleFile(dir.file(QStringLiteral("none.ini")), back));
    EXPECT_TRUE(back == StyleValues::preset());
}

TEST_F(RibbonSettingsTest, LoadsTheStyleFileOrFallsBackToThePresetWithNoFileInUse)
{
    RibbonSettings *s = create();
    EXPECT_TRUE(s->styleFile().isEmpty());
    EXPECT_TRUE(s->style() == StyleValues::preset());

    StyleValues v;
    v.formBackground = QColor(200, 100, 50);
    ASSERT_TRUE(vmz::ui::writeStyleFile(prog.file(QStringLiteral("Styles/default.ini")), v));
    s = create();
    EXPECT_EQ(s->styleFile(), prog.file(QStringLiteral("Styles/default.ini")));
    EXPECT_EQ(s->style().formBackground, QColor(200, 100, 50));

    s->applyPreset();
    EXPECT_TRUE(s->styleFile().isEmpty());
    EXPECT_FALSE(s->saveStyleFile());  // nothing to write to without a file in use
    EXPECT_TRUE(s->saveStyleFile(QStringLiteral("Styles/other.ini")));
    EXPECT_EQ(s->styleFile(), prog.file(QStringLiteral("Styles/other.ini")));
}

TEST_F(RibbonSettingsTest, TextsComeFromTheLanguageFileThenTheKoreanSetThenTheCaller)
{
    writeText(prog.file(QStringLiteral("lng/korean.lng")),
              QStringLiteral("[Texts]\nOTH007=예\nQMENU1BTN1=첫 줄\\n둘째 줄\n; comment\nOTH006=준비\n"));
    writeText(prog.file(QStringLiteral("lng/english.lng")), QStringLiteral("[Other]\nOTH007=No!\n[Texts]\nOTH007=Yes\n"));
    RibbonSettings *s = create(QStringLiteral("English"));
    EXPECT_EQ(s->text(QStringLiteral("OTH007"), QStringLiteral("?")), QStringLiteral("Yes"));
    EXPECT_EQ(s->text(QStringLiteral("oth006"), QStringLiteral("Ready")), QStringLiteral("준비"));
    EXPECT_EQ(s->text(QStringLiteral("Qmenu1Btn1"), {}), QStringLiteral("첫 줄\n둘째 줄"));
    EXPECT_EQ(s->text(QStringLiteral("NOSUCHKEY"), QStringLiteral("기본")), QStringLiteral("기본"));

    s->setLanguage(QStringLiteral("Español"));  // no such file: the Korean set answers
    EXPECT_EQ(s->text(QStringLiteral("OTH007"), QStringLiteral("?")), QStringLiteral("예"));
}

// The shipped Korean set is listed by its Korean name and is the default; an older
// installation's file korean.lng and its stored setting "Korean" still find the Korean texts.
TEST_F(RibbonSettingsTest, TheKoreanSetGoesByItsKoreanNameAndOlderNamesStillFindIt)
{
    EXPECT_EQ(vmz::ui::languageNames(QStringLiteral(VMZ_SOURCE_DIR) + QStringLiteral("/data/lng")),
              QStringList{QStringLiteral("한국어")});
    EXPECT_EQ(RibbonSettings::Options().language, QStringLiteral("한국어"));
    struct Case {
        const char *file;      // the Korean set's file in lng
        const char *language;  // the language in use
    } cases[] = {{"한국어.lng", "한국어"}, {"한국어.lng", "Korean"}, {"korean.lng", "Korean"}, {"korean.lng", "한국어"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + c.language);
        QDir(prog.file(QStringLiteral("lng"))).removeRecursively();
        writeText(prog.file(QStringLiteral("lng/") + QString::fromUtf8(c.file)), QStringLiteral("[Texts]\nOTH007=예\n"));
        RibbonSettings *s = create(QString::fromUtf8(c.language));
        EXPECT_EQ(s->text(QStringLiteral("OTH007"), QStringLiteral("Yes")), QStringLiteral("예"));
        RibbonSettings::destroy();
    }
}

TEST_F(RibbonSettingsTest, WeekStartsOnMondayAndWeekendsAreHolidays)
{
    RibbonSettings *s = create();
    EXPECT_EQ(s->firstDayOfWeek(), Qt::Monday);
    EXPECT_TRUE(s->progressMessageBoxes());
    struct Case {
        QDate date;
        bool holiday;
    } cases[] = {
        {QDate(2026, 12, 26), true},   // Saturday
        {QDate(2026, 12, 27), true},   // Sunday
        {QDate(2026, 12, 28), false},  // Monday
        {QDate(2026, 12, 25), false},  // Friday
        {QDate(), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(s->isHoliday(c.date), c.holiday) << c.date.toString().toStdString();
        EXPECT_EQ(s->isWorkingDay(c.date), c.date.isValid() && !c.holiday);
    }
}

TEST(ShippedData, EveryKeyTheProgramLooksUpHasAKoreanText)
{
    const QString root = QStringLiteral(VMZ_SOURCE_DIR) + QStringLiteral("/data");
    const auto korean = vmz::ui::readLanguageFile(root + QStringLiteral("/lng/한국어.lng"));
    for (const char *key : {"MFQUESTION1", "OTH002", "OTH007", "OTH008", "OTH005", "OTH006", "OTH009", "OTH001",
                            "QPRINT1", "QPRINT1BT1", "QMENU", "QMENU1BTN1"}) {
        const QString text = korean.value(QString::fromLatin1(key));
        ASSERT_FALSE(text.isEmpty()) << key;
        bool hangul = false;
        for (QChar ch : text)
            hangul = hangul || (ch.unicode() >= 0xAC00 && ch.unicode() <= 0xD7A3);
        EXPECT_TRUE(hangul) << key;
    }
    StyleValues v;
    EXPECT_TRUE(vmz::ui::readStyleFile(root + QStringLiteral("/Styles/default.ini"), v));
}

}  // namespace
