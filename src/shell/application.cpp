#include "shell/application.h"

#include "platform/text/utf8_locale.h"
#include "shell/data_conversion.h"
#include "shell/group_forms.h"
#include "shell/startup.h"
#include "shell/trapping_application.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vmz::shell {

QString applicationTitle()
{
    return QStringLiteral("할벡 레미콘 품질관리 시스템");
}

QTranslator *speakKorean(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

void configureApplication(QApplication &app)
{
    speakKorean(app);
    app.setApplicationName(QStringLiteral("vmz"));
    app.setApplicationDisplayName(applicationTitle());
    const QStringList families = QFontDatabase::families();
    // NanumBarunGothic first: NanumGothic at 9 pt draws the decimal point below the digits
    // under the desktop's usual hinting, where "1000.00" reads as "1000,00".
    for (const QString &family : {QStringLiteral("NanumBarunGothic"), QStringLiteral("NanumGothic")}) {
        if (families.contains(family)) {
            QFont font(family);
            font.setPointSize(9);
            app.setFont(font);
            break;
        }
    }
}

int runApplication(int argc, char **argv)
{
    return runApplication(argc, argv, defaultStartupCalls());
}

int runApplication(int argc, char **argv, const StartupCalls &calls)
{
    text::ensureUtf8Locale();
    TrappingApplication app(argc, argv);
    configureApplication(app);
    setDataConversion(data_con);
    return menu(calls);
}

}  // namespace vmz::shell
